// test_run_files.cpp -- run files: their header lines, and replay --save-run and --verify run on
// the committed clear movies, as they are and tampered with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options.h"
#include "replay/movie.h"
#include "replay/run_file.h"
#include "run_command.h"
#include "test_folder.h"
#include "text_files.h"

namespace {

std::string moviePath(const std::string& name) {
    return std::string(SEVENARMS_TEST_DATA) + "/movies/" + name + ".txt";
}

// Lines come back without their newline. A newline at the very end adds no empty last line, but
// empty lines in between are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline still counts. Its end is the text's size, so the next
        // start lies past the size and the loop stops.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Puts a newline after every line, the last one too, so splitting and joining gives back the same
// text only if that text ended in a newline.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The value of a header line "NAME VALUE" in a run file's text; empty when it has none.
std::string headerValue(const std::string& text, const std::string& name) {
    // The space is part of the comparison, so "claim" does not match a line that starts with
    // "claims". The first match wins, and a header with nothing after its space looks the same as
    // a missing one.
    for (const std::string& l : splitLines(text))
        if (l.compare(0, name.size() + 1, name + " ") == 0) return l.substr(name.size() + 1);
    return "";
}

// A claim that band clears in frames, in this game's version, with no assist.
RunClaim bandClaim(int band, int64_t frames) { return bandRunClaim(band, frames, Assists{}); }

// The arguments are pasted into the command line as they stand, without quoting.
Result replay(const std::string& args, int seconds = 120) {
    return runCommand("./replay " + args, seconds);
}

// Writes the same movie under a band claim and a game claim, reads each text back and compares the
// fields one by one. The claimed frame counts have nothing to do with the movie's few input lines:
// reading checks a claim's form, and only a replay can tell whether it is true.
TEST(RunFile, WrittenRunsReadBackAsTheyWere) {
    Movie movie;
    std::string error;
    ASSERT_TRUE(
        parseMovie("seed 7\nband 3\nweapon 2\n0004*30\n0024 enter\n0000 esc\n", movie, error))
        << error;
    const RunClaim band = bandClaim(3, 2628);
    RunClaim game = band;
    game.kind = ClaimKind::Game;
    // A game claim has no band in its text, and -1 is what reading it back must give.
    game.band = -1;
    // The largest count a run may claim, so this also covers the upper end of the range.
    game.frames = kMaxRunFrames;
    ASSERT_TRUE(parseAssists("assist.speed=80 assist.charge=tap", game.assists));
    for (const RunClaim& claim : {band, game}) {
        const std::string text = formatRunText(movie, claim);
        Movie again;
        RunClaim read;
        ASSERT_TRUE(parseRunText(text, again, read, error)) << text << error;
        EXPECT_EQ(read.version, claim.version);
        EXPECT_EQ(read.kind, claim.kind);
        EXPECT_EQ(read.band, claim.band);
        EXPECT_EQ(read.frames, claim.frames);
        EXPECT_TRUE(read.hasAssists);
        EXPECT_EQ(read.assists.speed, claim.assists.speed);
        EXPECT_EQ(read.assists.charge, claim.assists.charge);
        EXPECT_EQ(again.seed, 7u);
        EXPECT_EQ(again.band, 3);
        EXPECT_EQ(again.weapon, 2);
        EXPECT_EQ(again.frames, movie.frames);
        // Writing the movie a second time catches a difference in what the checks above leave out,
        // such as the input lines themselves.
        EXPECT_EQ(formatRunText(again, read), text) << "written twice, the same text";
    }
    // The search begins with a newline and spans three lines, so the headers must start a line and
    // follow each other in this order.
    EXPECT_NE(formatRunText(movie, game)
                  .find("\nclaim game\nframes 2147483647\n"
                        "assist assist.speed=80 assist.charge=tap\n"),
              std::string::npos);
    // A plain movie writes and reads without any of the lines.
    const std::string plain = formatMovie(movie, nullptr);
    // With a null claim the writer leaves the claim's lines out, and the text is exactly what was
    // parsed at the top.
    EXPECT_EQ(plain, "seed 7\nband 3\nweapon 2\n0004*30\n0024 enter\n0000 esc\n");
}

// Each text has one fault, and the message must name the line it is on, counted from 1. The frames
// cases sit just outside the range: 0 is one too low and 2147483648 one too high.
TEST(RunFile, BadLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"version 0.1.0\nclaim band 5\n", "line 2: bad claim 'band 5' (band 0..4 or game)"},
        {"claim band\n", "line 1: bad claim 'band'"},
        {"claim stage 2\n", "line 1: bad claim 'stage 2'"},
        {"claim game 2\n", "line 1: bad claim 'game 2'"},
        {"claim\n", "line 1: bad claim ''"},
        {"frames 0\n", "line 1: bad frames '0' (1..2147483647)"},
        {"frames -3\n", "line 1: bad frames '-3'"},
        {"frames 2147483648\n", "line 1: bad frames '2147483648'"},
        {"frames 12 frames\n", "line 1: bad frames '12 frames'"},
        {"version\n", "line 1: bad version ''"},
        {"version 0.1.0 beta\n", "line 1: bad version '0.1.0 beta'"},
        {"version \x01\n", "line 1: bad version '\\x01'"},
        {"assist speed=80\n", "line 1: bad assist 'speed=80'"},
        {"assist assist.speed=85\n", "line 1: bad assist 'assist.speed=85'"},
        {"assist\n", "line 1: bad assist ''"},
        {"claim game\nclaim band 1\n", "line 2: second 'claim' header"},
        {"frames 1\n0004\nversion 0.1.0\n", "line 3: header 'version' after the first input line"},
        {"scores 12\n", "line 1: unknown header 'scores'"},
    };
    for (const auto& c : cases) {
        Movie m;
        RunClaim claim;
        std::string error;
        EXPECT_FALSE(parseRunText(c.text, m, claim, error)) << c.text;
        // Only the start of the message is compared, so an expected text may stop before the hint
        // in brackets that follows the quoted value.
        EXPECT_EQ(error.compare(0, std::string(c.error).size(), c.error), 0)
            << c.text << ": " << error;
    }
}

