// settings_table.cpp -- every setting the game keeps, one row each: the only list of them.
#include "platform/settings.h"

namespace {

const char* const kFlashWords[] = {"full", "reduced", "off", nullptr};

}  // namespace

// Defaults are today's game: full volume, an 800 x 600 window, even scaling, no vsync, full
// flashes, pausing when the window loses focus, Escape quitting at once. Jump's third default
// key (Space) and button (Start) are spares outside the two slots (see bindings.h).
const SettingRow kSettingRows[kSettingCount] = {
    // Columns: name in the file, kind, min, max, step, default, menu label, choice words, action.
    {"music_volume", SettingKind::Number, 0, 100, 10, "100", "MUSIC VOLUME", nullptr, -1},
    {"effects_volume", SettingKind::Number, 0, 100, 10, "100", "EFFECTS VOLUME", nullptr, -1},
    {"mute", SettingKind::Toggle, 0, 1, 1, "0", "MUTE", nullptr, -1},
    {"fullscreen", SettingKind::Toggle, 0, 1, 1, "0", "FULL SCREEN", nullptr, -1},
    {"scale", SettingKind::Number, 1, 4, 1, "1", "WINDOW SCALE", nullptr, -1},
    {"integer_scaling", SettingKind::Toggle, 0, 1, 1, "1", "SHARP SCALING", nullptr, -1},
    {"vsync", SettingKind::Toggle, 0, 1, 1, "0", "VSYNC", nullptr, -1},
    {"flashes", SettingKind::Choice, 0, 2, 1, "full", "FLASHES", kFlashWords, -1},
    {"pause_on_focus_loss", SettingKind::Toggle, 0, 1, 1, "1", "PAUSE ON FOCUS LOSS", nullptr, -1},
    {"confirm_quit", SettingKind::Toggle, 0, 1, 1, "0", "ASK BEFORE QUIT", nullptr, -1},
    // Keys by SDL's key names, positions on the keyboard.
    {"keys.left", SettingKind::Keys, 0, 0, 0, "Left, Keypad 4", "LEFT", nullptr, ACTION_LEFT},
    {"keys.right", SettingKind::Keys, 0, 0, 0, "Right, Keypad 6", "RIGHT", nullptr, ACTION_RIGHT},
    {"keys.up", SettingKind::Keys, 0, 0, 0, "Up, Keypad 8", "UP", nullptr, ACTION_UP},
    {"keys.down", SettingKind::Keys, 0, 0, 0, "Down, Keypad 2", "DOWN", nullptr, ACTION_DOWN},
    {"keys.jump", SettingKind::Keys, 0, 0, 0, "Z, C", "JUMP", nullptr, ACTION_JUMP},
    {"keys.throw", SettingKind::Keys, 0, 0, 0, "X", "THROW", nullptr, ACTION_THROW},
    {"keys.pause", SettingKind::Keys, 0, 0, 0, "P, Pause", "PAUSE", nullptr, ACTION_PAUSE},
    // Buttons by SDL's names, which go by position (a is the bottom face button).
    {"pad.left", SettingKind::Buttons, 0, 0, 0, "dpleft", "LEFT", nullptr, ACTION_LEFT},
    {"pad.right", SettingKind::Buttons, 0, 0, 0, "dpright", "RIGHT", nullptr, ACTION_RIGHT},
    {"pad.up", SettingKind::Buttons, 0, 0, 0, "dpup", "UP", nullptr, ACTION_UP},
    {"pad.down", SettingKind::Buttons, 0, 0, 0, "dpdown", "DOWN", nullptr, ACTION_DOWN},
    {"pad.jump", SettingKind::Buttons, 0, 0, 0, "b, y", "JUMP", nullptr, ACTION_JUMP},
    {"pad.throw", SettingKind::Buttons, 0, 0, 0, "a", "THROW", nullptr, ACTION_THROW},
    {"pad.pause", SettingKind::Buttons, 0, 0, 0, "back", "PAUSE", nullptr, ACTION_PAUSE},
};
