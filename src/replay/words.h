// words.h -- strict decimals and words quoted safely into messages, shared by the movie format
// and the tools' command lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Unsigned decimal with no sign or spaces; false on anything else or above max.
bool parseDecimal(const std::string& s, uint64_t max, uint64_t& out);
// A word of input as it may be shown in a message: control and non-ASCII bytes as \xNN, and
// cut after kShownWordLength characters with "..." so that a huge word stays one short line.
const size_t kShownWordLength = 40;
std::string printableWord(const std::string& word);
