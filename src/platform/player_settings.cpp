// player_settings.cpp -- the settings in force, read from and written to the player's file.
#include "platform/player_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/saved_file.h"
#include "platform/sdl_sound.h"
#include "platform/sdl_window.h"

namespace {

// The single copy that reads, changes and saves share. Code that writes it directly calls live()
// first, so the lazy defaults cannot land on top later.
Settings current;
bool ready = false;
int generation = 0;
char filePath[1024];  // empty: changes are not written
char text[kSettingsFileMax];

Settings& live() {
    if (!ready) {
        settingsDefaults(current);
        ready = true;
    }
    return current;
}

// A failed write is only reported: the change stays in force in memory.
void save() {
    if (!filePath[0]) return;
    const int n = settingsFormat(current, text, sizeof text);
    if (n < 0 || !writePlayerFile(filePath, text, (size_t)n))
        std::fprintf(stderr, "sevenarms: cannot write %s: %s\n", filePath, std::strerror(errno));
}

// Call it once `current` holds the new value, since save() formats the file from there.
void changed() {
    ++generation;
    sdlSoundApplyVolumes();
    sdlWindowApplySettings();
    save();
}

}  // namespace

const Settings& PlatSettings() { return live(); }
int PlatSettingsGeneration() { return generation; }

void PlatLoadSettingsFrom(const char* path) {
    // Marks the settings ready; otherwise the next live() would replace what is loaded below with
    // the defaults.
    live();
    filePath[0] = 0;
    // snprintf returns the length it wanted, so 1024 or more means a cut path. That or a null path
    // leaves the settings as they were, with saving off.
    if (!path || std::snprintf(filePath, sizeof filePath, "%s", path) >= (int)sizeof filePath) {
        filePath[0] = 0;
        return;
    }
    int length = 0;
    const FileRead read = readPlayerFile(filePath, text, sizeof text, &length);
    settingsDefaults(current);
    if (read == FileRead::Read) {
        const SettingsParse parsed = settingsParse(text, (size_t)length, current);
        if (parsed != SettingsParse::Read) {
            settingsDefaults(current);
            setAsidePlayerFile(filePath, parsed == SettingsParse::Newer
                                             ? "written by a newer version of the game"
                                             : "not a settings file");
        }
    } else if (read == FileRead::Failed) {
        // Copied at once, because stat may overwrite errno.
        const int error = errno;
        struct stat st;
        if (stat(filePath, &st) == 0 && S_ISREG(st.st_mode)) {
            char why[128];
            std::snprintf(why, sizeof why, "cannot be read (%s)", std::strerror(error));
            setAsidePlayerFile(filePath, why);
        } else {
            // A folder, FIFO or device (perhaps behind a link) is never moved; nothing is saved.
            std::fprintf(stderr,
                         "sevenarms: %s: not a settings file (%s); using the defaults, "
                         "and changes are not saved\n",
                         filePath, std::strerror(error));
            // An empty path makes save() return early.
            filePath[0] = 0;
        }
    }
    ++generation;
}

void PlatLoadPlayerSettings() {
    char path[1024];
    PlatLoadSettingsFrom(
        playerFilePath(PlayerFolder::Settings, "settings", path, sizeof path) ? path : nullptr);
}

void PlatChangeSetting(int row, int value) {
    if (row < 0 || row >= kSettingCount) return;
    const SettingRow& r = kSettingRows[row];
    if (r.kind == SettingKind::Keys || r.kind == SettingKind::Buttons) return;
    if (value < r.min) value = r.min;
    if (value > r.max) value = r.max;
    Settings& s = live();
    // Compared after clamping, so pushing a row already at its limit neither reapplies anything
    // nor rewrites the file.
    if (s.value[row] == value) return;
    s.value[row] = value;
    changed();
}

void PlatBind(bool pad, int action, int slot, int code) {
    settingsBind(live(), pad, action, slot, code);
    changed();
}

void PlatResetBindings(bool pad) {
    settingsResetBindings(live(), pad);
    changed();
}

void PlatUseSettings(const Settings& s) {
    live();
    current = s;
    // Cleared before changed(), so its save() leaves the player's file alone.
    filePath[0] = 0;
    changed();
}

int PlatFlashPercent() {
    const int f = live().value[SET_FLASHES];
    return f == FLASHES_OFF ? 0 : f == FLASHES_REDUCED ? 25 : 100;
}

// Rounds down: alpha 130 at 25 percent is 3250 / 100 = 32.
int PlatFlashAlpha(int alpha) { return alpha * PlatFlashPercent() / 100; }

// Scales the distance from 255, not the brightness itself: 55 at 25 percent gives 255 - 200 * 25 /
// 100 = 205, and at 0 percent the result is 255, no darkening.
int PlatFlashBrightness(int brightness) {
    return 255 - (255 - brightness) * PlatFlashPercent() / 100;
}

// Mute leaves the stored volume untouched, so unmuting brings it back.
int PlatMusicPercent() {
    const Settings& s = live();
    return s.value[SET_MUTE] ? 0 : s.value[SET_MUSIC_VOLUME];
}

int PlatEffectsPercent() {
    const Settings& s = live();
    return s.value[SET_MUTE] ? 0 : s.value[SET_EFFECTS_VOLUME];
}
