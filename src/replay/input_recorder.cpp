// input_recorder.cpp -- the game's input written as a movie, flushed as play goes on, in whole
// lines only.
#include "replay/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "replay/movie.h"

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace {

using Clock = std::chrono::steady_clock;

const auto kFlushEvery = std::chrono::milliseconds(500);
// Lines waiting for the file: about a minute of play at a line per body.
const size_t kBufferBytes = 1 << 16;

struct Recorder {
    int fd = -1;
    const char* path = "";
    // Whole lines not yet in the file; the file holds exactly `known` bytes of whole lines.
    char pending[kBufferBytes];
    size_t used = 0;
    off_t known = 0;
    bool failed = false;  // a write failed at least once
    bool lost = false;    // a line had no room: the movie ends before it
    bool broken = false;  // the file could not be cut back to a whole line: no more writes
    bool headerDone = false;
    // The body being read: its first readings.
    bool haveBits = false, haveEnter = false;
    int32_t bits = 0;
    int enter = 0;
    // The run not written yet.
    int32_t runBits = 0;
    int runEnter = 0;
    int64_t runCount = 0;
    // Escape went down and no body has run since: it ends the movie only if the game ends so,
    // since the same key also closes a menu or opens the quit question.
    bool escapePending = false;
    Clock::time_point lastFlush;
};

Recorder rec;
RecorderWrite writeBytes = [](int fd, const void* data, size_t size) -> long {
    return (long)write(fd, data, size);
};

void reportFailure(const char* why) {
    if (rec.failed) return;
    rec.failed = true;
    std::fprintf(stderr, "sevenarms: writing %s failed: %s (the movie keeps whole lines only)\n",
                 rec.path, why);
}

// Writes what waits. A short or failed write is cut back off the file, so that it ends with its
// last whole line, and the same lines are tried again at the next flush.
bool flushPending() {
    size_t done = 0;
    while (done < rec.used) {
        long n = writeBytes(rec.fd, rec.pending + done, rec.used - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int why = n < 0 ? errno : ENOSPC;
            if (ftruncate(rec.fd, rec.known) != 0 || lseek(rec.fd, rec.known, SEEK_SET) < 0)
                rec.broken = rec.lost = true;  // it may end mid-line: nothing may follow
            reportFailure(std::strerror(why));
            return false;
        }
        done += (size_t)n;
    }
    rec.known += (off_t)rec.used;
    rec.used = 0;
    return true;
}

void addLine(const char* line) {
    if (rec.lost) return;
    const size_t n = std::strlen(line);
    if (rec.used + n + 1 > sizeof rec.pending && (rec.broken || !flushPending())) {
        // Room only comes back by writing; a movie with a line missing would replay wrongly.
        rec.lost = true;
        reportFailure("no room left for the input waiting");
        return;
    }
    std::memcpy(rec.pending + rec.used, line, n);
    rec.pending[rec.used + n] = '\n';
    rec.used += n + 1;
}

void finishHeader() {
    if (rec.headerDone) return;
    // Read here rather than at the start: the backend only counts controllers once it runs.
    char line[32];
    std::snprintf(line, sizeof line, "pads %d", PlatPadCount());
    addLine(line);
    rec.headerDone = true;
}

void addRun(const MovieRun& run) {
    finishHeader();
    char line[64];
    if (formatMovieRun(run, line, sizeof line) > 0) addLine(line);
}

void writeRun() {
    if (rec.runCount == 0) return;
    addRun({rec.runBits, (uint8_t)(rec.runEnter ? MOVIE_KEY_ENTER : 0), rec.runCount});
    rec.runCount = 0;
}

void flushIfDue(bool now) {
    Clock::time_point t = Clock::now();
    if (!now && t - rec.lastFlush < kFlushEvery) return;
    writeRun();
    if (!rec.broken) flushPending();
    rec.lastFlush = t;
}

}  // namespace

bool recorderOpen(const char* path, uint32_t seed) {
    if (rec.fd >= 0) return false;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    rec = Recorder();
    rec.fd = fd;
    rec.path = path;
    addLine("# recorded by sevenarms --record; replay it with: replay --movie FILE");
    char line[32];
    std::snprintf(line, sizeof line, "seed %u", (unsigned)seed);
    addLine(line);
    rec.lastFlush = Clock::now();
    if (flushPending()) return true;
    close(fd);
    rec.fd = -1;
    return false;
}

bool recorderClose() {
    if (rec.fd < 0) return true;
    if (rec.escapePending) {
        writeRun();
        addRun({0, MOVIE_KEY_ESC, 1});
        rec.escapePending = false;
    }
    flushIfDue(true);
    const bool ok = !rec.failed && close(rec.fd) == 0;
    if (rec.failed) close(rec.fd);
    rec.fd = -1;
    return ok;
}

bool recorderRunning() { return rec.fd >= 0; }

bool recorderFailed() { return rec.failed; }

void recorderFlushNow() {
    if (rec.fd >= 0) flushIfDue(true);
}

void recorderUseWrite(RecorderWrite write) {
    writeBytes = write ? write : [](int fd, const void* data, size_t size) -> long {
        return (long)::write(fd, data, size);
    };
}

int32_t recordInput(int32_t bits) {
    if (rec.fd >= 0 && !rec.haveBits) {
        rec.bits = bits;
        rec.haveBits = true;
    }
    return bits;
}

int recordKey(int scanCode, int down) {
    if (rec.fd < 0) return down;
    if (scanCode == KEY_ENTER && !rec.haveEnter) {
        rec.enter = down;
        rec.haveEnter = true;
    }
    if (scanCode == KEY_ESCAPE) {
        // The frame loop asks before every body, paused or not, and Escape ends the program there
        // unless a menu takes it.
        if (down) {
            rec.escapePending = true;
            writeRun();
            flushIfDue(true);
        } else {
            flushIfDue(false);
        }
    }
    return down;
}

void recordFrameBody() {
    if (rec.fd < 0) return;
    rec.escapePending = false;
    int32_t bits = rec.haveBits ? rec.bits : 0;
    int enter = rec.haveEnter ? rec.enter : 0;
    rec.haveBits = rec.haveEnter = false;
    if (rec.runCount > 0 && (bits != rec.runBits || enter != rec.runEnter)) writeRun();
    rec.runBits = bits;
    rec.runEnter = enter;
    rec.runCount += 1;
    flushIfDue(false);
}
