// test_folder.h -- the test process's own temporary folder, made at start and removed at exit, and
// fresh folders inside it for single tests.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// The folder, ending in '/'. Every file a test writes goes below it; TMPDIR and gtest's
// TempDir() point at it too, so tools the tests start write there as well.
const std::string& testFolder();

// A path in that folder.
std::string testPath(const std::string& name);

// A fresh empty folder of one test below testFolder(), removed with everything in it when the
// object goes. The name is a prefix: two folders of the same name never meet.
class TestFolder {
public:
    explicit TestFolder(const std::string& name = "folder") {
        std::string pattern = testPath(name + "-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();  // the process's own folder is gone
        path = pattern + "/";
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // A path in the folder.
    std::string operator/(const std::string& name) const { return path + name; }

    std::string path;  // ends in '/'
};
