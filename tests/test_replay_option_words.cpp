// test_replay_option_words.cpp -- every option of the replay runner that refuses a value quotes
// it the same way: control and non-ASCII bytes as \xNN, cut after 40 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/movie.h"
#include "options.h"

namespace {

// Each case hands one option a bad value and checks the parser's message: the value's quoted form
// is in it, no raw byte is, and the whole message stays below 120 characters.
TEST(ReplayOptionWords, RefusedValuesAreQuotedPrintableAndCut) {
    const std::string escape = "\x1b]0;owned\x07\x1b[2J";
    const std::string shownEscape = "\\x1b]0;owned\\x07\\x1b[2J";
    // 201 characters go in; the 9 and 39 of the x's make up the 40 that are kept, and the dots
    // mark the cut.
    const std::string longWord = "9" + std::string(200, 'x');
    const std::string shownLong = "9" + std::string(39, 'x') + "...";
    const struct {
        const char* option;
        std::string value, shown;
    } cases[] = {
        {"--level", escape, shownEscape},  {"--weapon", escape, shownEscape},
        {"--band", escape, shownEscape},   {"--level", longWord, shownLong},
        {"--weapon", longWord, shownLong}, {"--level", "1\xff", "1\\xff"},
        {"--weapon", "\t4", "\\x094"},     {"--seed", escape, shownEscape},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"replay", "--frames", "1", c.option, c.value.c_str()};
        ReplayOptions o;
        std::string error;
        ASSERT_FALSE(parseReplayArgs((int)argv.size(), argv.data(), o, error)) << c.option;
        // The quotes are part of the search, so text left over at either end of the value fails
        // too.
        EXPECT_NE(error.find("'" + c.shown + "'"), std::string::npos) << error;
        // Unsigned, so that a byte such as 0xff is reported as 255 and not as -1.
        for (unsigned char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.option << ": raw byte " << (int)ch;
        EXPECT_LT(error.size(), 120u) << error;
    }
}

}  // namespace
