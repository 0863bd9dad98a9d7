// settings.h -- the player's settings: one table of rows (name in the file, kind, range, default,
// menu label) that the record, the parser, the writer, the menus and the tests all read.
#pragma once

#include <cstddef>

// The actions a player binds; the game reads the bits they give, never keys.
enum BindAction : int {
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_UP,
    ACTION_DOWN,
    ACTION_JUMP,
    ACTION_THROW,
    ACTION_PAUSE,
    kActionCount
};
const int kBindSlots = 2;  // keys (or buttons) one action may have
const int kNoKey = 0;      // an empty key slot (SDL_SCANCODE_UNKNOWN)
const int kNoButton = -1;  // an empty button slot (SDL_CONTROLLER_BUTTON_INVALID)

// One id per row of kSettingRows, in its order. A new setting is one id and one row.
enum SettingId : int {
    SET_MUSIC_VOLUME,
    SET_EFFECTS_VOLUME,
    SET_MUTE,
    SET_FULLSCREEN,
    SET_SCALE,
    SET_INTEGER_SCALING,
    SET_VSYNC,
    SET_FLASHES,
    SET_PAUSE_ON_FOCUS_LOSS,
    SET_CONFIRM_QUIT,
    SET_HUD_CLOCK,
    SET_ASSIST_SPEED,
    SET_ASSIST_EXTRA_HEARTS,
    SET_ASSIST_INVINCIBLE,
    SET_ASSIST_CHARGE,
    SET_ASSIST_SKIP_SEQUENCES,
    SET_ASSIST_KEEP_LEVEL,
    SET_HIGH_CONTRAST,
    SET_LARGE_HUD,
    SET_TOUCH_SIZE,
    SET_KEYS_FIRST,  // keys.left .. keys.pause, in BindAction order
    SET_PAD_FIRST = SET_KEYS_FIRST + kActionCount,
    kSettingCount = SET_PAD_FIRST + kActionCount
};

enum class SettingKind {
    Number,  // min..max in steps of step
    Toggle,  // 0 or 1 (also read: yes/no, true/false, on/off)
    Choice,  // one of words[], stored as its index
    Keys,    // up to kBindSlots SDL key names, comma-separated
    Buttons  // up to kBindSlots SDL controller button names
};

enum Flashes : int { FLASHES_FULL, FLASHES_REDUCED, FLASHES_OFF };
enum AssistCharge : int { CHARGE_HOLD, CHARGE_TAP, CHARGE_AUTO };

// The menu pages a row is shown on (bits); 0 for rows that only a bindings screen shows.
enum SettingPage : int { PAGE_OPTIONS = 1, PAGE_ASSIST = 2 };

struct SettingRow {
    const char* name;  // in the file
    SettingKind kind;
    int min, max, step;        // Number (Toggle 0..1, Choice 0..words-1)
    const char* defaultText;   // the default as the file writes it
    const char* label;         // in the menus; null for rows no menu shows
    const char* const* words;  // Choice: the words, null-terminated
    int action;                // Keys/Buttons: the BindAction
    int pages;                 // SettingPage bits
};
extern const SettingRow kSettingRows[kSettingCount];

const int kKeptBytes = 4096;  // lines the game does not know, kept and written back

struct Settings {
    int value[kSettingCount];            // Number, Toggle, Choice rows
    int keys[kActionCount][kBindSlots];  // SDL scancodes, kNoKey = empty
    int pad[kActionCount][kBindSlots];   // SDL controller buttons, kNoButton = empty
    char kept[kKeptBytes];               // unknown lines, each ending in '\n'
    int keptLength;
};

// The current file version; a newer one is not read.
const int kSettingsVersion = 1;
// Largest file read; a bigger one is damaged.
const int kSettingsFileMax = 16384;

// Every row at its default, nothing kept.
void settingsDefaults(Settings& s);

enum class SettingsParse {
    Read,     // whole, perhaps with bad values (reset to their defaults, one stderr line each)
    Damaged,  // not a settings text: control bytes, or a bad or misplaced version line
    Newer,    // written by a newer game
};
// Reads `text` over the defaults. `quiet` keeps bad values off stderr.
SettingsParse settingsParse(const char* text, size_t length, Settings& s, bool quiet = false);
// The file for `s`: "version = 1", a comment, every row, then the kept lines. Returns the
// length written (at most cap - 1, NUL-terminated), or -1 when cap is too small.
int settingsFormat(const Settings& s, char* out, int cap);
// Writes one row's value as the file does ("100", "full", "Z, C").
void settingsFormatValue(const Settings& s, int row, char* out, int cap);

// Bindings: the slot of `code` in `action`, or -1.
int settingsBindingSlot(const Settings& s, bool pad, int action, int code);
// Binds code to action's slot; a code bound to another action moves there, and that action gets
// what this slot held (a swap, never a duplicate).
void settingsBind(Settings& s, bool pad, int action, int slot, int code);
// Every key (or button) binding back to its default.
void settingsResetBindings(Settings& s, bool pad);
