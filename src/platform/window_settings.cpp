// window_settings.cpp -- where the game's picture sits in a window, and the settings file that
// remembers the screen mode.
#include "platform/window_settings.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/saved_file.h"

namespace {

const char* const kSettingsFolder = "sevenarms";
const char* const kSettingsFile = "settings";
const char* const kSettingsText = "# Seven Arms window settings\nfullscreen = %d\n";
const unsigned kPointerIdleMs = 2000;  // a still mouse pointer hides after this long

// Makes every missing folder above the file at `path`.
bool makeFoldersFor(const char* path) {
    char dir[1024];
    if (std::snprintf(dir, sizeof dir, "%s", path) >= (int)sizeof dir) return false;
    char* slash = std::strrchr(dir, '/');
    if (!slash || slash == dir) return true;
    *slash = 0;
    for (char* p = dir + 1; *p; ++p) {
        if (*p != '/') continue;
        *p = 0;
        if (mkdir(dir, 0755) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    return mkdir(dir, 0755) == 0 || errno == EEXIST;
}

// Opens path as a stream only when it is a regular file. Non-blocking, so that a FIFO in its
// place fails at once instead of waiting for a peer; a directory or device is refused too.
FILE* openRegular(const char* path, int flags, const char* mode) {
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

}  // namespace

PictureRect windowPictureRect(int outW, int outH, int w, int h) {
    if (outW <= 0 || outH <= 0 || w <= 0 || h <= 0) return {0, 0, w, h};
    int scale = outW / w < outH / h ? outW / w : outH / h;
    int drawW, drawH;
    if (scale >= 2) {
        drawW = w * scale;
        drawH = h * scale;
    } else if ((long long)outW * h > (long long)outH * w) {
        drawH = outH;
        drawW = (int)((long long)outH * w / h);
    } else {
        drawW = outW;
        drawH = (int)((long long)outW * h / w);
    }
    return {(outW - drawW) / 2, (outH - drawH) / 2, drawW, drawH};
}

bool windowPointerShown(bool fullscreen, unsigned msSinceMove) {
    return !fullscreen && msSinceMove < kPointerIdleMs;
}

bool windowSettingsPath(char* out, int size) {
    if (!out || size <= 0) return false;
#ifdef _WIN32
    return playerFilePath(PlayerFolder::Settings, kSettingsFile, out, size);
#endif
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    int n;
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/')
        n = std::snprintf(out, size, "%s/%s/%s", xdg, kSettingsFolder, kSettingsFile);
    else if (home && home[0])
        n = std::snprintf(out, size, "%s/.config/%s/%s", home, kSettingsFolder, kSettingsFile);
    else
        return false;
    return n > 0 && n < size;
}

bool windowReadFullscreen(const char* path) {
    FILE* f = path ? openRegular(path, O_RDONLY, "r") : nullptr;
    if (!f) return false;
    bool full = false;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        char value[16];
        if (std::sscanf(line, " fullscreen = %15s", value) == 1)
            full = !std::strcmp(value, "1") || !std::strcmp(value, "yes") ||
                   !std::strcmp(value, "true");
    }
    std::fclose(f);
    return full;
}

bool windowWriteFullscreen(const char* path, bool fullscreen) {
#ifdef _WIN32
    // rename() never replaces a file there; the player-file helper does.
    char text[64];
    int n = std::snprintf(text, sizeof text, kSettingsText, fullscreen ? 1 : 0);
    return path && writePlayerFile(path, text, (size_t)n);
#endif
    if (!path || !makeFoldersFor(path)) return false;
    // Only a regular file (or none) is replaced: never a FIFO, folder or device in its place.
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return false;
    char temp[1100];
    std::snprintf(temp, sizeof temp, "%s.new", path);
    FILE* f = openRegular(temp, O_WRONLY | O_CREAT | O_TRUNC, "w");
    if (!f) return false;
    bool ok = std::fprintf(f, kSettingsText, fullscreen ? 1 : 0) > 0;
    ok = std::fclose(f) == 0 && ok;
    // Renamed into place, so a crash mid-write never leaves half a file.
    if (ok && std::rename(temp, path) != 0) ok = false;
    if (!ok) std::remove(temp);
    return ok;
}
