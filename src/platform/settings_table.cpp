// settings_table.cpp -- every setting the game keeps, one row each: the only list of them.
#include "platform/settings.h"

namespace {

const char* const kFlashWords[] = {"full", "reduced", "off", nullptr};
const char* const kChargeWords[] = {"hold", "tap", "auto", nullptr};
const int kBoth = PAGE_OPTIONS | PAGE_ASSIST;

}  // namespace

// Defaults are today's game: full volume, an 800 x 600 window, even scaling, no vsync, full
// flashes, pausing when the window loses focus, Escape quitting at once. Jump's third default
// key (Space) and button (Start) are spares outside the two slots (see bindings.h).
const SettingRow kSettingRows[kSettingCount] = {
    // Columns: name in the file, kind, min, max, step, default, menu label, choice words, action.
    {"music_volume", SettingKind::Number, 0, 100, 10, "100", "MUSIC VOLUME", nullptr, -1,
     PAGE_OPTIONS},
    {"effects_volume", SettingKind::Number, 0, 100, 10, "100", "EFFECTS VOLUME", nullptr, -1,
     PAGE_OPTIONS},
    {"mute", SettingKind::Toggle, 0, 1, 1, "0", "MUTE", nullptr, -1, PAGE_OPTIONS},
    {"fullscreen", SettingKind::Toggle, 0, 1, 1, "0", "FULL SCREEN", nullptr, -1, PAGE_OPTIONS},
    {"scale", SettingKind::Number, 1, 4, 1, "1", "WINDOW SCALE", nullptr, -1, PAGE_OPTIONS},
    {"integer_scaling", SettingKind::Toggle, 0, 1, 1, "1", "SHARP SCALING", nullptr, -1,
     PAGE_OPTIONS},
    {"vsync", SettingKind::Toggle, 0, 1, 1, "0", "VSYNC", nullptr, -1, PAGE_OPTIONS},
    {"flashes", SettingKind::Choice, 0, 2, 1, "full", "FLASHES", kFlashWords, -1, kBoth},
    {"pause_on_focus_loss", SettingKind::Toggle, 0, 1, 1, "1", "PAUSE ON FOCUS LOSS", nullptr, -1,
     PAGE_OPTIONS},
    {"confirm_quit", SettingKind::Toggle, 0, 1, 1, "0", "ASK BEFORE QUIT", nullptr, -1,
     PAGE_OPTIONS},
    {"hud_clock", SettingKind::Toggle, 0, 1, 1, "0", "CLOCK ON SCREEN", nullptr, -1, PAGE_OPTIONS},
    // Assists and access: all off, the game as it always was.
    {"assist.speed", SettingKind::Number, 50, 100, 10, "100", "GAME SPEED", nullptr, -1,
     PAGE_ASSIST},
    {"assist.extra_hearts", SettingKind::Number, 0, 6, 1, "0", "EXTRA HEARTS", nullptr, -1,
     PAGE_ASSIST},
    {"assist.invincible", SettingKind::Toggle, 0, 1, 1, "0", "INVINCIBLE", nullptr, -1,
     PAGE_ASSIST},
    {"assist.charge", SettingKind::Choice, 0, 2, 1, "hold", "CHARGE", kChargeWords, -1,
     PAGE_ASSIST},
    {"assist.skip_sequences", SettingKind::Toggle, 0, 1, 1, "0", "SKIP END SCENES", nullptr, -1,
     PAGE_ASSIST},
    {"assist.keep_level", SettingKind::Toggle, 0, 1, 1, "0", "CONTINUE KEEPS LEVEL", nullptr, -1,
     PAGE_ASSIST},
    {"high_contrast", SettingKind::Toggle, 0, 1, 1, "0", "HIGH CONTRAST", nullptr, -1, PAGE_ASSIST},
    {"large_hud", SettingKind::Toggle, 0, 1, 1, "0", "LARGE HUD", nullptr, -1, PAGE_ASSIST},
    {"touch_size", SettingKind::Number, 50, 150, 10, "100", "TOUCH CONTROLS SIZE", nullptr, -1,
     PAGE_ASSIST},
    // Keys by SDL's key names, positions on the keyboard.
    {"keys.left", SettingKind::Keys, 0, 0, 0, "Left, Keypad 4", "LEFT", nullptr, ACTION_LEFT, 0},
    {"keys.right", SettingKind::Keys, 0, 0, 0, "Right, Keypad 6", "RIGHT", nullptr, ACTION_RIGHT,
     0},
    {"keys.up", SettingKind::Keys, 0, 0, 0, "Up, Keypad 8", "UP", nullptr, ACTION_UP, 0},
    {"keys.down", SettingKind::Keys, 0, 0, 0, "Down, Keypad 2", "DOWN", nullptr, ACTION_DOWN, 0},
    {"keys.jump", SettingKind::Keys, 0, 0, 0, "Z, C", "JUMP", nullptr, ACTION_JUMP, 0},
    {"keys.throw", SettingKind::Keys, 0, 0, 0, "X", "THROW", nullptr, ACTION_THROW, 0},
    {"keys.pause", SettingKind::Keys, 0, 0, 0, "P, Pause", "PAUSE", nullptr, ACTION_PAUSE, 0},
    // Buttons by SDL's names, which go by position (a is the bottom face button).
    {"pad.left", SettingKind::Buttons, 0, 0, 0, "dpleft", "LEFT", nullptr, ACTION_LEFT, 0},
    {"pad.right", SettingKind::Buttons, 0, 0, 0, "dpright", "RIGHT", nullptr, ACTION_RIGHT, 0},
    {"pad.up", SettingKind::Buttons, 0, 0, 0, "dpup", "UP", nullptr, ACTION_UP, 0},
    {"pad.down", SettingKind::Buttons, 0, 0, 0, "dpdown", "DOWN", nullptr, ACTION_DOWN, 0},
    {"pad.jump", SettingKind::Buttons, 0, 0, 0, "b, y", "JUMP", nullptr, ACTION_JUMP, 0},
    {"pad.throw", SettingKind::Buttons, 0, 0, 0, "a", "THROW", nullptr, ACTION_THROW, 0},
    {"pad.pause", SettingKind::Buttons, 0, 0, 0, "back", "PAUSE", nullptr, ACTION_PAUSE, 0},
};
