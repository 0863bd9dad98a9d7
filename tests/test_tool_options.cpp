// test_tool_options.cpp -- the tools' one command-line parser: what it takes, what it refuses
// and how it words a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_options.h"

namespace {

// A tool with one of each kind of option, and the values a parse left.
struct Parsed {
    ToolOptions::Outcome outcome;
    std::string error;
    bool flag = false;
    std::string text;
    // The -1 here and in big lies outside what their options accept, so it shows that an option
    // was not given. For seed the default 0 is also a valid value.
    int small = -1;
    int64_t big = -1;
    uint32_t seed = 0;
    std::vector<int> odd;
    std::vector<std::string> words;
};

// Each option is bound to a field of p, so parse writes its results straight into the struct that
// is returned. The words are taken by value because the program name is put in front of them.
Parsed parseLine(std::vector<std::string> words, bool operands = false) {
    Parsed p;
    ToolOptions options("tool", "usage: tool\n");
    options.flag("--flag|-f", p.flag);
    options.text("--text", p.text, "a file name");
    options.number("--small|--tiny", 2, 5, p.small, "a band is 2..5");
    options.number("--big", 0, 0x7fffffff, p.big, "a count 0..2147483647");
    options.number("--seed", 0, 0xffffffffu, p.seed, "decimal 0..4294967295");
    // The reason is set before the check, so a refusal has its wording whichever half of the
    // condition fails. Values are appended, so a repeated --odd collects them, while a repeated
    // number keeps the last.
    options.value("--odd", [&p](const std::string& value, std::string& why) {
        uint64_t n = 0;
        why = "an odd number";
        if (!parseDecimal(value, 99, n) || n % 2 == 0) return false;
        p.odd.push_back((int)n);
        return true;
    });
    // Without this call a bare word is refused as an unknown option.
    if (operands) options.operands(p.words);
    words.insert(words.begin(), "tool");
    std::vector<const char*> argv;
    // The pointers refer into words, which must not change from here until parse has returned.
    for (const std::string& w : words) argv.push_back(w.c_str());
    p.outcome = options.parse((int)argv.size(), argv.data());
    p.error = options.error();
    return p;
}

TEST(ToolOptions, GoodLinesSetWhatTheyName) {
    // Both ways of giving a value are used, the next word and the = form. 5, 2147483647 and
    // 4294967295 are the top of their ranges, and 07 reads as decimal 7.
    Parsed p = parseLine({"--flag", "--text", "a b.txt", "--small", "5", "--big=2147483647",
                          "--seed", "4294967295", "--odd", "3", "--odd=07"});
    ASSERT_EQ(p.outcome, ToolOptions::kRun) << p.error;
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.text, "a b.txt");
    EXPECT_EQ(p.small, 5);
    EXPECT_EQ(p.big, 2147483647);
    EXPECT_EQ(p.seed, 4294967295u);
    EXPECT_EQ(p.odd, (std::vector<int>{3, 7}));

    // Aliases, a value that looks like an option, the last of a repeated option, --text=.
    p = parseLine({"-f", "--tiny", "2", "--text", "--flag", "--small", "3", "--seed", "0"});
    ASSERT_EQ(p.outcome, ToolOptions::kRun) << p.error;
    EXPECT_TRUE(p.flag);
    // --text takes the next word whatever it looks like; the flag was set by -f.
    EXPECT_EQ(p.text, "--flag");
    // --tiny and --small are two names of one option, so the later 3 replaces the 2.
    EXPECT_EQ(p.small, 3);
    EXPECT_EQ(p.seed, 0u);
    EXPECT_EQ(p.big, -1) << "an option not given keeps its default";

    p = parseLine({"out.cpp", "--flag", "a.txt"}, true);
    ASSERT_EQ(p.outcome, ToolOptions::kRun) << p.error;
    // Operands keep their order even with an option between them.
    EXPECT_EQ(p.words, (std::vector<std::string>{"out.cpp", "a.txt"}));
}

TEST(ToolOptions, HelpWinsOnlyOverAGoodLine) {
    EXPECT_EQ(parseLine({"--help"}).outcome, ToolOptions::kHelp);
    EXPECT_EQ(parseLine({"--small", "3", "-h"}).outcome, ToolOptions::kHelp);
    // The rest of the line is still checked after --help, so the 9 turns a request for help into a
    // refusal.
    Parsed p = parseLine({"--help", "--small", "9"});
    EXPECT_EQ(p.outcome, ToolOptions::kRefused);
    EXPECT_EQ(p.error, "--small '9': a band is 2..5");
    EXPECT_EQ(parseLine({"--help=yes"}).error, "--help takes no value");
}

