// words.cpp -- strict decimals and printable words for messages.
#include "replay/words.h"

#include <cstdio>

bool parseDecimal(const std::string& s, uint64_t max, uint64_t& out) {
    // 19 digits always fit in 64 bits, so the sum below cannot wrap.
    if (s.empty() || s.size() > 19) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (uint64_t)(c - '0');
    }
    if (v > max) return false;
    out = v;
    return true;
}

std::string printableWord(const std::string& word) {
    std::string out;
    size_t shown = 0;
    for (unsigned char c : word) {
        if (shown == kShownWordLength) return out + "...";
        if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += (char)c;
        }
        ++shown;
    }
    return out;
}
