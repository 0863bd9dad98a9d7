// saved_file.cpp -- the player's files: their folders, whole reads, atomic replacement, set-aside.
#include "platform/saved_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <SDL.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Finds, reads, replaces and sets aside the player's files, reporting failure through return
// values and, for reads and writes, errno. A write resolves links first, then makes folders and
// fills a ".new" file beside the resolved target, so the final rename stays within one folder.
// Setting aside resolves the same way and renames to ".bad". Nothing is kept between calls; paths
// are built in fixed buffers on the stack, and a path too long for a write is refused.
const char* const kGameFolder = "sevenarms";
// Counts the terminating NUL, so the longest path handled is 1023 bytes.
const int kPathMax = 1024;
const int kLinkHops = 8;  // a chain of links longer than this is taken as a loop

#ifdef _WIN32
// Without it the Windows runtime would translate line ends and treat Ctrl-Z as the end of a file.
const int kBinary = O_BINARY;
int makeFolder(const char* dir) { return _mkdir(dir); }
bool replaceFile(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
bool syncFile(int fd) { return _commit(fd) == 0; }
bool isSeparator(char c) { return c == '/' || c == '\\'; }
#else
const int kBinary = 0;
int makeFolder(const char* dir) { return mkdir(dir, 0755); }
// lstat looks at the link itself where stat would follow it. A path that does not exist counts as
// no link.
bool isLink(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}
bool replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }
bool syncFile(int fd) { return fsync(fd) == 0; }
bool isSeparator(char c) { return c == '/'; }
#endif

const char* lastSeparator(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p; ++p)
        if (isSeparator(*p)) last = p;
    return last;
}

// Makes every missing folder above the file at `path`.
bool makeFoldersFor(const char* path) {
    char dir[kPathMax];
    // snprintf returns the length it wanted, so a result of the buffer's size or more means the
    // path was cut.
    if (std::snprintf(dir, sizeof dir, "%s", path) >= (int)sizeof dir) return false;
    char* end = (char*)lastSeparator(dir);
    // "save.dat" and "/save.dat" have no folder to make.
    if (!end || end == dir) return true;
    *end = 0;
    // Cuts the string at each separator in turn: for "/a/b/c.dat", dir is "/a/b", the loop makes
    // "/a" and the last call makes "/a/b". Starting at dir + 1 keeps a leading slash from giving
    // an empty name.
    for (char* p = dir + 1; *p; ++p) {
        // The separator after a drive colon is skipped, since "C:" is no folder to make.
        if (!isSeparator(*p) || p[-1] == ':') continue;
        const char keep = *p;
        *p = 0;
        if (makeFolder(dir) != 0 && errno != EEXIST) return false;
        *p = keep;
    }
    return makeFolder(dir) == 0 || errno == EEXIST;
}

// The file a path finally names: a symbolic link is followed (a relative target is taken from the
// link's folder), so that writing replaces the target and keeps the link.
bool resolveLinks(const char* path, char* out, int size) {
    if (std::snprintf(out, size, "%s", path) >= size) return false;
#ifndef _WIN32
    // A link whose target is missing ends the loop with that target's path, so a write creates the
    // file there.
    for (int hop = 0; isLink(out); ++hop) {
        if (hop == kLinkHops) {
            errno = ELOOP;
            return false;
        }
        char target[kPathMax];
        ssize_t n = readlink(out, target, sizeof target - 1);
        // readlink adds no NUL and cuts silently, so a full buffer is taken as a cut target.
        if (n <= 0 || n >= (ssize_t)sizeof target - 1) return false;
        target[n] = 0;
        if (target[0] == '/') {
            if (std::snprintf(out, size, "%s", target) >= size) return false;
            continue;
        }
        char joined[kPathMax];
        const char* slash = lastSeparator(out);
        // Keeps the slash: for "/saves/a.dat" it is 7, and a target "b.dat" gives "/saves/b.dat".
        const int dirLength = slash ? (int)(slash - out) + 1 : 0;
        if (std::snprintf(joined, sizeof joined, "%.*s%s", dirLength, out, target) >=
            (int)sizeof joined)
            return false;
        // Joined apart because out is also a source. The length was checked against kPathMax, not
        // size, so out must hold kPathMax bytes, as both callers' buffers do.
        std::memcpy(out, joined, std::strlen(joined) + 1);
    }
#endif
    return true;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
#ifdef _WIN32
        // _write takes an unsigned count but returns an int, so each call is held to 1 GiB.
        int n = _write(fd, data, size > 1u << 30 ? 1u << 30 : (unsigned)size);
#else
        ssize_t n = write(fd, data, size);
#endif
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and retrying it could loop forever.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= (size_t)n;
    }
    return true;
}

}  // namespace

