// file_roles.h -- one file, one role: the check that no file is named both to be read and
// written, or to be written twice, which the game and the replay runner share.
#pragma once

#include <string>
#include <vector>

struct FileRole {
    const char* option;  // as the command line names it, e.g. "--trace"
    std::string path;    // empty = not given
    bool output;
};

// True, with one line in error, when two of the files are one file and at least one of them is
// written. Files that exist are compared by device and inode (so links and other spellings of a
// name count as the same); files not made yet by their resolved path. A character device (such
// as /dev/null) may take several roles. Called before anything is opened for writing.
bool fileRolesClash(const std::vector<FileRole>& files, std::string& error);
