// assists.cpp -- the assists record, its words in run files, and what the settings ask for.
#include "app/assists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/player_settings.h"
#include "platform/settings.h"

// Holds the assists in force and converts an assists record to and from one line of name=value
// words, or builds it from the player's settings. The text leaves out whatever is at its default,
// and parsing starts from a default record, so the two directions must agree on names, ranges and
// defaults. A new assist has to be added to the on test, the formatter, the parser and the
// settings reader alike.
Assists activeAssists;

namespace {

// Indexed by the charge value, so the order must match the CHARGE_ constants.
const char* const kChargeNames[] = {"hold", "tap", "auto"};

// Appends "name=value" with a space before all but the first.
void put(char* out, size_t size, size_t& at, const char* name, const char* value) {
    if (at >= size) return;
    const int n = std::snprintf(out + at, size - at, "%s%s=%s", at ? " " : "", name, value);
    if (n > 0) at += (size_t)n;
    // snprintf returns the length it wanted, which can pass the end. Stepping back onto the
    // terminator leaves later calls room for nothing more.
    if (at >= size) at = size - 1;
}

bool number(const char* text, int min, int max, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // The empty check is needed because strtol reads "" as 0 with nothing left over. Trailing
    // characters fail as well, and out stays unchanged on failure.
    if (!*text || *end || v < min || v > max) return false;
    out = (int)v;
    return true;
}

}  // namespace

bool assistsOn(const Assists& a) {
    return a.speed != 100 || a.extraHearts != 0 || a.invincible || a.charge != CHARGE_HOLD ||
           a.skipSequences || a.keepLevel;
}

int formatAssists(const Assists& a, char* out, size_t size) {
    if (!size) return 0;
    out[0] = 0;
    if (!assistsOn(a)) return std::snprintf(out, size, "none");
    // Length so far: speed 80 writes "assist.speed=80" and makes it 15, then invincible adds a
    // space and 19 characters for 35.
    size_t at = 0;
    char n[16];
    if (a.speed != 100) {
        std::snprintf(n, sizeof n, "%d", a.speed);
        put(out, size, at, "assist.speed", n);
    }
    if (a.extraHearts) {
        std::snprintf(n, sizeof n, "%d", a.extraHearts);
        put(out, size, at, "assist.extra_hearts", n);
    }
    if (a.invincible) put(out, size, at, "assist.invincible", "1");
    if (a.charge > 0 && a.charge < 3) put(out, size, at, "assist.charge", kChargeNames[a.charge]);
    if (a.skipSequences) put(out, size, at, "assist.skip_sequences", "1");
    if (a.keepLevel) put(out, size, at, "assist.keep_level", "1");
    return (int)at;
}

bool parseAssists(const char* words, Assists& a) {
    // Filled in locally, so a refused line leaves the caller's record as it was.
    Assists r;
    if (!std::strcmp(words, "none")) {
        a = r;
        return true;
    }
    char buf[256];
    // strtok writes into its input, hence the copy, which holds at most 255 characters and the
    // terminator.
    if (std::strlen(words) >= sizeof buf || !*words) return false;
    std::strcpy(buf, words);
    for (char* w = std::strtok(buf, " "); w; w = std::strtok(nullptr, " ")) {
        char* eq = std::strchr(w, '=');
        if (!eq) return false;
        *eq = 0;
        const char* v = eq + 1;
        int n = 0;
        bool ok = true;
        // In these chains the comma expression stores the value only after the checks pass, and
        // yields true even when the value stored is 0. Speed 80 is taken, while 85 fails the step
        // of ten.
        if (!std::strcmp(w, "assist.speed"))
            ok = number(v, 50, 100, n) && n % 10 == 0 && (r.speed = n, true);
        else if (!std::strcmp(w, "assist.extra_hearts"))
            ok = number(v, 0, 6, n) && (r.extraHearts = n, true);
        else if (!std::strcmp(w, "assist.invincible"))
            ok = number(v, 0, 1, n) && (r.invincible = n, true);
        else if (!std::strcmp(w, "assist.skip_sequences"))
            ok = number(v, 0, 1, n) && (r.skipSequences = n, true);
        else if (!std::strcmp(w, "assist.keep_level"))
            ok = number(v, 0, 1, n) && (r.keepLevel = n, true);
        else if (!std::strcmp(w, "assist.charge")) {
            ok = false;
            for (int i = 0; i < 3; ++i)
                if (!std::strcmp(v, kChargeNames[i])) r.charge = i, ok = true;
        } else
            ok = false;
        if (!ok) return false;
    }
    a = r;
    return true;
}

// Returns a separate record, so a later settings change does not reach activeAssists until it is
// assigned again.
Assists assistsFromSettings() {
    const Settings& s = PlatSettings();
    Assists a;
    a.speed = s.value[SET_ASSIST_SPEED];
    a.extraHearts = s.value[SET_ASSIST_EXTRA_HEARTS];
    a.invincible = s.value[SET_ASSIST_INVINCIBLE] != 0;
    a.charge = s.value[SET_ASSIST_CHARGE];
    a.skipSequences = s.value[SET_ASSIST_SKIP_SEQUENCES] != 0;
    a.keepLevel = s.value[SET_ASSIST_KEEP_LEVEL] != 0;
    return a;
}