bool playerFilePath(PlayerFolder folder, const char* name, char* out, int size) {
    if (!out || size <= 0) return false;
    const bool folderOnly = !name || !name[0];
    int n;
#ifdef _WIN32
    (void)folder;  // Windows keeps both in one roaming folder
    char* pref = SDL_GetPrefPath("", kGameFolder);
    if (!pref) return false;
    n = std::snprintf(out, size, "%s%s", pref, folderOnly ? "" : name);
    SDL_free(pref);
    // SDL's path ends in a separator; it is dropped so that the folder alone has the same form as
    // on other systems.
    if (folderOnly && n > 0 && n < size && isSeparator(out[n - 1])) out[--n] = 0;
#else
    const bool settings = folder == PlayerFolder::Settings;
    const char* xdg = std::getenv(settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const char* sep = folderOnly ? "" : "/";
    if (folderOnly) name = "";
    // The XDG rules ignore a relative folder in those variables.
    if (xdg && xdg[0] == '/')
        n = std::snprintf(out, size, "%s/%s%s%s", xdg, kGameFolder, sep, name);
    else if (home && home[0])
        n = std::snprintf(out, size, "%s/%s/%s%s%s", home, settings ? ".config" : ".local/share",
                          kGameFolder, sep, name);
    else
        return false;
#endif
    // On false, out may hold a cut path and must not be used.
    return n > 0 && n < size;
}

FileRead readPlayerFile(const char* path, char* buf, int cap, int* length) {
    if (length) *length = 0;
    if (!path || !buf || cap <= 0) {
        errno = EINVAL;
        return FileRead::Failed;
    }
    buf[0] = 0;
#ifdef _WIN32
    int fd = _open(path, O_RDONLY | kBinary);
#else
    // Non-blocking, so that a FIFO in the file's place fails at once instead of waiting.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat st;
    FileRead result = FileRead::Read;
    int total = 0;
    // Asks about the open descriptor, so the file checked is the one read even if the path is
    // replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        result = FileRead::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        result = FileRead::Failed;
    } else {
        for (;;) {
#ifdef _WIN32
            int n = _read(fd, buf + total, (unsigned)(cap - total));
#else
            ssize_t n = read(fd, buf + total, (size_t)(cap - total));
#endif
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = FileRead::Failed;
                break;
            }
            if (n == 0) break;
            total += (int)n;
            // Keeps a byte for the NUL, and keeps the next read from asking for zero bytes, which
            // would look like the end of the file. With cap 4096, a file of 4095 bytes passes and
            // one of 4096 fails.
            if (total >= cap) {
                errno = EFBIG;
                result = FileRead::Failed;
                break;
            }
        }
    }
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
    // A partly read file is never handed over: the caller gets an empty string and length 0.
    if (result != FileRead::Read) total = 0;
    buf[total] = 0;
    if (length) *length = total;
    return result;
}

bool writePlayerFile(const char* path, const char* data, size_t size) {
    char target[kPathMax];
    if (!path || !resolveLinks(path, target, sizeof target)) {
        if (errno == 0) errno = ENAMETOOLONG;
        return false;
    }
    if (!makeFoldersFor(target)) return false;
    struct stat st;
    // A failed stat is let through, as a first save has no file yet.
    if (stat(target, &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    char temp[kPathMax + 8];
    if (std::snprintf(temp, sizeof temp, "%s.new", target) >= (int)sizeof temp) {
        errno = ENAMETOOLONG;
        return false;
    }
#ifdef _WIN32
    int fd = _open(temp, O_WRONLY | O_CREAT | O_TRUNC | kBinary, _S_IREAD | _S_IWRITE);
#else
    // O_NOFOLLOW and O_NONBLOCK: a link or FIFO planted in the temporary file's place is refused.
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
#endif
    if (fd < 0) return false;
    // The flush must come before the rename, or a power cut could leave the new name on data that
    // never reached the disk.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, data, size) &&
              syncFile(fd);
    // Taken now because close and remove may overwrite errno.
    int saved = errno;
#ifdef _WIN32
    ok = _close(fd) == 0 && ok;
#else
    // close stands first so that it runs even after a failed write; its own failure also stops the
    // rename.
    ok = close(fd) == 0 && ok;
#endif
    if (ok && !replaceFile(temp, target)) {
        saved = errno;
        ok = false;
    }
    if (!ok) {
        std::remove(temp);
        errno = saved ? saved : EIO;
    }
    return ok;
}

void setAsidePlayerFile(const char* path, const char* why) {
    if (!path) return;
    char target[kPathMax];
    // When the links cannot be resolved, as in a loop, the link itself is moved aside.
    if (!resolveLinks(path, target, sizeof target)) std::snprintf(target, sizeof target, "%s", path);
    char bad[kPathMax + 8];
    std::snprintf(bad, sizeof bad, "%s.bad", target);
    // An earlier ".bad" file is replaced, so only the latest one is kept.
    if (replaceFile(target, bad))
        std::fprintf(stderr, "sevenarms: %s: %s; set aside as %s\n", path, why ? why : "damaged",
                     bad);
    else
        std::fprintf(stderr, "sevenarms: %s: %s; could not set it aside (%s)\n", path,
                     why ? why : "damaged", std::strerror(errno));
}
