// settings_file.cpp -- the settings file's text: parsing it over the defaults and writing it.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/settings.h"
#include "platform/text_lines.h"

namespace {

// settingsFormat writes this as the second line, and settingsParse drops a comment that equals it;
// otherwise each load and save would add one more copy to the kept lines.
const char* const kHeader = "# Seven Arms settings: name = value, one a line (docs/options.md)";
const int kLineMax = 256;

// Spaces, tabs and stray carriage returns around names, values and lines mean nothing.

bool isBinding(const SettingRow& r) {
    return r.kind == SettingKind::Keys || r.kind == SettingKind::Buttons;
}

// The text here is a slice with no NUL at its end, so the lengths must match before the bytes are
// compared. Case is ignored: "Full" matches "full", but "o" does not match "on".
bool same(const char* a, int n, const char* word) {
    return (int)std::strlen(word) == n && !SDL_strncasecmp(a, word, n);
}

// A key or button name, or the empty code when SDL knows no such name.
int codeOf(const char* name, bool pad) {
    if (pad) {
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
        return b == SDL_CONTROLLER_BUTTON_INVALID ? kNoButton : (int)b;
    }
    SDL_Scancode sc = SDL_GetScancodeFromName(name);
    return sc == SDL_SCANCODE_UNKNOWN ? kNoKey : (int)sc;
}

// A comma-separated list of names into slots; the key named "," is written as itself, so an
// item that begins with a comma is that key.
bool parseBindings(const char* v, int n, bool pad, int* slots) {
    // Empty text leaves every slot empty and still returns true, which is how an action with no
    // binding reads back. On false the slots may be half filled, so parseValue passes a local
    // array.
    const int empty = pad ? kNoButton : kNoKey;
    for (int i = 0; i < kBindSlots; ++i) slots[i] = empty;
    int count = 0;
    const char* end = v + n;
    const char* p = v;
    while (p < end) {
        while (p < end && textBlank(*p)) ++p;
        if (p == end) break;
        const char* start = p;
        // In "Z, ," the first comma is eaten as a separator after Z, so the second one starts an
        // item and is taken as the key's own name.
        if (*p == ',') {
            ++p;
        } else {
            while (p < end && *p != ',') ++p;
        }
        const char* stop = p;
        while (stop > start && textBlank(stop[-1])) --stop;
        char name[64];
        const int len = (int)(stop - start);
        // The count is tested before anything is stored, so a third name such as in "Z, C, Space"
        // fails the whole row instead of writing past the slots. A name too long for the buffer
        // fails too and is not cut.
        if (len <= 0 || len >= (int)sizeof name || count == kBindSlots) return false;
        std::memcpy(name, start, len);
        name[len] = 0;
        const int code = codeOf(name, pad);
        if (code == empty) return false;
        for (int i = 0; i < count; ++i)
            if (slots[i] == code) return false;
        slots[count++] = code;
        while (p < end && textBlank(*p)) ++p;
        if (p < end && *p == ',') ++p;
    }
    return true;
}

// Writes *out only on success; parseValue relies on this to leave the old value in place when the
// text is bad.
bool parseNumber(const SettingRow& r, const char* v, int n, int* out) {
    if (r.kind == SettingKind::Toggle) {
        if (same(v, n, "1") || same(v, n, "yes") || same(v, n, "true") || same(v, n, "on"))
            return *out = 1, true;
        if (same(v, n, "0") || same(v, n, "no") || same(v, n, "false") || same(v, n, "off"))
            return *out = 0, true;
        return false;
    }
    if (r.kind == SettingKind::Choice) {
        for (int i = 0; r.words[i]; ++i)
            if (same(v, n, r.words[i])) return *out = i, true;
        return false;
    }
    // Six digits at most keep x at 999999 or below, so the sum cannot overflow. Signs and spaces
    // fail the digit test.
    if (n <= 0 || n > 6) return false;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i] < '0' || v[i] > '9') return false;
        x = x * 10 + (v[i] - '0');
    }
    // Steps count from min and nothing is rounded: with 50..100 by 10, 60 passes (10 % 10 is 0)
    // and 65 fails. A Number row needs a step other than 0, since it divides here.
    if (x < r.min || x > r.max || (x - r.min) % r.step != 0) return false;
    *out = x;
    return true;
}

// One row's value from its text; false leaves s as it was.
bool parseValue(Settings& s, int row, const char* v, int n) {
    const SettingRow& r = kSettingRows[row];
    if (r.kind == SettingKind::Keys || r.kind == SettingKind::Buttons) {
        const bool pad = r.kind == SettingKind::Buttons;
        int slots[kBindSlots];
        if (!parseBindings(v, n, pad, slots)) return false;
        int* to = pad ? s.pad[r.action] : s.keys[r.action];
        const int empty = pad ? kNoButton : kNoKey;
        // The later line wins a key that two actions name.
        for (int i = 0; i < kBindSlots; ++i) {
            to[i] = slots[i];
            for (int a = 0; a < kActionCount; ++a) {
                // The row's own action is passed over, or the code just stored would be found and
                // cleared. Reading "keys.left = Z" over the defaults turns jump's {Z, C} into
                // {empty, C}; dropDuplicates closes that gap later.
                const int at = a == r.action ? -1 : settingsBindingSlot(s, pad, a, slots[i]);
                if (at >= 0 && slots[i] != empty) (pad ? s.pad[a] : s.keys[a])[at] = empty;
            }
        }
        return true;
    }
    return parseNumber(r, v, n, &s.value[row]);
}

