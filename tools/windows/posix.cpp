// posix.cpp -- the Windows stand-ins for the POSIX calls posix.h names.
#include "posix.h"

#include <errno.h>
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace {

// Every file opens in binary, as on Linux: no CRLF in traces and movies, no lost bytes in PNGs.
// (mingw-w64's binmode.o is empty.) Every program of the build links this file through the
// platform layer's calls above.
const bool binaryFiles = (_fmode = _O_BINARY, true);

}  // namespace

int mkdir(const char* path, int) { return _mkdir(path); }

ssize_t pread(int fd, void* buf, size_t n, off_t offset) {
    long long at = _lseeki64(fd, 0, SEEK_CUR);
    if (at < 0 || _lseeki64(fd, offset, SEEK_SET) < 0) return -1;
    int got = _read(fd, buf, (unsigned)n);
    _lseeki64(fd, at, SEEK_SET);
    return got;
}

int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

char* mkdtemp(char* pattern) {
    size_t n = std::strlen(pattern);
    if (n < 6 || std::strcmp(pattern + n - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned v = GetTickCount() ^ (GetCurrentProcessId() << 12) ^ (++counter * 2654435761u);
        for (int i = 0; i < 6; ++i, v /= 36)
            pattern[n - 6 + i] = "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
        if (_mkdir(pattern) == 0) return pattern;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

char* realpath(const char* path, char* resolved) {
    struct _stat64 st;
    if (_stat64(path, &st) != 0) return nullptr;
    char* full = _fullpath(resolved, path, resolved ? MAX_PATH : 0);
    if (!full) errno = ENAMETOOLONG;
    return full;
}

int mkfifo(const char*, int) {
    errno = ENOSYS;
    return -1;
}

int getrusage(int, struct rusage* usage) {
    PROCESS_MEMORY_COUNTERS pmc;
    pmc.cb = sizeof pmc;
    bool ok = GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    usage->ru_maxrss = ok ? (long)(pmc.PeakWorkingSetSize >> 10) : 0;
    return 0;
}
