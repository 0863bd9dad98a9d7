// records.cpp -- the records file's text (reading and writing it) and offering a new time; it
// links nothing of the game, so the fuzz target takes it alone.
#include "app/records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text_lines.h"
#include "weapons/weapon_names.h"

namespace {

// strtoll stops at the first character it cannot use, so `*end` refuses "12x" and `*text` refuses
// an empty value. A number too big for 64 bits comes back as the type's limit, which the callers'
// far smaller `max` then refuses. `out` is written only on success.
bool number(const char* text, int64_t min, int64_t max, int64_t& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// 60 frames x 60 seconds x 60 minutes x 100 is 21,600,000, the largest time the reader accepts for
// a best or a run.
const int64_t kMaxFrames = (int64_t)60 * 60 * 60 * 100;  // a hundred hours

// Reads the three fields the whole game and each band share. A field it does not know returns
// false, and parseRecords then reports the whole file Damaged.
bool bestField(BestTime& b, const char* field, const char* value) {
    int64_t n = 0;
    if (!std::strcmp(field, "best")) return number(value, 1, kMaxFrames, b.frames);
    if (!std::strcmp(field, "weapon")) {
        b.weapon = weaponKindByName(value);
        return b.weapon >= 0;
    }
    // The comma makes the result true once the number has parsed; without it a valid 0 would count
    // as a failure.
    if (!std::strcmp(field, "assisted")) return number(value, 0, 1, n) && (b.assisted = n, true);
    return false;
}

// Takes the fields only a band has and hands the rest to bestField, so "band.2.best" and
// "game.best" go through the same code.
bool bandField(BandRecord& r, const char* field, const char* value) {
    int64_t n = 0;
    if (!std::strcmp(field, "start.weapon")) {
        r.start.weapon = weaponKindByName(value);
        return r.start.weapon >= 0;
    }
    if (!std::strcmp(field, "start.level"))
        return number(value, 0, 99, n) && (r.start.level = (int32_t)n, true);
    if (!std::strcmp(field, "cleared")) return number(value, 0, 1, n) && (r.cleared = n, true);
    // There is no separate line for hasRun: it follows from the time, and "run = 0" is accepted as
    // no run kept.
    if (!std::strcmp(field, "run"))
        return number(value, 0, kMaxFrames, r.runFrames) && (r.hasRun = r.runFrames > 0, true);
    return bestField(r.best, field, value);
}

// One line of the file; false when it is damaged. Names the game does not know are left alone.
bool readLine(const char* name, const char* value, Records& r) {
    if (!std::strncmp(name, "game.", 5)) return bestField(r.game, name + 5, value);
    // For "band.3.best", name[5] is '3', giving index 3, and name + 7 is "best". The digit test
    // keeps the index within band[]; "band.7.best" fails it and is passed over as an unknown name.
    // The tests run left to right, so a short name stops at its terminator.
    if (!std::strncmp(name, "band.", 5) && name[5] >= '0' && name[5] < '0' + kTimedBands &&
        name[6] == '.')
        return bandField(r.band[name[5] - '0'], name + 7, value);
    return true;
}

// A span as a C string; false when it does not fit (no name or value of the file is that long).
bool copySpan(const TextSpan& span, char* out, int size) {
    // Equality fails too, because the terminator needs a byte: a 64-byte buffer holds 63
    // characters.
    if (span.length >= size) return false;
    std::memcpy(out, span.at, (size_t)span.length);
    out[span.length] = 0;
    return true;
}

// Appends `text`; false when it does not fit.
bool put(char* out, int cap, int& at, const char* text) {
    // snprintf returns the length it wanted, not what it wrote, so n equal to the room left
    // already means a cut text. `at` moves only when everything fitted, so the next call continues
    // over the last terminator.
    const int n = std::snprintf(out + at, (size_t)(cap - at), "%s", text);
    if (n < 0 || n >= cap - at) return false;
    at += n;
    return true;
}

// With no time set it writes nothing and still succeeds: the missing lines read back as BestTime's
// defaults. The fallback name keeps a null pointer out of "%s".
bool putBest(char* out, int cap, int& at, const char* prefix, const BestTime& b) {
    if (!b.frames) return true;
    const char* w = weaponKindName(b.weapon);
    char line[96];
    std::snprintf(line, sizeof line, "%s.best = %lld\n%s.weapon = %s\n%s.assisted = %d\n", prefix,
                  (long long)b.frames, prefix, w ? w : "lance", prefix, b.assisted ? 1 : 0);
    return put(out, cap, at, line);
}

}  // namespace

RecordsParse parseRecords(const char* text, size_t length, Records& out) {
    if (hasControlBytes(text, length)) return RecordsParse::Damaged;
    // Filled apart from `out`, so damage found halfway leaves the caller's records as they were.
    Records r;
    size_t at = 0;
    bool first = true;
    TextLine l;
    char name[64], value[64];
    while (nextTextLine(text, length, at, l)) {
        if (l.comment) continue;
        if (!l.hasEquals || !l.name.length || !copySpan(l.value, value, sizeof value))
            return RecordsParse::Damaged;
        // An overlong name is skipped while an overlong value is damage. This comes before the
        // version check, so such a line may even stand ahead of the version.
        if (!copySpan(l.name, name, sizeof name)) continue;  // no name of this version
        // The first line that gets this far must be the version, so a newer file is recognised
        // before its other lines can be judged damaged.
        if (first) {
            int64_t v = 0;
            if (std::strcmp(name, "version") || !number(value, 1, 1 << 30, v))
                return RecordsParse::Damaged;
            if (v > kRecordsVersion) return RecordsParse::Newer;
            first = false;
            continue;
        }
        if (!readLine(name, value, r)) return RecordsParse::Damaged;
    }
    // An empty file, or one with only comments, never reached a version line.
    if (first) return RecordsParse::Damaged;
    out = r;
    return RecordsParse::Read;
}

int formatRecords(const Records& r, char* out, int cap) {
    int at = 0;
    if (cap < 1) return -1;
    out[0] = 0;
    char version[64];
    std::snprintf(version, sizeof version, "version = %d\n# best times in frames, 60 a second\n",
                  kRecordsVersion);
    if (!put(out, cap, at, version)) return -1;
    if (!putBest(out, cap, at, "game", r.game)) return -1;
    for (int b = 0; b < kTimedBands; ++b) {
        const BandRecord& band = r.band[b];
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "band.%d", b);
        if (!putBest(out, cap, at, prefix, band.best)) return -1;
        // The start and run lines are written only for a cleared band; the best above does not
        // depend on it.
        if (!band.cleared) continue;
        const char* w = weaponKindName(band.start.weapon);
        char line[128];
        std::snprintf(line, sizeof line,
                      "%s.cleared = 1\n%s.start.weapon = %s\n%s.start.level = %d\n", prefix, prefix,
                      w ? w : "lance", prefix, (int)band.start.level);
        if (!put(out, cap, at, line)) return -1;
        if (band.hasRun) {
            std::snprintf(line, sizeof line, "%s.run = %lld\n", prefix, (long long)band.runFrames);
            if (!put(out, cap, at, line)) return -1;
        }
    }
    return at;
}

bool offerBest(BestTime& best, int64_t frames, int32_t weapon, bool assisted) {
    // Zero in best.frames means no time yet, so a time of 0 is refused rather than stored. Equal
    // times keep the old best: against 3600, 3600 returns false and 3599 replaces it.
    if (frames <= 0 || (best.frames && frames >= best.frames)) return false;
    best = {frames, weapon, assisted};
    return true;
}

bool bestRunName(int band, char* out, int size) {
    if (band < 0 || band >= kTimedBands) return false;
    const int n = std::snprintf(out, (size_t)size, "band-%d.run", band);
    // "band-3.run" is 10 characters, so `size` must be at least 11; a cut name returns false.
    return n > 0 && n < size;
}
