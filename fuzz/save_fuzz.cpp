// save_fuzz.cpp -- libFuzzer target for the save file: any text reads without a fault, and a save
// it reads writes out as a file that reads back to the same record and the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/save_game.h"
#include "weapons/weapon_names.h"

namespace {

char text[kSaveFileMax], again[kSaveFileMax];

bool same(const SaveGame& a, const SaveGame& b) {
    return a.band == b.band && a.weapon == b.weapon && a.points == b.points &&
           !std::memcmp(a.levels, b.levels, sizeof a.levels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveGame first;
    if (saveParse((const char*)data, size, first) != SaveParse::Read) return 0;
    if (first.band < kSaveFirstBand || first.band > kSaveLastBand || first.points < 0 ||
        first.points > kSavePointsMax || first.weapon < 0 || first.weapon >= kWeaponKinds ||
        kWeaponNames[first.weapon].slot < 0)
        std::abort();
    for (int32_t level : first.levels)
        if (level < 0 || level > kSaveLevelMax) std::abort();
    const int n = saveFormat(first, text, sizeof text);
    if (n < 0) std::abort();
    SaveGame second;
    if (saveParse(text, (size_t)n, second) != SaveParse::Read || !same(first, second)) std::abort();
    const int m = saveFormat(second, again, sizeof again);
    if (m != n || std::memcmp(text, again, (size_t)n) != 0) std::abort();
    return 0;
}