// Names must match exactly, case included, unlike the words of a value: "Mute = 1" finds no row
// and is kept as an unknown line.
int rowNamed(const char* name, int n) {
    for (int i = 0; i < kSettingCount; ++i)
        if ((int)std::strlen(kSettingRows[i].name) == n &&
            !std::strncmp(kSettingRows[i].name, name, n))
            return i;
    return -1;
}

// A line kept as it reads back: cut to kLineMax, without the blanks the cut may leave at its end.
void keep(Settings& s, const char* line, int n) {
    if (n > kLineMax) n = kLineMax;
    while (n > 0 && textBlank(line[n - 1])) --n;
    // The 2 is for the newline and the NUL, so keptLength stays below kKeptBytes, as
    // settingsFormat expects. A line that does not fit is dropped whole, though a shorter one
    // after it may still go in.
    if (n == 0 || s.keptLength + n + 2 > kKeptBytes) return;
    std::memcpy(s.kept + s.keptLength, line, n);
    s.keptLength += n;
    s.kept[s.keptLength++] = '\n';
    s.kept[s.keptLength] = 0;
}

// One form for each set of bindings, as the file can write it: no binding on two actions (the
// later action loses it) and no empty slot before a full one.
void dropDuplicates(Settings& s, bool pad) {
    const int empty = pad ? kNoButton : kNoKey;
    for (int a = 0; a < kActionCount; ++a) {
        int* codes = pad ? s.pad[a] : s.keys[a];
        for (int i = 0; i < kBindSlots; ++i) {
            if (codes[i] == empty) continue;
            // Only actions before this one are searched, so the first holder keeps the code.
            for (int b = 0; b < a; ++b)
                if (settingsBindingSlot(s, pad, b, codes[i]) >= 0) codes[i] = empty;
        }
        // Moves codes down in place: {empty, C} becomes {C, empty}. The writer skips empty slots,
        // so without this a saved and reloaded record would differ from the one in memory.
        int kept = 0;
        for (int i = 0; i < kBindSlots; ++i)
            if (codes[i] != empty) codes[kept++] = codes[i];
        while (kept < kBindSlots) codes[kept++] = empty;
    }
}

}  // namespace

void settingsDefaults(Settings& s) {
    std::memset(&s, 0, sizeof s);
    for (int a = 0; a < kActionCount; ++a)
        for (int i = 0; i < kBindSlots; ++i) {
            // Every slot must be empty before the rows are parsed, because parseValue searches all
            // actions. The memset is not enough for the pad: 0 is a real SDL button (A).
            s.keys[a][i] = kNoKey;
            s.pad[a][i] = kNoButton;
        }
    for (int row = 0; row < kSettingCount; ++row) {
        const char* d = kSettingRows[row].defaultText;
        // Defaults go through the same parser as the file, so a table row whose default breaks its
        // own range or words trips the assert. The call stays outside SDL_assert, which can be
        // compiled out.
        bool ok = parseValue(s, row, d, (int)std::strlen(d));
        SDL_assert(ok);
        (void)ok;
    }
}

SettingsParse settingsParse(const char* text, size_t length, Settings& s, bool quiet) {
    settingsDefaults(s);
    if (hasControlBytes(text, length)) return SettingsParse::Damaged;
    bool first = true;
    size_t at = 0;
    TextLine l;
    while (nextTextLine(text, length, at, l)) {
        if (l.comment) {
            if (!l.text.is(kHeader)) keep(s, l.raw.at, l.raw.length);
            continue;
        }
        const bool wasFirst = first;
        // Comments do not count, so they may stand above the version line, but any other line
        // before it makes the file Damaged. A file with no version line at all is still read.
        first = false;
        if (l.hasEquals && l.name.is("version")) {
            int version = 0;
            for (int i = 0; i < l.value.length; ++i) {
                const char c = l.value.at[i];
                // Testing version before it is multiplied keeps it at 1000009 or less, so a long
                // run of digits cannot overflow.
                if (c < '0' || c > '9' || version > 100000) return SettingsParse::Damaged;
                version = version * 10 + (c - '0');
            }
            if (!l.value.length || !wasFirst) return SettingsParse::Damaged;
            if (version > kSettingsVersion) return SettingsParse::Newer;
            continue;
        }
        const int row = l.hasEquals ? rowNamed(l.name.at, l.name.length) : -1;
        if (row < 0) {
            keep(s, l.raw.at, l.raw.length);
            continue;
        }
        if (!parseValue(s, row, l.value.at, l.value.length)) {
            // The default is parsed in again because an earlier line may have set this row. For a
            // binding row this also takes the default keys back from any action that had claimed
            // them.
            parseValue(s, row, kSettingRows[row].defaultText,
                       std::strlen(kSettingRows[row].defaultText));
            if (!quiet)
                std::fprintf(stderr,
                             "sevenarms: settings: %s = %.*s is not a value it takes; "
                             "using %s\n",
                             kSettingRows[row].name, l.value.length < 64 ? l.value.length : 64,
                             l.value.at, kSettingRows[row].defaultText);
        }
    }
    dropDuplicates(s, false);
    dropDuplicates(s, true);
    return SettingsParse::Read;
}

