// test_folder.h -- the test process's own temporary folder, made at start and removed at exit.
#pragma once
#include <string>

// The folder, ending in '/'. Every file a test writes goes below it; TMPDIR and gtest's
// TempDir() point at it too, so tools the tests start write there as well.
const std::string& testFolder();

// A path in that folder.
std::string testPath(const std::string& name);
