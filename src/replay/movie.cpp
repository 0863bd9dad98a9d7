// movie.cpp -- parsing input movies: headers, then one run of frames per line.
#include "replay/movie.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Turns movie text into a Movie and back. parseMovie cuts the text into lines, drops what follows
// '#', and hands each line to Parser as a numeric header, a run file's line or a run of input; the
// first error ends the parse. Parser writes straight into the caller's Movie, so a failed parse
// leaves it partly filled. loadMovie reads a file within the size limits before parsing it, and
// formatMovie writes the same format, readable again as long as the values are in the reader's
// ranges.
const int32_t kPadWordBits = 0x3fff;
const int64_t kMaxRunCount = 1000000000;
const int32_t kPadEsc = 0x1000;

std::string lineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Takes 1 to 8 digits after an optional 0x, so the value cannot overflow 32 bits. A bare "0x" is
// refused: the prefix is skipped only when something follows it, so here 'x' fails the digit test.
bool parseHex(const std::string& s, uint32_t& out) {
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) i = 2;
    if (s.size() - i < 1 || s.size() - i > 8) return false;
    uint32_t v = 0;
    for (; i < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        if (!std::isxdigit(c)) return false;
        v = v * 16 + (uint32_t)(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    out = v;
    return true;
}

std::string lower(std::string s) {
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// The headers a movie may carry, with the largest value each takes.
struct HeaderName {
    const char* name;
    // Inclusive. One limit cannot express weapon's gap at 4, so header() tests for that value
    // itself.
    uint64_t max;
    const char* range;
};
const HeaderName kHeaders[] = {
    {"seed", 0xffffffffu, "decimal 0..4294967295"},
    {"pads", 16, "0..16"},
    {"band", 5, "0..5"},
    {"weapon", 7, "0..3 or 5..7"},
    {"level", 99, "0..99"},
};
const int kHeaderCount = sizeof kHeaders / sizeof kHeaders[0];

int headerIndex(const std::string& word) {
    for (int i = 0; i < kHeaderCount; ++i)
        if (word == kHeaders[i].name) return i;
    return -1;
}

// A word of letters that is no hexadecimal number, followed by a value: a header this parser
// does not know, written by a newer recorder.
bool looksLikeHeader(const std::vector<std::string>& w) {
    // "speed 3" is taken for a header because 's' is no hex digit, while "fade esc" is all hex
    // digits and goes on to input().
    if (w.size() < 2 || w[0].size() < 3) return false;
    bool hex = true;
    for (char c : w[0]) {
        if (!std::islower((unsigned char)c)) return false;
        hex = hex && std::isxdigit((unsigned char)c);
    }
    return !hex;
}

// The state of one parse. A non-empty movie.runs is what closes the header part, and the two
// arrays catch a header given twice.
struct Parser {
    Movie& movie;
    bool seen[kHeaderCount] = {};
    bool runSeen[kRunLineCount] = {};

    // A run file's line: its words mean what run_file.cpp says.
    bool runLine(int line, int index, const std::vector<std::string>& w, std::string& error) {
        const std::string name = w[0];
        if (!movie.runs.empty()) {
            error = lineError(line, "header '" + name + "' after the first input line");
            return false;
        }
        if (runSeen[index]) {
            error = lineError(line, "second '" + name + "' header");
            return false;
        }
        runSeen[index] = true;
        std::string words;
        // Rejoins the words with single spaces, so "claim   band  2" reaches parseRunLine as "band
        // 2", the exact form parseClaim compares with.
        for (size_t i = 1; i < w.size(); ++i) words += (i > 1 ? " " : "") + w[i];
        std::string why;
        if (!parseRunLine(index, words, movie.claim, why)) {
            error = lineError(line, why);
            return false;
        }
        return true;
    }

    bool header(int line, int index, const std::vector<std::string>& w, std::string& error) {
        const std::string& name = w[0];
        if (!movie.runs.empty()) {
            error =
                lineError(line, "header '" + printableWord(name) + "' after the first input line");
            return false;
        }
        if (seen[index]) {
            error = lineError(line, "second '" + printableWord(name) + "' header");
            return false;
        }
        seen[index] = true;
        if (w.size() != 2) {
            error = lineError(line, "'" + printableWord(name) + "' takes one number");
            return false;
        }
        uint64_t v = 0;
        const HeaderName& h = kHeaders[index];
        if (!parseDecimal(w[1], h.max, v) || (name == "weapon" && v == 4)) {
            if (name == "pads")
                error = lineError(line, "bad pad count '" + printableWord(w[1]) + "' (0..16)");
            else
                error = lineError(
                    line, "bad " + name + " '" + printableWord(w[1]) + "' (" + h.range + ")");
            return false;
        }
        if (name == "seed") {
            movie.hasSeed = true;
            movie.seed = (uint32_t)v;
        } else if (name == "pads") {
            movie.pads = (int)v;
        } else if (name == "band") {
            movie.band = (int)v;
        } else if (name == "weapon") {
            movie.weapon = (int)v;
        } else {
            movie.level = (int)v;
        }
        return true;
    }

    // Splits at the first '*': bits and keys stand before it, one number after it. "0004 esc*8"
    // gives the body "0004 esc" and the count 8; without a star the count is 1. "4*8 esc" fails
    // for its two words after the star, and "4*8*2" because "8*2" is no decimal.
    bool input(int line, const std::string& text, std::string& error) {
        std::string body = text;
        int64_t count = 1;
        size_t star = text.find('*');
        if (star != std::string::npos) {
            body = text.substr(0, star);
            std::vector<std::string> c = splitWords(text.substr(star + 1));
            uint64_t v = 0;
            if (c.size() != 1 || !parseDecimal(c[0], (uint64_t)kMaxRunCount, v) || v == 0) {
                error = lineError(line, "bad count after '*' (1.." + std::to_string(kMaxRunCount) +
                                            ", at the end of the line)");
                return false;
            }
            count = (int64_t)v;
        }
        std::vector<std::string> w = splitWords(body);
        if (w.empty()) {
            error = lineError(line, "a count needs input bits before it");
            return false;
        }
        uint32_t bits = 0;
        if (!parseHex(w[0], bits)) {
            error = lineError(line,
                              "bad input bits '" + printableWord(w[0]) + "' (hexadecimal PadBits)");
            return false;
        }
        if (bits & ~(uint32_t)kPadWordBits) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%x", bits);
            error =
                lineError(line, std::string("input bits ") + hex + " outside the pad word 0x3fff");
            return false;
        }
        MovieRun run = {(int32_t)bits, 0, count};
        for (size_t i = 1; i < w.size(); ++i) {
            std::string k = lower(w[i]);
            if (k == "esc") {
                run.keys |= MOVIE_KEY_ESC;
                // Escape is kept twice, as a key flag and as a pad bit, so that MovieCursor's
                // key() and bits() both report it.
                run.bits |= kPadEsc;
            } else if (k == "enter") {
                run.keys |= MOVIE_KEY_ENTER;
            } else {
                error = lineError(line, "unknown key '" + printableWord(w[i]) + "' (esc, enter)");
                return false;
            }
        }
        movie.runs.push_back(run);
        // Keeps frames equal to the sum of the counts. Even 64 MiB of 13-byte lines such as
        // "0*1000000000" adds up to about 5.2e15, well inside int64_t.
        movie.frames += count;
        return true;
    }
};

// A line past the limit: the error its first word already shows when it has one (a file that
// is no movie at all), else its length. What comes before it is checked as well.
std::string longLineError(const std::string& text, size_t lineStart, int line) {
    const std::string head = text.substr(lineStart, (size_t)kMaxMovieLineBytes);
    std::vector<std::string> w = splitWords(head.substr(0, head.find('#')));
    Movie probe;
    std::string error;
    // The probe parses the earlier lines plus this line's first word alone, so a mistake further
    // up is reported first. A word from kHeaders is not probed, since "seed" without its number
    // would fail for the wrong reason.
    if (!w.empty() && headerIndex(w[0]) < 0 &&
        !parseMovie(text.substr(0, lineStart) + w[0] + "\n", probe, error))
        return error;
    return lineError(line, "longer than " + std::to_string(kMaxMovieLineBytes) + " bytes");
}

}  // namespace

