// records.cpp -- the records file's text (reading and writing it) and offering a new time; it
// links nothing of the game, so the fuzz target takes it alone.
#include "app/records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "weapons/weapon_names.h"

namespace {


// Splits "name = value" off a line; false for a line that is not one.
bool splitLine(char* line, char*& name, char*& value) {
    char* eq = std::strchr(line, '=');
    if (!eq) return false;
    char* end = eq;
    while (end > line && (end[-1] == ' ' || end[-1] == '\t')) --end;
    *end = 0;
    value = eq + 1;
    while (*value == ' ' || *value == '\t') ++value;
    char* vend = value + std::strlen(value);
    while (vend > value && (vend[-1] == ' ' || vend[-1] == '\t' || vend[-1] == '\r')) --vend;
    *vend = 0;
    name = line;
    return *name && *value;
}

bool number(const char* text, int64_t min, int64_t max, int64_t& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

const int64_t kMaxFrames = (int64_t)60 * 60 * 60 * 100;  // a hundred hours

bool bestField(BestTime& b, const char* field, const char* value) {
    int64_t n = 0;
    if (!std::strcmp(field, "best")) return number(value, 1, kMaxFrames, b.frames);
    if (!std::strcmp(field, "weapon")) {
        b.weapon = weaponKindByName(value);
        return b.weapon >= 0;
    }
    if (!std::strcmp(field, "assisted")) return number(value, 0, 1, n) && (b.assisted = n, true);
    return false;
}

bool bandField(BandRecord& r, const char* field, const char* value) {
    int64_t n = 0;
    if (!std::strcmp(field, "start.weapon")) {
        r.start.weapon = weaponKindByName(value);
        return r.start.weapon >= 0;
    }
    if (!std::strcmp(field, "start.level"))
        return number(value, 0, 99, n) && (r.start.level = (int32_t)n, true);
    if (!std::strcmp(field, "cleared")) return number(value, 0, 1, n) && (r.cleared = n, true);
    if (!std::strcmp(field, "run"))
        return number(value, 0, kMaxFrames, r.runFrames) && (r.hasRun = r.runFrames > 0, true);
    return bestField(r.best, field, value);
}

// One line of the file; false when it is damaged. Names the game does not know are left alone.
bool readLine(char* line, Records& r) {
    char *name, *value;
    if (!splitLine(line, name, value)) return false;
    if (!std::strncmp(name, "game.", 5)) return bestField(r.game, name + 5, value);
    if (!std::strncmp(name, "band.", 5) && name[5] >= '0' && name[5] < '0' + kTimedBands &&
        name[6] == '.')
        return bandField(r.band[name[5] - '0'], name + 7, value);
    return true;
}

bool put(char* out, int cap, int& at, const char* fmt, const char* a, long long b) {
    const int n = std::snprintf(out + at, (size_t)(cap - at), fmt, a, b);
    if (n < 0 || n >= cap - at) return false;
    at += n;
    return true;
}

bool putBest(char* out, int cap, int& at, const char* prefix, const BestTime& b) {
    if (!b.frames) return true;
    const char* w = weaponKindName(b.weapon);
    char line[96];
    std::snprintf(line, sizeof line, "%s.best = %lld\n%s.weapon = %s\n%s.assisted = %d\n", prefix,
                  (long long)b.frames, prefix, w ? w : "lance", prefix, b.assisted ? 1 : 0);
    return put(out, cap, at, "%s", line, 0);
}

}  // namespace

RecordsParse parseRecords(const char* text, size_t length, Records& out) {
    Records r;
    char line[256];
    size_t at = 0;
    bool first = true;
    while (at < length) {
        size_t end = at;
        while (end < length && text[end] != '\n') ++end;
        const size_t n = end - at;
        if (n >= sizeof line) return RecordsParse::Damaged;
        std::memcpy(line, text + at, n);
        line[n] = 0;
        at = end + 1;
        for (size_t i = 0; i < n; ++i)
            if ((unsigned char)line[i] < 32 && line[i] != '\t' && line[i] != '\r')
                return RecordsParse::Damaged;
        if (!line[0] || line[0] == '#' || line[0] == '\r') continue;
        if (first) {
            char *name, *value;
            int64_t v = 0;
            if (!splitLine(line, name, value) || std::strcmp(name, "version") ||
                !number(value, 1, 1 << 30, v))
                return RecordsParse::Damaged;
            if (v > kRecordsVersion) return RecordsParse::Newer;
            first = false;
            continue;
        }
        if (!readLine(line, r)) return RecordsParse::Damaged;
    }
    if (first) return RecordsParse::Damaged;
    out = r;
    return RecordsParse::Read;
}

int formatRecords(const Records& r, char* out, int cap) {
    int at = 0;
    if (cap < 1) return -1;
    out[0] = 0;
    if (!put(out, cap, at, "version = %s%lld\n# best times in frames, 60 a second\n", "",
             kRecordsVersion))
        return -1;
    if (!putBest(out, cap, at, "game", r.game)) return -1;
    for (int b = 0; b < kTimedBands; ++b) {
        const BandRecord& band = r.band[b];
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "band.%d", b);
        if (!putBest(out, cap, at, prefix, band.best)) return -1;
        if (!band.cleared) continue;
        const char* w = weaponKindName(band.start.weapon);
        char line[128];
        std::snprintf(line, sizeof line, "%s.cleared = 1\n%s.start.weapon = %s\n%s.start.level = %d\n",
                      prefix, prefix, w ? w : "lance", prefix, (int)band.start.level);
        if (!put(out, cap, at, "%s", line, 0)) return -1;
        if (band.hasRun) {
            std::snprintf(line, sizeof line, "%s.run = %lld\n", prefix, (long long)band.runFrames);
            if (!put(out, cap, at, "%s", line, 0)) return -1;
        }
    }
    return at;
}

bool offerBest(BestTime& best, int64_t frames, int32_t weapon, bool assisted) {
    if (frames <= 0 || (best.frames && frames >= best.frames)) return false;
    best = {frames, weapon, assisted};
    return true;
}

bool bestRunName(int band, char* out, int size) {
    if (band < 0 || band >= kTimedBands) return false;
    const int n = std::snprintf(out, (size_t)size, "band-%d.run", band);
    return n > 0 && n < size;
}
