// text_lines.h -- the player's text files ("name = value" a line, '#' comments) read a line at a
// time: the one line reader the settings, saves and records share. Standalone, so that each
// file's fuzz target takes it alone.
#pragma once

#include <cstddef>
#include <cstring>

inline bool textBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Bytes none of the game's text files hold: control bytes but tab, CR and LF; DEL too when asked.
inline bool hasControlBytes(const char* text, size_t length, bool del = false) {
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)text[i];
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || (del && c == 0x7f)) return true;
    }
    return false;
}

struct TextSpan {
    const char* at = "";
    int length = 0;
    bool is(const char* word) const {
        return (int)std::strlen(word) == length && !std::strncmp(at, word, (size_t)length);
    }
};

struct TextLine {
    TextSpan raw;    // from the line's first byte, blanks cut off its end
    TextSpan text;   // blanks cut off both ends; never empty
    bool comment;    // text begins with '#'
    bool hasEquals;  // name and value are set: around the first '=', each trimmed
    TextSpan name, value;
};

// The next line from `at` that is not blank, moving `at` past it; false at the end of the text.
inline bool nextTextLine(const char* text, size_t length, size_t& at, TextLine& out) {
    while (at < length) {
        size_t stop = at;
        while (stop < length && text[stop] != '\n') ++stop;
        const char* line = text + at;
        int n = (int)(stop - at);
        at = stop + 1;
        while (n > 0 && textBlank(line[n - 1])) --n;
        int b = 0;
        while (b < n && textBlank(line[b])) ++b;
        if (b == n) continue;
        out = TextLine();
        out.raw = {line, n};
        out.text = {line + b, n - b};
        out.comment = line[b] == '#';
        const char* eq = (const char*)std::memchr(line + b, '=', (size_t)(n - b));
        out.hasEquals = eq != nullptr;
        if (eq) {
            int nameEnd = (int)(eq - line);
            while (nameEnd > b && textBlank(line[nameEnd - 1])) --nameEnd;
            int v = (int)(eq - line) + 1;
            while (v < n && textBlank(line[v])) ++v;
            out.name = {line + b, nameEnd - b};
            out.value = {line + v, n - v};
        }
        return true;
    }
    return false;
}