bool parseMovie(const std::string& text, Movie& movie, std::string& error) {
    movie = Movie();
    Parser p{movie};
    size_t pos = 0;
    int line = 0;
    // The last piece, blank when the text ends in a newline, sets pos to text.size() + 1, which
    // ends the loop. An empty text is thus one blank line and parses as an empty movie.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string s = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so errors give the line's place in
        // the text.
        ++line;
        size_t hash = s.find('#');
        if (hash != std::string::npos) s.resize(hash);
        // Splitting at whitespace also drops the '\r' of CRLF line ends.
        std::vector<std::string> w = splitWords(s);
        if (w.empty()) continue;
        int index = headerIndex(w[0]);
        int runLine = index < 0 ? runLineIndex(w[0]) : -1;
        if (runLine >= 0) {
            if (!p.runLine(line, runLine, w, error)) return false;
            continue;
        }
        // Has to come before input(), which would report the unknown header as bad input bits.
        if (index < 0 && looksLikeHeader(w)) {
            error = lineError(line, "unknown header '" + printableWord(w[0]) +
                                        "' (this replay knows seed, pads, band, weapon, level, "
                                        "version, claim, frames, assist)");
            return false;
        }
        bool ok = index >= 0 ? p.header(line, index, w, error) : p.input(line, s, error);
        if (!ok) return false;
    }
    return true;
}