TEST(ToolOptions, BadLinesAreRefusedWithOneWording) {
    // 101 digits, far beyond 64 bits. The message quotes the first 40 characters, a 1 and 39 twos,
    // followed by three dots.
    const std::string longWord = "1" + std::string(100, '2');
    // The errors are compared whole, so a change of wording shows up here. 18446744073709551617 is
    // 2^64 + 1: arithmetic that wrapped would read it as 1 and accept it as a seed.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        // Decimals: strict digits, within the range, no sign, space, base or trailing junk.
        {{"--small", "6"}, "--small '6': a band is 2..5"},
        {{"--small", "1"}, "--small '1': a band is 2..5"},
        {{"--tiny", "-3"}, "--tiny '-3': a band is 2..5"},
        {{"--small", "+3"}, "--small '+3': a band is 2..5"},
        {{"--small", "3x"}, "--small '3x': a band is 2..5"},
        {{"--small", " 3"}, "--small ' 3': a band is 2..5"},
        {{"--small", "3 "}, "--small '3 ': a band is 2..5"},
        {{"--small", "0x3"}, "--small '0x3': a band is 2..5"},
        {{"--small", ""}, "--small '': a band is 2..5"},
        {{"--small="}, "--small '': a band is 2..5"},
        {{"--big", "2147483648"}, "--big '2147483648': a count 0..2147483647"},
        {{"--seed", "4294967296"}, "--seed '4294967296': decimal 0..4294967295"},
        {{"--seed", "18446744073709551617"},
         "--seed '18446744073709551617': decimal 0..4294967295"},
        {{"--big", longWord}, "--big '" + longWord.substr(0, 40) + "...': a count 0..2147483647"},
        // The option's own check.
        {{"--odd", "4"}, "--odd '4': an odd number"},
        // Values missing, empty or not taken.
        {{"--small"}, "--small needs a value"},
        {{"--text"}, "--text needs a value"},
        {{"--text", ""}, "--text needs a file name"},
        {{"--text="}, "--text needs a file name"},
        {{"--flag=1"}, "--flag takes no value"},
        // Words nobody declared, quoted safely.
        {{"--nope"}, "unknown option '--nope'"},
        {{"--nope=\x1b[2J"}, "unknown option '--nope=\\x1b[2J'"},
        {{"stray"}, "unknown option 'stray'"},
        {{"-"}, "unknown option '-'"},
        {{"--small", "\x1b]0;x\x07"}, "--small '\\x1b]0;x\\x07': a band is 2..5"},
        {{"--small", "3\xff"}, "--small '3\\xff': a band is 2..5"},
    };
    for (const auto& c : cases) {
        Parsed p = parseLine(c.words);
        EXPECT_EQ(p.outcome, ToolOptions::kRefused) << c.error;
        EXPECT_EQ(p.error, c.error);
        // Control and non-ASCII bytes in a word must come out as \x and two hex digits, so that a
        // quoted word cannot send escape sequences to the terminal. As unsigned char, 0xff
        // compares as 255 and not as a negative number.
        for (unsigned char ch : p.error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.error;
    }
    // With operands allowed, a word starting with '-' is still an option.
    EXPECT_EQ(parseLine({"a.txt", "-x"}, true).error, "unknown option '-x'");
}

TEST(ToolOptions, GivenCountsOnlyTakenOptions) {
    bool flag = false;
    int n = 0;
    ToolOptions options("tool", "usage: tool\n");
    options.flag("--flag", flag);
    options.number("--bands|--band", 0, 5, n, "a band is 0..5");
    const char* argv[] = {"tool", "--band", "4"};
    ASSERT_EQ(options.parse(3, argv), ToolOptions::kRun);
    // Either name answers for the option, though the line used --band; --flag was declared but not
    // given.
    EXPECT_TRUE(options.given("--bands"));
    EXPECT_TRUE(options.given("--band"));
    EXPECT_FALSE(options.given("--flag"));
    EXPECT_EQ(n, 4);
}

TEST(ToolOptions, PathsAreTakenFromTheStartingFolder) {
    EXPECT_EQ(absolutePath(""), "");
    EXPECT_EQ(absolutePath("/a/b"), "/a/b");
    std::string made = absolutePath("x/y.txt");
    ASSERT_EQ(made.front(), '/');
    // The front depends on the folder the test runs in, so only the tail is compared: the 7
    // characters of x/y.txt and the slash that joins them.
    EXPECT_EQ(made.substr(made.size() - 8), "/x/y.txt");
}

}  // namespace
