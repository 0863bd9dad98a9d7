// save_game.h -- the player's progress between runs: the save file's record and text, and loading,
// storing and applying it in a player's own game (docs/progress.md).
#pragma once

#include <cstddef>
#include <cstdint>

const int kSaveVersion = 1;
const int kSaveFileMax = 4096;  // a save is a few lines; anything this long is not one
const int kSaveLevelSlots = 7;  // as WeaponSystem::proficiencyLevels: every kind but the heart
const int kSaveFirstBand = 1;   // a save is made when a band is cleared, so never the tutorial
const int kSaveLastBand = 5;    // the ending area
const int kSaveLevelMax = 99;
const int kSavePointsMax = 999;

struct SaveGame {
    int32_t band = kSaveFirstBand;         // where CONTINUE starts
    int32_t weapon = 1;                    // WeaponKind in hand; never the heart
    int32_t points = 0;                    // proficiency points of the weapon in hand
    int32_t levels[kSaveLevelSlots] = {};  // by proficiency slot (proficiencySlot)
};

enum class SaveParse {
    Read,     // a whole save
    Damaged,  // not a save: junk bytes, a line without '=', a bad or missing value
    Newer,    // written by a newer game: not read
};

// Parses a save's text into `out` (left as it was unless Read). Lines it does not know are
// ignored; a repeated line or a value out of range makes the file Damaged.
SaveParse saveParse(const char* text, size_t length, SaveGame& out);
// The file for `g`; the length written, or -1 when it does not fit in `cap` or `g` is not a save
// the parser reads back.
int saveFormat(const SaveGame& g, char* out, int cap);

// The rest acts only in a player's own game (playerGame); anywhere else it does nothing and finds
// no save.

// The save, if there is a readable one of this version. A damaged or unreadable file is set aside
// as save.bad with one line on stderr; a newer one is left where it is, with one line on stderr.
bool loadSave(SaveGame& out);
// Replaces the save with `g` atomically; a save of the ending band removes the file instead (the
// game is won). A newer game's save is never replaced or removed. false when nothing was written.
bool storeSave(const SaveGame& g);
// The weapon state now (the kind in hand, every level, the points) with `band` to continue in.
SaveGame saveFromWeapons(int band);
// Puts `g` into the singletons as CONTINUE starts the game scene: the weapon state and savedBand,
// the tutorial not skipped.
void applySave(const SaveGame& g);

// The game scene's hand-overs: a finished stage clear saves the band the world moved to; a
// finished game over (after its penalty) saves what CONTINUE starts from. A game over in the
// tutorial saves nothing.
void saveAtStageClear(int nextBand);
void saveAtGameOver();
