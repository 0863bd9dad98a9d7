// window_settings.cpp -- where the game's picture sits in a window, and the settings file's
// screen mode.
#include "platform/window_settings.h"

#include "platform/saved_file.h"
#include "platform/settings.h"

namespace {

const unsigned kPointerIdleMs = 2000;  // a still mouse pointer hides after this long

// The file's settings over the defaults; false when it is missing, unreadable or not settings.
bool readSettings(const char* path, Settings& s) {
    static char text[kSettingsFileMax];
    int length = 0;
    settingsDefaults(s);
    if (!path || readPlayerFile(path, text, sizeof text, &length) != FileRead::Read) return false;
    if (settingsParse(text, (size_t)length, s, true) == SettingsParse::Read) return true;
    settingsDefaults(s);
    return false;
}

}  // namespace

PictureRect windowPictureRect(int outW, int outH, int w, int h, bool sharp) {
    if (outW <= 0 || outH <= 0 || w <= 0 || h <= 0) return {0, 0, w, h};
    int scale = outW / w < outH / h ? outW / w : outH / h;
    int drawW, drawH;
    if (scale >= 2 && sharp) {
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
    return playerFilePath(PlayerFolder::Settings, "settings", out, size);
}

bool windowReadFullscreen(const char* path) {
    Settings s;
    readSettings(path, s);
    return s.value[SET_FULLSCREEN] != 0;
}

bool windowWriteFullscreen(const char* path, bool fullscreen) {
    static char text[kSettingsFileMax];
    Settings s;
    readSettings(path, s);
    s.value[SET_FULLSCREEN] = fullscreen ? 1 : 0;
    const int n = settingsFormat(s, text, sizeof text);
    return path && n >= 0 && writePlayerFile(path, text, (size_t)n);
}