// Takes one required part away at a time and expects the message to name what is gone.
TEST(RunFile, AMovieIsARunOnlyWithAllFourLinesAndWhole) {
    // The last case cuts three characters off this text, so "0004*9" and its newline become
    // "0004". That is a well-formed input line in itself, and only the missing newline shows that
    // the file was cut.
    const std::string whole = "version 0.1.0\nclaim band 0\nframes 9\nassist none\n0004*9\n";
    const struct {
        std::string text;
        const char* error;  // null: a run
    } cases[] = {
        {whole, nullptr},
        {"seed 1\n0004*9\n", "no 'version' line"},
        {"version 0.1.0\nframes 9\nassist none\n0004*9\n", "no 'claim' line"},
        {"version 0.1.0\nclaim game\nassist none\n0004*9\n", "no 'frames' line"},
        {"version 0.1.0\nclaim game\nframes 9\n0004*9\n", "no 'assist' line"},
        {"version 0.1.0\nclaim band 0\nframes 9\nassist none\n", "no input lines"},
        {whole.substr(0, whole.size() - 3), "cut short"},
    };
    for (const auto& c : cases) {
        Movie m;
        RunClaim claim;
        std::string error;
        EXPECT_EQ(parseRunText(c.text, m, claim, error), c.error == nullptr) << c.text;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
    // The movie reader takes the lines too, and a plain movie reads as it always did.
    Movie m;
    std::string error;
    ASSERT_TRUE(parseMovie(whole, m, error)) << error;
    EXPECT_EQ(m.claim.kind, ClaimKind::Band);
    EXPECT_EQ(m.frames, 9);
    // The same Movie is parsed into again, so these checks also show that the claim from the text
    // before does not linger.
    ASSERT_TRUE(parseMovie("seed 1\n0004*9\n", m, error)) << error;
    EXPECT_EQ(m.claim.kind, ClaimKind::None);
    EXPECT_FALSE(m.claim.hasAssists);
    EXPECT_TRUE(m.claim.version.empty());
}

// Starts with an older file at the path, so the write has to replace it and not add to it or
// refuse.
TEST(RunFile, WriteRunFileReplacesTheFileWhole) {
    TestFolder folder("runs");
    Movie movie;
    std::string error;
    ASSERT_TRUE(parseMovie("seed 3\n0004*20\n", movie, error));
    const RunClaim claim = bandClaim(1, 20);
    const std::string path = folder / "best.run";
    writeText(path, "an older run\n");
    ASSERT_TRUE(writeRunFile(path.c_str(), movie, claim));
    EXPECT_EQ(readText(path), formatRunText(movie, claim));
    Movie read;
    RunClaim back;
    ASSERT_TRUE(readRunFile(path.c_str(), read, back, error)) << error;
    EXPECT_EQ(back.frames, 20);
    int files = 0;
    // Counts what is in the folder. The run file must be the only entry, so the folder has to
    // start out empty.
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) files += !!e.exists();
    EXPECT_EQ(files, 1) << "no temporary file is left beside it";
    // A cut file names itself and its line.
    writeText(path, readText(path).substr(0, readText(path).size() - 2));
    // Two characters are gone, the newline and the last digit: "0004*20" now reads "0004*2", a
    // shorter hold that would pass for valid input if the missing newline were not noticed.
    EXPECT_FALSE(readRunFile(path.c_str(), read, back, error));
    EXPECT_NE(error.find(path + ": line "), std::string::npos) << error;
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

// A run file already fixes the movie, seed, start and length, so --verify refuses options that
// would set them again, while --trace may go with it. Only the words are parsed here, and the
// files they name are never created by the test.
TEST(RunFile, ReplayRefusesOptionsARunAlreadySays) {
    const struct {
        std::vector<const char*> args;
        const char* error;  // null: accepted
    } cases[] = {
        {{"--verify", "r.run"}, nullptr},
        {{"--verify", "r.run", "--trace", "t.jsonl"}, nullptr},
        {{"--movie", "m.txt", "--save-run", "r.run"}, nullptr},
        {{"--movie", "m.txt", "--band", "2", "--save-run", "r.run"}, nullptr},
        {{"--verify", "r.run", "--movie", "m.txt"}, "--movie cannot go with it"},
        {{"--verify", "r.run", "--frames", "10"}, "--frames cannot go with it"},
        {{"--verify", "r.run", "--seed", "3"}, "--seed cannot go with it"},
        {{"--verify", "r.run", "--band", "1"}, "--band cannot go with it"},
        {{"--verify", "r.run", "--save-run", "s.run"}, "--save-run cannot go with it"},
        {{"--save-run", "r.run", "--frames", "10"}, "give --movie, not --frames"},
        {{"--movie", "m.txt", "--frames", "10", "--save-run", "r.run"}, "not --frames"},
        {{"--verify"}, "--verify"},
    };
    for (const auto& c : cases) {
        // The program's own name takes the first place, as it does in main.
        std::vector<const char*> argv = {"replay"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ReplayOptions o;
        std::string error;
        const bool ok = parseReplayArgs((int)argv.size(), argv.data(), o, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.args.size() << " words: " << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// A committed movie that clears something, and the claim its run file must make.
struct ClearMovie {
    // Names the file for moviePath and also the test case, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // The value of the run file's claim line, word for word: "band 0" or "game".
    const char* claim;
};

// Googletest finds this by argument lookup, so it must stay in the same namespace as ClearMovie.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const ClearMovie& m, std::ostream* os) { *os << m.name; }

// Has no state of its own; the movies come from the suite's instantiation below.
class EveryClearMovie : public ::testing::TestWithParam<ClearMovie> {};

// Saved as a run file, each verifies: the same movie with its claim, stopping at the claim.
TEST_P(EveryClearMovie, SavedAsARunItVerifies) {
    const ClearMovie& c = GetParam();
    TestFolder folder("run");
    const std::string run = folder / "movie.run";
    Result saved = replay("--movie " + moviePath(c.name) + " --save-run " + run);
    ASSERT_EQ(saved.status, 0) << saved.output;
    const std::string text = readText(run);
    EXPECT_EQ(headerValue(text, "claim"), c.claim) << text.substr(0, 200);
    EXPECT_EQ(headerValue(text, "version"), kGameVersion);
    EXPECT_EQ(headerValue(text, "assist"), "none");
    // Kept as text, because it is later looked for in the output of --verify.
    const std::string frames = headerValue(text, "frames");
    ASSERT_FALSE(frames.empty());

    // The movie's input, seed and start are the run's, unchanged.
    Movie movie, asRun;
    RunClaim claim;
    std::string error;
    ASSERT_TRUE(loadMovie(moviePath(c.name).c_str(), movie, error)) << error;
    ASSERT_TRUE(readRunFile(run.c_str(), asRun, claim, error)) << error;
    // The claim is dropped from the run's movie, so the two texts can differ only in what the
    // movie itself says.
    asRun.claim = RunClaim();
    EXPECT_EQ(formatMovie(asRun, nullptr), formatMovie(movie, nullptr));

    const std::string trace = folder / "verify.jsonl";
    Result verified = replay("--verify " + run + " --trace " + trace);
    EXPECT_EQ(verified.status, 0) << verified.output;
    const std::string what = claim.kind == ClaimKind::Game
                                 ? "the whole game in "
                                 : "band " + std::to_string(claim.band) + " cleared in ";
    // 10 is the length of "verified: ", so the comparison covers that word and the start of the
    // summary.
    EXPECT_EQ(verified.output.compare(0, 10 + what.size(), "verified: " + what), 0)
        << verified.output;
    EXPECT_NE(verified.output.find(" (" + frames + " frames), assist none\n"), std::string::npos)
        << verified.output;
    EXPECT_EQ(lineCount(verified.output), 1) << verified.output;
    // Saving must report the same summary as verifying, down to the newline, with only the words
    // in front of it differing.
    EXPECT_EQ(saved.output, "saved " + run + ": " + verified.output.substr(10));
    // A band run starts in its band: its trace ends with the body its clear began in.
    if (claim.kind == ClaimKind::Band) {
        // The trace has one line per replayed frame, so a claim of 2628 frames must leave 2628
        // lines. More would mean that the replay ran on past the clear.
        EXPECT_EQ(lineCount(readText(trace)), claim.frames) << "the replay stops at the claim";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RunFiles, EveryClearMovie,
    ::testing::Values(ClearMovie{"clear_band0", "band 0"}, ClearMovie{"clear_band1", "band 1"},
                      ClearMovie{"clear_band2", "band 2"}, ClearMovie{"clear_band3", "band 3"},
                      ClearMovie{"clear_band4", "band 4"}, ClearMovie{"whole_game", "game"}),
    [](const ::testing::TestParamInfo<ClearMovie>& info) { return std::string(info.param.name); });

// The index of the first input line of a run file's lines: the writer ends the header with
// the assist line.
size_t firstInputLine(const std::vector<std::string>& lines) {
    // If there is no assist line, the result is one more than the number of lines, which the
    // caller's size check then refuses.
    size_t i = 0;
    while (i < lines.size() && lines[i].compare(0, 7, "assist ") != 0) ++i;
    return i + 1;
}

// Changes the first occurrence only. Text without a match comes back unchanged, so a tampered copy
// that was not really altered would verify and fail its case.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

// Saves one good run, makes the altered texts from it in memory, then writes each to the same file
// and verifies it.
TEST(RunFiles, TamperedCopiesAreRefused) {
    TestFolder folder("tampered");
    const std::string run = folder / "band0.run";
    Result saved = replay("--movie " + moviePath("clear_band0") + " --save-run " + run);
    ASSERT_EQ(saved.status, 0) << saved.output;
    const std::string text = readText(run);
    const std::string frames = headerValue(text, "frames");
    const std::vector<std::string> lines = splitLines(text);
    const size_t first = firstInputLine(lines);
    // Leaves enough input lines for the edit below, and for half of the file to reach past the
    // header.
    ASSERT_LT(first + 20, lines.size());

    // One run of input early in the band stands still instead.
    std::vector<std::string> changedInput = lines;
    // Lines that already begin with 0000 are passed over, since rewriting one of them would change
    // nothing.
    size_t moving = first + 2;
    while (moving < lines.size() && lines[moving].compare(0, 4, "0000") == 0) ++moving;
    ASSERT_LT(moving, lines.size());
    // Only the part before the first space or star is replaced, so the line lasts as long as
    // before: "0004*30" becomes "0000*30". A line with neither is replaced whole.
    changedInput[moving] =
        "0000" + lines[moving].substr(lines[moving].find_first_of(" *") == std::string::npos
                                          ? lines[moving].size()
                                          : lines[moving].find_first_of(" *"));
    const std::vector<std::string> half(lines.begin(), lines.begin() + (long)(lines.size() / 2));
    const std::string halfText = joinLines(half);
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape.
    const char junk[] =
        "\x7f"
        "ELF\x02\x01\x01\n\x00\x00garbage\xff\n";
    const struct {
        const char* what;
        std::string text;
        // 1 means the file was read as a run but its claim did not hold; 2 means it could not be
        // read as one. That is why a cut at a line's end gives 1 and a cut inside a line gives 2.
        int status;
        const char* says;
    } cases[] = {
        {"an input line changed", joinLines(changedInput), 1, "not verified: claimed band 0"},
        {"frames changed",
         replaced(text, "frames " + frames, "frames " + std::to_string(std::stoll(frames) + 1)), 1,
         "; replayed band 0 cleared in"},
        {"claim changed", replaced(text, "claim band 0", "claim band 1"), 1,
         "; replayed no clear of band 1 (last: band 0 cleared in"},
        {"claim game for a band", replaced(text, "claim band 0", "claim game"), 1,
         "; replayed no whole game from the title"},
        {"cut at a line's end", halfText, 1, "(nothing cleared in"},
        {"cut inside a line", halfText + lines[half.size()].substr(0, 3), 2, "cut short"},
        {"another version", replaced(text, std::string("version ") + kGameVersion, "version 0.0.1"),
         1, "was made by version 0.0.1, this is version"},
        {"junk", std::string(junk, sizeof junk - 1), 2, "replay: "},
        {"an empty file", "", 2, "no input lines"},
    };
    for (const auto& c : cases) {
        const std::string path = folder / "copy.run";
        writeText(path, c.text);
        Result r = replay("--verify " + path);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
        EXPECT_EQ(lineCount(r.output), 1) << c.what << ": " << r.output;
    }
}

TEST(RunFiles, AnAssistedRunVerifiesUnderItsAssists) {
    TestFolder folder("assisted");
    const std::string movie = folder / "assisted.txt";
    // The assist line goes in right after the band header, ahead of the input, where headers are
    // still accepted.
    writeText(movie, replaced(readText(moviePath("clear_band0")), "band 0\n",
                              "band 0\nassist assist.skip_sequences=1\n"));
    const std::string run = folder / "assisted.run";
    // Names relative to where replay was started, though the game works from its asset folder.
    auto inFolder = [&folder](const std::string& args) {
        // The shell enters the folder first, so the game's own path must be absolute, and the
        // arguments must not contain a single quote.
        return runCommand(
            "sh -c 'cd " + folder.path + " && " + SEVENARMS_GAME_DIR + "/replay " + args + "'",
            120);
    };
    Result saved = inFolder("--movie assisted.txt --save-run assisted.run");
    ASSERT_EQ(saved.status, 0) << saved.output;
    // Read through the full path, which shows that the run was saved in the folder where replay
    // was started.
    EXPECT_EQ(headerValue(readText(run), "assist"), "assist.skip_sequences=1");
    Result verified = inFolder("--verify assisted.run");
    EXPECT_EQ(verified.status, 0) << verified.output;
    EXPECT_NE(verified.output.find(", assist assist.skip_sequences=1\n"), std::string::npos)
        << verified.output;
}

// The movie is readable and plays, but with no clear there is nothing to claim, so replay ends
// with status 1 and a message instead of a file.
TEST(RunFiles, AMovieThatClearsNothingSavesNoRun) {
    TestFolder folder("nothing");
    const std::string run = folder / "walk.run";
    Result r = replay("--movie " + moviePath("walk_band1") + " --band 1 --save-run " + run);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cleared no band: no run to save"), std::string::npos) << r.output;
    EXPECT_TRUE(readText(run).empty()) << "no file is written";
}

}  // namespace
