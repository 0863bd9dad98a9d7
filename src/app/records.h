// records.h -- the player's best times: every band's (from its first frame to its clear) and the
// whole game's (to the ending band), each with the weapon it was set with and whether an assist
// was on; which bands have been cleared and the weapon state each was first cleared with, for
// time attack. Kept in the player's data folder as "records".
#pragma once

#include <cstddef>
#include <cstdint>

const int kTimedBands = 5;  // bands 0..4; the ending band is not timed on its own

// The weapon a band was entered with and its level: what a run file's header says of a start.
struct BandStart {
    int32_t weapon = 1;  // Lance, the game's first weapon
    int32_t level = 0;
};

struct BestTime {
    int64_t frames = 0;  // 0: none yet
    int32_t weapon = 0;
    bool assisted = false;
};

struct BandRecord {
    BestTime best;
    bool cleared = false;
    BandStart start;     // as first cleared
    bool hasRun = false;  // the best time attack run's movie is kept ("band-N.run")
    int64_t runFrames = 0;  // that run's time
};

struct Records {
    BandRecord band[kTimedBands];
    BestTime game;
};

extern Records records;

const int kRecordsVersion = 1;
const int kRecordsFileMax = 8192;

enum class RecordsParse { Read, Damaged, Newer };
RecordsParse parseRecords(const char* text, size_t length, Records& out);
// The file's text; its length, or -1 when cap is too small.
int formatRecords(const Records& r, char* out, int cap);

// From the player's data folder (a damaged file set aside: no records). Only for a player's game.
void loadRecords();
// Writes them back; false (one stderr line) when the file could not be written.
bool storeRecords();

// A time against a best: true when it is a new best (a first time counts), which then replaces it.
bool offerBest(BestTime& best, int64_t frames, int32_t weapon, bool assisted);

// The file names of the best runs kept beside the records: "band-N.run" (false for no band).
bool bestRunName(int band, char* out, int size);
