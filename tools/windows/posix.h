// posix.h -- the POSIX names the platform layer, tools and tests use that mingw-w64 lacks;
// force-included in every file of the Windows build (host_tools.cmake), implemented in posix.cpp.
#pragma once
#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

// Not inherited by child processes, as close-on-exec; Windows has no non-blocking open.
#define O_CLOEXEC _O_NOINHERIT
#define O_NONBLOCK 0
// msvcrt's access() refuses the execute bit; a folder there is searchable when it exists.
#undef X_OK
#define X_OK 0
#define RUSAGE_SELF 0

struct rusage {
    long ru_maxrss;  // peak working set, KiB
};

int mkdir(const char* path, int mode);
ssize_t pread(int fd, void* buf, size_t n, off_t offset);
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
char* mkdtemp(char* pattern);
char* realpath(const char* path, char* resolved);
int mkfifo(const char* path, int mode);
int getrusage(int who, struct rusage* usage);
#endif