void settingsFormatValue(const Settings& s, int row, char* out, int cap) {
    if (cap <= 0) return;
    out[0] = 0;
    if (row < 0 || row >= kSettingCount) return;
    const SettingRow& r = kSettingRows[row];
    if (!isBinding(r)) {
        const int x = s.value[row];
        // The range test guards the index into words, so a Choice row's max must be its word count
        // less one.
        if (r.kind == SettingKind::Choice && x >= r.min && x <= r.max)
            std::snprintf(out, cap, "%s", r.words[x]);
        else
            std::snprintf(out, cap, "%d", x);
        return;
    }
    const bool pad = r.kind == SettingKind::Buttons;
    int used = 0;
    for (int i = 0; i < kBindSlots; ++i) {
        const int code = pad ? s.pad[r.action][i] : s.keys[r.action][i];
        if (code == (pad ? kNoButton : kNoKey)) continue;
        const char* name =
            pad ? SDL_GameControllerGetStringForButton((SDL_GameControllerButton)code)
                : SDL_GetScancodeName((SDL_Scancode)code);
        if (!name || !*name) continue;
        // The separator depends on text already written, not on the slot number, so a skipped slot
        // leaves no leading comma.
        int w = std::snprintf(out + used, cap - used, "%s%s", used ? ", " : "", name);
        if (w < 0 || w >= cap - used) break;
        used += w;
    }
}

int settingsFormat(const Settings& s, char* out, int cap) {
    // The version has to come before every row, since settingsParse accepts it only as the first
    // line that is not a comment.
    int used = std::snprintf(out, cap, "version = %d\n%s\n", kSettingsVersion, kHeader);
    if (used < 0 || used >= cap) return -1;
    for (int row = 0; row < kSettingCount; ++row) {
        char value[kLineMax];
        settingsFormatValue(s, row, value, sizeof value);
        int w = std::snprintf(out + used, cap - used, "%s = %s\n", kSettingRows[row].name, value);
        if (w < 0 || w >= cap - used) return -1;
        used += w;
    }
    const int kept = s.keptLength > 0 && s.keptLength < kKeptBytes ? s.keptLength : 0;
    // Equality fails too, as the NUL needs one byte after the kept lines.
    if (used + kept >= cap) return -1;
    std::memcpy(out + used, s.kept, kept);
    used += kept;
    out[used] = 0;
    return used;
}

// The empty code is matched like any other and gives the first free slot, so callers that mean a
// real binding must rule it out themselves.
int settingsBindingSlot(const Settings& s, bool pad, int action, int code) {
    if (action < 0 || action >= kActionCount) return -1;
    const int* codes = pad ? s.pad[action] : s.keys[action];
    for (int i = 0; i < kBindSlots; ++i)
        if (codes[i] == code) return i;
    return -1;
}

void settingsBind(Settings& s, bool pad, int action, int slot, int code) {
    if (action < 0 || action >= kActionCount || slot < 0 || slot >= kBindSlots) return;
    int* codes = pad ? s.pad[action] : s.keys[action];
    // Read before the loop, which may overwrite this slot's partner. With jump {Z, C} and throw
    // {X}, binding Z to throw's slot 0 gives jump {X, C} and throw {Z}. Within one action the two
    // slots just trade places.
    const int held = codes[slot];
    for (int a = 0; a < kActionCount; ++a) {
        const int at = settingsBindingSlot(s, pad, a, code);
        if (at < 0 || (a == action && at == slot)) continue;
        int* other = pad ? s.pad[a] : s.keys[a];
        other[at] = held;
    }
    codes[slot] = code;
    // If the slot held nothing, the other action is left with a gap, which this closes. It can
    // also move the new code: bound to slot 1 while slot 0 is empty, it ends up in slot 0.
    dropDuplicates(s, pad);
}

void settingsResetBindings(Settings& s, bool pad) {
    // A full default record is built aside and one set copied from it, so the other device's
    // bindings, the values and the kept lines stay as they are.
    Settings d;
    settingsDefaults(d);
    for (int a = 0; a < kActionCount; ++a)
        for (int i = 0; i < kBindSlots; ++i) {
            if (pad)
                s.pad[a][i] = d.pad[a][i];
            else
                s.keys[a][i] = d.keys[a][i];
        }
}
