// save_game.cpp -- the save file's text: parsing it into a record and writing one out.
#include "app/save_game.h"

#include <cstdio>
#include <cstring>

#include "platform/text_lines.h"
#include "weapons/weapon_names.h"

namespace {

const char* const kHeader = "# Seven Arms save: the band to continue in and the weapons";
const char* const kLevelPrefix = "level.";
// Six digits reach at most 999999, so the sum in number() cannot overflow an int.
const int kNumberDigits = 6;

// Names of the lines every save holds, as bits of what was seen.
enum Seen : unsigned {
    SEEN_VERSION = 1u << 0,
    SEEN_BAND = 1u << 1,
    SEEN_WEAPON = 1u << 2,
    SEEN_POINTS = 1u << 3,
    // Slots 0 to 6 take bits 4 to 10, so no slot's bit meets the four below. Levels are left out
    // of SEEN_REQUIRED: a save without a level line is whole, and that level stays 0.
    SEEN_LEVEL = 1u << 4,  // then one bit per proficiency slot
    SEEN_REQUIRED = SEEN_VERSION | SEEN_BAND | SEEN_WEAPON | SEEN_POINTS,
};

// The spans carry a length and are not taken to end in a zero, so the lengths must match before
// the characters are compared; "band" does not match "bands".
bool is(const char* a, int n, const char* word) {
    return (int)std::strlen(word) == n && !std::strncmp(a, word, n);
}

// A plain decimal in min..max: digits only, no sign, no spaces inside.
bool number(const char* v, int n, int min, int max, int32_t* out) {
    // Counts characters, not value: "007" reads as 7, but "0000007" is refused for its length.
    if (n <= 0 || n > kNumberDigits) return false;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i] < '0' || v[i] > '9') return false;
        x = x * 10 + (v[i] - '0');
    }
    if (x < min || x > max) return false;
    *out = x;
    return true;
}

}  // namespace

SaveParse saveParse(const char* text, size_t length, SaveGame& out) {
    // A text of exactly kSaveFileMax bytes is refused too; 4095 is the longest accepted.
    if (!text || length >= (size_t)kSaveFileMax) return SaveParse::Damaged;
    if (hasControlBytes(text, length, true)) return SaveParse::Damaged;
    // Lines are parsed into this copy, which reaches `out` only after the last check, so values
    // stored by a failing line do no harm.
    SaveGame g;
    unsigned seen = 0;
    size_t at = 0;
    TextLine l;
    while (nextTextLine(text, length, at, l)) {
        if (l.comment) continue;
        if (!l.hasEquals) return SaveParse::Damaged;
        const char* name = l.name.at;
        const int nameLength = l.name.length;
        const char* value = l.value.at;
        const int valueLength = l.value.length;
        // The version comes first, so that a newer file is known before any line is judged.
        const bool version = is(name, nameLength, "version");
        // Refuses both wrong cases at once: another line before the version, and a second version
        // after it.
        if (version != !(seen & SEEN_VERSION)) return SaveParse::Damaged;
        unsigned bit = 0;
        bool ok = true;
        if (version) {
            int32_t x = 0;
            if (!number(value, valueLength, 1, 999999, &x)) return SaveParse::Damaged;
            if (x > kSaveVersion) return SaveParse::Newer;
            bit = SEEN_VERSION;
        } else if (is(name, nameLength, "band")) {
            ok = number(value, valueLength, kSaveFirstBand, kSaveLastBand, &g.band);
            bit = SEEN_BAND;
        } else if (is(name, nameLength, "weapon")) {
            const int k = weaponKindByName(value, valueLength);
            // The k >= 0 test must come first, since an unknown name gives a negative index. A
            // kind without a proficiency slot cannot be the weapon in hand.
            ok = k >= 0 && kWeaponNames[k].slot >= 0;
            g.weapon = k;
            bit = SEEN_WEAPON;
        } else if (is(name, nameLength, "points")) {
            ok = number(value, valueLength, 0, kSavePointsMax, &g.points);
            bit = SEEN_POINTS;
        } else {
            const int prefix = (int)std::strlen(kLevelPrefix);
            const int k = nameLength > prefix && !std::strncmp(name, kLevelPrefix, prefix)
                              ? weaponKindByName(name + prefix, nameLength - prefix)
                              : -1;
            // Skipped before any bit is set, so unknown lines may repeat and their values are not
            // checked.
            if (k < 0 || kWeaponNames[k].slot < 0) continue;  // a line of another version
            const int slot = kWeaponNames[k].slot;
            ok = number(value, valueLength, 0, kSaveLevelMax, &g.levels[slot]);
            // Slot 2 gives 16 << 2 = 64, so a level repeated for one weapon is caught below while
            // other weapons' levels pass.
            bit = SEEN_LEVEL << slot;
        }
        if (!ok || (seen & bit)) return SaveParse::Damaged;
        seen |= bit;
    }
    if ((seen & SEEN_REQUIRED) != SEEN_REQUIRED) return SaveParse::Damaged;
    out = g;
    return SaveParse::Read;
}

// Applies the limits saveParse applies, so an out-of-range field returns -1 instead of producing a
// file that would read as Damaged. Levels are checked as they are written, so after -1 `out` may
// hold part of a save.
int saveFormat(const SaveGame& g, char* out, int cap) {
    if (!out || cap <= 0) return -1;
    out[0] = 0;
    const bool held = g.weapon >= 0 && g.weapon < kWeaponKinds && kWeaponNames[g.weapon].slot >= 0;
    if (!held || g.band < kSaveFirstBand || g.band > kSaveLastBand || g.points < 0 ||
        g.points > kSavePointsMax)
        return -1;
    // The version goes ahead of the other settings because saveParse refuses any of them before
    // it.
    int used = std::snprintf(out, cap, "version = %d\n%s\nband = %d\nweapon = %s\npoints = %d\n",
                             kSaveVersion, kHeader, g.band, kWeaponNames[g.weapon].name, g.points);
    if (used < 0 || used >= cap) return -1;
    // The table sets the order of the lines while k.slot picks the level, so the two orders need
    // not agree.
    for (const WeaponName& k : kWeaponNames) {
        if (k.slot < 0) continue;
        const int32_t level = g.levels[k.slot];
        if (level < 0 || level > kSaveLevelMax) return -1;
        const int w =
            std::snprintf(out + used, cap - used, "%s%s = %d\n", kLevelPrefix, k.name, level);
        // A return equal to the space left means the last character was cut for the terminator, so
        // it counts as not fitting.
        if (w < 0 || w >= cap - used) return -1;
        used += w;
    }
    return used;
}