// The count comes last because the reader takes everything after '*' as the number, and it is left
// out when it is 1. Bits 0x1004 with MOVIE_KEY_ESC and a count of 8 give "0004 esc*8".
int formatMovieRun(const MovieRun& run, char* out, int size) {
    // Escape is written as its key; the reader sets its bit again.
    const bool esc = run.keys & MOVIE_KEY_ESC;
    const unsigned bits = (unsigned)(esc ? run.bits & ~kPadEsc : run.bits);
    const char* keys = esc && (run.keys & MOVIE_KEY_ENTER) ? " esc enter"
                       : esc                               ? " esc"
                       : (run.keys & MOVIE_KEY_ENTER)      ? " enter"
                                                           : "";
    int n = run.count == 1
                ? std::snprintf(out, size, "%04x%s", bits, keys)
                : std::snprintf(out, size, "%04x%s*%lld", bits, keys, (long long)run.count);
    // snprintf returns the length the whole text needs, so n >= size means it was cut.
    return n >= 0 && n < size ? n : -1;
}

// comment must be a single line, because only its start gets the "# ". Band 0 is written, since -1
// stands for not given, while pads 0 is left out, being what a fresh Movie holds anyway.
std::string formatMovie(const Movie& movie, const char* comment) {
    std::string text;
    char line[64];
    if (comment) text += "# " + std::string(comment) + "\n";
    const struct {
        bool given;
        const char* format;
        long long value;
    } headers[] = {
        {movie.hasSeed, "seed %lld\n", (long long)movie.seed},
        {movie.pads > 0, "pads %lld\n", movie.pads},
        {movie.band >= 0, "band %lld\n", movie.band},
        {movie.weapon >= 0, "weapon %lld\n", movie.weapon},
        {movie.level >= 0, "level %lld\n", movie.level},
    };
    for (const auto& h : headers) {
        if (!h.given) continue;
        std::snprintf(line, sizeof line, h.format, h.value);
        text += line;
    }
    formatRunLines(movie.claim, text);
    for (const MovieRun& run : movie.runs) {
        // At most 8 hex digits, " esc enter", '*' and a 20-character count make 39 characters, so
        // a run fits in line.
        if (formatMovieRun(run, line, sizeof line) > 0) text += line;
        text += '\n';
    }
    return text;
}

bool writeMovie(std::FILE* out, const Movie& movie, const char* comment) {
    const std::string text = formatMovie(movie, comment);
    // The flush pushes buffered bytes out now, so a late write error still turns the result false.
    // The stream stays open for the caller.
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

// Checks both limits while reading, so endless input is refused without waiting for its end. When
// it fails before parseMovie is reached, movie keeps its old contents.
bool loadMovie(const char* path, Movie& movie, std::string& error, std::string* warning) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        error = std::string(path) + ": cannot read: " + std::strerror(errno);
        return false;
    }
    // Read whole, up to the limits, whatever the file is: a pipe or a device may never end.
    std::string text;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxMovieBytes)
        text.reserve((size_t)st.st_size);
    std::string why;
    int64_t lineBytes = 0;
    int line = 1;
    size_t lineStart = 0;
    char buf[1 << 16];
    size_t n;
    while (why.empty() && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if ((int64_t)(text.size() + n) > kMaxMovieBytes) {
            why = "longer than " + std::to_string(kMaxMovieBytes >> 20) + " MiB";
            break;
        }
        // lineBytes runs on from one buffer to the next and leaves out the newline: a line of 4096
        // bytes passes, and the 4097th byte is refused.
        for (size_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                lineBytes = 0;
                ++line;
                // This buffer is not yet appended, so text.size() + i is the offset of buf[i] in
                // the whole input.
                lineStart = text.size() + i + 1;
            } else if (++lineBytes > kMaxMovieLineBytes) {
                text.append(buf, i);
                why = longLineError(text, lineStart, line);
                break;
            }
        }
        if (!why.empty()) break;
        // The string never grows past the limit, so reading costs at most that much memory.
        if (text.capacity() < text.size() + n)
            text.reserve(
                std::min(std::max(text.capacity() * 2, text.size() + n), (size_t)kMaxMovieBytes));
        text.append(buf, n);
    }
    bool failed = why.empty() && std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    int readError = errno;
    std::fclose(f);
    if (failed) why = std::string("cannot read: ") + std::strerror(readError);
    if (!why.empty()) {
        error = std::string(path) + ": " + why;
        return false;
    }
    std::string note;
    if (!text.empty() && text.back() != '\n') {
        // A writer stopped mid-line: what the line held cannot be trusted.
        note = lineError(line, "cut short (no end of line), left out");
        // A cut line could still parse: "0004*80" stopped after "0004*8" would hold the input for
        // 8 frames instead of 80. "seed 1\n0004*8" shrinks to its first 7 bytes, and a text with
        // no newline at all to nothing.
        text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    if (!parseMovie(text, movie, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    if (note.empty() && movie.runs.empty()) note = "no input lines";
    if (warning) *warning = note.empty() ? "" : std::string(path) + ": " + note;
    return true;
}
