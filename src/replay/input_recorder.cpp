// input_recorder.cpp -- the game's input written as a movie, flushed as play goes on.
#include "replay/input_recorder.h"

#include <chrono>
#include <cstdio>

#include "platform/platform.h"
#include "replay/movie.h"

namespace {

using Clock = std::chrono::steady_clock;

const auto kFlushEvery = std::chrono::milliseconds(500);
const size_t kFileBuffer = 1 << 14;

struct Recorder {
    std::FILE* file = nullptr;
    bool failed = false;
    bool headerDone = false;
    // The body being read: its first readings.
    bool haveBits = false, haveEnter = false;
    int32_t bits = 0;
    int enter = 0;
    // The run not written yet.
    int32_t runBits = 0;
    int runEnter = 0;
    int64_t runCount = 0;
    Clock::time_point lastFlush;
};

Recorder rec;
char fileBuffer[kFileBuffer];

void finishHeader() {
    if (rec.headerDone) return;
    // Read here rather than at the start: the backend only counts controllers once it runs.
    if (std::fprintf(rec.file, "pads %d\n", PlatPadCount()) < 0) rec.failed = true;
    rec.headerDone = true;
}

void writeRun() {
    if (rec.runCount == 0) return;
    finishHeader();
    const MovieRun run = {rec.runBits, (uint8_t)(rec.runEnter ? MOVIE_KEY_ENTER : 0), rec.runCount};
    char line[64];
    if (formatMovieRun(run, line, sizeof line) < 0 || std::fprintf(rec.file, "%s\n", line) < 0)
        rec.failed = true;
    rec.runCount = 0;
}

void flushIfDue(bool now) {
    Clock::time_point t = Clock::now();
    if (!now && t - rec.lastFlush < kFlushEvery) return;
    writeRun();
    if (std::fflush(rec.file) != 0) rec.failed = true;
    rec.lastFlush = t;
}

}  // namespace

bool platRecorderOpen(const char* path, uint32_t seed) {
    if (rec.file) return false;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    rec = Recorder();
    rec.file = f;
    std::setvbuf(f, fileBuffer, _IOFBF, sizeof fileBuffer);
    std::fprintf(f, "# recorded by sevenarms --record; replay it with: replay --movie FILE\n");
    std::fprintf(f, "seed %u\n", (unsigned)seed);
    rec.lastFlush = Clock::now();
    flushIfDue(true);
    return !rec.failed;
}

bool platRecorderClose() {
    if (!rec.file) return true;
    flushIfDue(true);
    bool ok = !rec.failed && std::fclose(rec.file) == 0;
    rec.file = nullptr;
    return ok;
}

bool platRecording() { return rec.file != nullptr; }

int32_t platRecordInput(int32_t bits) {
    if (rec.file && !rec.haveBits) {
        rec.bits = bits;
        rec.haveBits = true;
    }
    return bits;
}

int platRecordKey(int scanCode, int down) {
    if (!rec.file) return down;
    if (scanCode == KEY_ENTER && !rec.haveEnter) {
        rec.enter = down;
        rec.haveEnter = true;
    }
    if (scanCode == KEY_ESCAPE) {
        // The frame loop asks before every body, paused or not: Escape ends the program there.
        if (down) {
            writeRun();
            finishHeader();
            const MovieRun esc = {0, MOVIE_KEY_ESC, 1};
            char line[64];
            if (formatMovieRun(esc, line, sizeof line) < 0 ||
                std::fprintf(rec.file, "%s\n", line) < 0)
                rec.failed = true;
            flushIfDue(true);
        } else {
            flushIfDue(false);
        }
    }
    return down;
}

void platRecordFrameBody() {
    if (!rec.file) return;
    int32_t bits = rec.haveBits ? rec.bits : 0;
    int enter = rec.haveEnter ? rec.enter : 0;
    rec.haveBits = rec.haveEnter = false;
    if (rec.runCount > 0 && (bits != rec.runBits || enter != rec.runEnter)) writeRun();
    rec.runBits = bits;
    rec.runEnter = enter;
    rec.runCount += 1;
    flushIfDue(false);
}
