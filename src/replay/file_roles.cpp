// file_roles.cpp -- whether two names on a command line are one file.
#include "replay/file_roles.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

struct Identity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool device = false;
    std::string resolved;  // for a file not made yet
};

#ifdef _WIN32
// No inode numbers here: the full path stands for the file, whether it exists or not.
Identity identify(const std::string& path) {
    Identity id;
    char full[_MAX_PATH];
    id.resolved = _fullpath(full, path.c_str(), sizeof full) ? full : path;
    return id;
}
#else
Identity identify(const std::string& path) {
    Identity id;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.device = S_ISCHR(st.st_mode);
        return id;
    }
    // The folder exists or the file could not be made at all; its real name and the file's.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    char real[PATH_MAX];
    id.resolved = realpath(dir.c_str(), real) ? std::string(real) + "/" + base : path;
    return id;
}
#endif

bool same(const Identity& a, const Identity& b) {
    if (a.exists != b.exists) return false;
    if (a.exists) return a.dev == b.dev && a.ino == b.ino && !a.device;
    return a.resolved == b.resolved;
}

}  // namespace

bool fileRolesClash(const std::vector<FileRole>& files, std::string& error) {
    std::vector<Identity> ids;
    for (const FileRole& f : files) ids.push_back(f.path.empty() ? Identity() : identify(f.path));
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const FileRole &a = files[j], &b = files[i];
            if (a.path.empty() || b.path.empty() || !(a.output || b.output) ||
                !same(ids[i], ids[j]))
                continue;
            const FileRole& in = a.output ? b : a;
            const FileRole& out = a.output ? (b.output ? b : a) : b;
            if (!in.output)
                error = std::string(out.option) + " " + out.path + " would overwrite " + in.option +
                        " " + in.path + ", the same file";
            else
                error = std::string(a.option) + " " + a.path + " and " + b.option + " " + b.path +
                        " are the same file";
            return true;
        }
    }
    return false;
}
