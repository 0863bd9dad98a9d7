// run_file.cpp -- a run file's header lines, and reading and writing whole run files.
#include "replay/run_file.h"

#include <cctype>
#include <cstring>

#include "app/game_clock.h"
#include "platform/saved_file.h"
#include "replay/movie.h"
#include "replay/words.h"

// Converts a run file's four header lines to and from a RunClaim, and reads and writes whole run
// files on top of the movie reader and writer. The movie parser calls runLineIndex and
// parseRunLine for each such line, which fills movie.claim; parseRunText and readRunFile then
// demand all four lines and at least one input line before they copy that claim out. They are
// stricter than loadMovie, which accepts a plain movie and drops a cut last line with a warning.
const char* const kGameVersion = SEVENARMS_VERSION;

namespace {

// Indexed by RunLine, so the order must match that enum: runLineIndex returns the position, and
// parseRunLine switches on it.
const char* const kRunLineNames[kRunLineCount] = {"version", "claim", "frames", "assist"};

// Letters, digits and . + - _ : what a version names itself with.
bool versionWord(const std::string& w) {
    if (w.empty() || w.size() > kMaxVersionLength) return false;
    for (char c : w)
        if (!std::isalnum((unsigned char)c) && !std::strchr(".+-_", c)) return false;
    return true;
}

bool parseClaim(const std::string& words, RunClaim& claim, std::string& why) {
    if (words == "game") {
        claim.kind = ClaimKind::Game;
        claim.band = -1;
        return true;
    }
    uint64_t band = 0;
    // The prefix test must stay first: substr(5) throws on a text shorter than five characters,
    // and || keeps it from running then.
    if (words.compare(0, 5, "band ") != 0 ||
        !parseDecimal(words.substr(5), kEndingBand - 1, band)) {
        why = "bad claim '" + printableWord(words) + "' (band 0.." +
              std::to_string(kEndingBand - 1) + " or game)";
        return false;
    }
    claim.kind = ClaimKind::Band;
    claim.band = (int)band;
    return true;
}

// An empty text passes here; parseRunText then refuses it for its missing 'version' line.
bool endsInLine(const std::string& text) { return text.empty() || text.back() == '\n'; }

}  // namespace

int runLineIndex(const std::string& word) {
    for (int i = 0; i < kRunLineCount; ++i)
        if (word == kRunLineNames[i]) return i;
    return -1;
}

const char* runLineName(int line) {
    return line >= 0 && line < kRunLineCount ? kRunLineNames[line] : "";
}

bool parseRunLine(int line, const std::string& words, RunClaim& claim, std::string& why) {
    uint64_t n = 0;
    switch (line) {
        case RUN_LINE_VERSION:
            if (!versionWord(words)) {
                why = "bad version '" + printableWord(words) +
                      "' (one word of letters, digits, .+-_)";
                return false;
            }
            claim.version = words;
            return true;
        case RUN_LINE_CLAIM:
            return parseClaim(words, claim, why);
        case RUN_LINE_FRAMES:
            // parseDecimal has no lower limit, so zero is refused separately.
            if (!parseDecimal(words, (uint64_t)kMaxRunFrames, n) || n == 0) {
                why = "bad frames '" + printableWord(words) + "' (1.." +
                      std::to_string(kMaxRunFrames) + ")";
                return false;
            }
            claim.frames = (int64_t)n;
            return true;
        case RUN_LINE_ASSIST: {
            // Parsed into a local first, so a bad line leaves claim as it was.
            Assists a;
            if (words.empty() || !parseAssists(words.c_str(), a)) {
                why = "bad assist '" + printableWord(words) +
                      "' (none, or words such as assist.speed=80 assist.charge=tap)";
                return false;
            }
            claim.assists = a;
            claim.hasAssists = true;
            return true;
        }
        default:
            why = "no such run line";
            return false;
    }
}

void formatRunLines(const RunClaim& claim, std::string& out) {
    if (!claim.version.empty()) out += "version " + claim.version + "\n";
    if (claim.kind == ClaimKind::Band) out += "claim band " + std::to_string(claim.band) + "\n";
    if (claim.kind == ClaimKind::Game) out += "claim game\n";
    if (claim.frames >= 0) out += "frames " + std::to_string(claim.frames) + "\n";
    if (claim.hasAssists) {
        char words[256];
        formatAssists(claim.assists, words, sizeof words);
        out += "assist " + std::string(words) + "\n";
    }
}

RunClaim bandRunClaim(int band, int64_t frames, const Assists& assists) {
    RunClaim claim;
    claim.version = kGameVersion;
    claim.kind = ClaimKind::Band;
    claim.band = band;
    claim.frames = frames;
    claim.hasAssists = true;
    claim.assists = assists;
    return claim;
}

// Names the first missing line in RunLine order, the order has[] is filled in. It looks only at
// whether the lines are there and does not compare claim.frames with the movie's own frame count.
bool runClaimComplete(const RunClaim& claim, std::string& why) {
    const bool has[kRunLineCount] = {!claim.version.empty(), claim.kind != ClaimKind::None,
                                     claim.frames >= 0, claim.hasAssists};
    for (int i = 0; i < kRunLineCount; ++i) {
        if (has[i]) continue;
        why = std::string("no '") + kRunLineNames[i] +
              "' line: not a run file (replay --save-run writes one)";
        return false;
    }
    return true;
}

bool parseRunText(const std::string& text, Movie& movie, RunClaim& claim, std::string& error) {
    // Checked before parsing because parseMovie takes a last line without a newline as complete,
    // so a shortened count would go unnoticed.
    if (!endsInLine(text)) {
        error = "cut short (no end of line at the end)";
        return false;
    }
    if (!parseMovie(text, movie, error)) return false;
    if (!runClaimComplete(movie.claim, error)) return false;
    if (movie.runs.empty()) {
        error = "no input lines";
        return false;
    }
    // claim is written only on success, whereas movie has been overwritten by the parse even when
    // a later check fails.
    claim = movie.claim;
    return true;
}

bool readRunFile(const char* path, Movie& movie, RunClaim& claim, std::string& error) {
    std::string warning;
    if (!loadMovie(path, movie, error, &warning)) return false;
    // A cut or empty file is damaged, not a shorter run: nothing of it is left out here.
    if (!warning.empty()) {
        const std::string leftOut = ", left out";
        if (warning.size() > leftOut.size() &&
            warning.compare(warning.size() - leftOut.size(), leftOut.size(), leftOut) == 0)
            warning.resize(warning.size() - leftOut.size());
        error = warning;
        return false;
    }
    std::string why;
    if (!runClaimComplete(movie.claim, why)) {
        error = std::string(path) + ": " + why;
        return false;
    }
    claim = movie.claim;
    return true;
}

std::string formatRunText(const Movie& movie, const RunClaim& claim) {
    // Works on a copy, so the caller's movie keeps its own claim.
    Movie run = movie;
    run.claim = claim;
    return formatMovie(run, "a run of Seven Arms: check it with replay --verify FILE");
}

bool writeRunFile(const char* path, const Movie& movie, const RunClaim& claim) {
    const std::string text = formatRunText(movie, claim);
    return writePlayerFile(path, text.data(), text.size());
}
