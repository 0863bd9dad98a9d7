// save_game_store.cpp -- the save in a player's game: read at the title, written at the game
// scene's hand-overs, put into the weapon and sequence singletons by CONTINUE.
#include <errno.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "app/end_sequence.h"
#include "app/player_game.h"
#include "app/save_game.h"
#include "platform/saved_file.h"
#include "player/player_graphics.h"
#include "weapons/weapon_names.h"
#include "weapons/weapon_system.h"

namespace {

const char* const kSaveName = "save";
const int kPathMax = 1024;

// Build-time checks on the slot count, because saveFromWeapons and applySave index both level
// arrays up to kSaveLevelSlots.
static_assert(sizeof(WeaponSystem::proficiencyLevels) / sizeof(int32_t) == kSaveLevelSlots,
              "one saved level per proficiency slot");
static_assert(kWeaponKinds == Secret + 1, "a name for every weapon kind");

bool savePath(char* path) { return playerFilePath(PlayerFolder::Data, kSaveName, path, kPathMax); }

// What lies at the path now: nothing, a save of this game, or a newer game's.
SaveParse onDisk(const char* path, FileRead* read) {
    static char text[kSaveFileMax];
    int length = 0;
    *read = readPlayerFile(path, text, sizeof text, &length);
    // A missing and an unreadable file both come back as Damaged, so a caller that must tell them
    // apart looks at *read as well.
    if (*read != FileRead::Read) return SaveParse::Damaged;
    SaveGame ignored;
    return saveParse(text, (size_t)length, ignored);
}

int32_t clamped(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

bool loadSave(SaveGame& out) {
    if (!playerGame) return false;
    char path[kPathMax];
    if (!savePath(path)) return false;
    static char text[kSaveFileMax];
    int length = 0;
    const FileRead read = readPlayerFile(path, text, sizeof text, &length);
    if (read == FileRead::Missing) return false;
    if (read == FileRead::Failed) {
        struct stat st;
        // Copied before stat runs, since stat may overwrite errno and the message would then give
        // the wrong cause.
        const int error = errno;
        // Only a file can be set aside; a folder or a device in its place is left alone.
        if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
            char why[128];
            std::snprintf(why, sizeof why, "cannot be read (%s)", std::strerror(error));
            setAsidePlayerFile(path, why);
        }
        return false;
    }
    SaveGame g;
    const SaveParse parsed = saveParse(text, (size_t)length, g);
    // A newer save stays where it is, while a damaged one is set aside; storeSave likewise refuses
    // to replace it.
    if (parsed == SaveParse::Newer) {
        std::fprintf(stderr, "sevenarms: %s: written by a newer version of the game; not read\n",
                     path);
        return false;
    }
    if (parsed == SaveParse::Damaged) {
        setAsidePlayerFile(path, "not a save");
        return false;
    }
    // Parsing goes into the local g, so every false return leaves the caller's record as it was.
    out = g;
    return true;
}

bool storeSave(const SaveGame& g) {
    if (!playerGame) return false;
    char path[kPathMax];
    if (!savePath(path)) return false;
    FileRead read;
    // Tested ahead of both the removal and the write, so a newer game's save is neither deleted
    // nor overwritten.
    if (onDisk(path, &read) == SaveParse::Newer) return false;
    // From kSaveLastBand on there is nothing to continue: the save is removed instead of written,
    // and finding none already counts as success.
    if (g.band >= kSaveLastBand) {
        if (read == FileRead::Missing) return true;
        if (std::remove(path) == 0) return true;
        std::fprintf(stderr, "sevenarms: %s: cannot remove it (%s)\n", path, std::strerror(errno));
        return false;
    }
    char text[kSaveFileMax];
    const int n = saveFormat(g, text, sizeof text);
    // A negative length means the text could not be made; returning here keeps the file already on
    // disk.
    if (n < 0) return false;
    if (writePlayerFile(path, text, (size_t)n)) return true;
    std::fprintf(stderr, "sevenarms: %s: cannot write it (%s); the progress is not saved\n", path,
                 std::strerror(errno));
    return false;
}

SaveGame saveFromWeapons(int band) {
    const WeaponSystem& w = *weaponSystem;
    SaveGame g;
    g.band = band;
    g.weapon = w.currentKind;
    // Points and levels are brought into the saved range, so -5 points would be stored as 0.
    g.points = clamped(w.proficiencyPoints, 0, kSavePointsMax);
    for (int s = 0; s < kSaveLevelSlots; ++s)
        g.levels[s] = clamped(w.proficiencyLevels[s], 0, kSaveLevelMax);
    return g;
}

void applySave(const SaveGame& g) {
    WeaponSystem& w = *weaponSystem;
    // A kind without a proficiency slot is not taken over; the weapon already in hand stays.
    if (proficiencySlot(g.weapon) >= 0) w.currentKind = g.weapon;
    for (int s = 0; s < kSaveLevelSlots; ++s) w.proficiencyLevels[s] = g.levels[s];
    w.proficiencyPoints = g.points;
    // Looked up after the kind and the levels are in place, so currentLevel matches the weapon
    // really held, or is 0 when it has no slot.
    const int slot = proficiencySlot(w.currentKind);
    w.currentLevel = slot >= 0 ? w.proficiencyLevels[slot] : 0;
    endSequence->savedBand = clamped(g.band, kSaveFirstBand, kSaveLastBand);
    playerGraphics->skipTutorial = 0;
}

void saveAtStageClear(int nextBand) {
    if (playerGame && nextBand >= kSaveFirstBand) storeSave(saveFromWeapons(nextBand));
}

void saveAtGameOver() {
    // The band comes from savedBand, the field applySave sets, but the weapons are saved as they
    // stand now.
    const int band = endSequence->savedBand;
    if (playerGame && band >= kSaveFirstBand) storeSave(saveFromWeapons(band));
}
