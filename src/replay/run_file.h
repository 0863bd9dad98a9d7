// run_file.h -- run files: input movies whose header also says what they reached and in what
// time, under which version and assists; the header's fields, their lines, reading and writing.
// replay --save-run and --verify use them, and the game writes one for each best time.
#pragma once

#include <cstdint>
#include <string>

#include "app/assists.h"

struct Movie;

// The game's version, the project's (CMakeLists.txt), as a run file's `version` line gives it.
extern const char* const kGameVersion;

enum class ClaimKind : uint8_t {
    None,  // no claim line
    Band,  // `claim band B`: B's stage clear began; the time is gameClock.bandFrames then
    Game,  // `claim game`: title to the ending band; the time is gameClock.gameFrames then
};

// A run file's own header lines. A plain movie has none of them (an `assist` line alone is
// allowed: the movie then says under which assists it plays).
struct RunClaim {
    std::string version;  // empty: no version line
    ClaimKind kind = ClaimKind::None;
    int band = -1;            // for ClaimKind::Band: 0 .. kEndingBand - 1
    int64_t frames = -1;      // the claimed time in frame bodies, 1..kMaxRunFrames; -1: no line
    bool hasAssists = false;  // an assist line was read, `assist none` included
    Assists assists;
};

const int64_t kMaxRunFrames = 0x7fffffff;  // FrameCounter is 32 bits
const size_t kMaxVersionLength = 32;

// The header words that start a run line, in the order the writer puts them.
enum RunLine { RUN_LINE_VERSION, RUN_LINE_CLAIM, RUN_LINE_FRAMES, RUN_LINE_ASSIST, kRunLineCount };
// For the movie reader: the run line a header word names, or -1.
int runLineIndex(const std::string& word);
const char* runLineName(int line);
// For the movie reader: the words after the line's name (single spaces between them) into
// claim; false with a one-line reason, words quoted printable. Nothing is changed on failure.
bool parseRunLine(int line, const std::string& words, RunClaim& claim, std::string& why);
// For the movie writer: the lines claim holds, in order, each ending in '\n'.
void formatRunLines(const RunClaim& claim, std::string& out);
// The claim of a band's clear in frames, in this game's version, under assists.
RunClaim bandRunClaim(int band, int64_t frames, const Assists& assists);
// Whether claim holds the four lines a run file needs; false with what is missing.
bool runClaimComplete(const RunClaim& claim, std::string& why);

// A whole run file from text: a movie with all four lines, ending in an end of line (a file cut
// short is refused). false with one line naming the line at fault.
bool parseRunText(const std::string& text, Movie& movie, RunClaim& claim, std::string& error);
// The same from a file (the movie reader's limits); the error names the file.
bool readRunFile(const char* path, Movie& movie, RunClaim& claim, std::string& error);
// The movie with claim's lines in place of its own, replacing path atomically (a kill leaves
// the old file or the new one). false, errno set, when it could not be written.
bool writeRunFile(const char* path, const Movie& movie, const RunClaim& claim);
// The text writeRunFile writes.
std::string formatRunText(const Movie& movie, const RunClaim& claim);
