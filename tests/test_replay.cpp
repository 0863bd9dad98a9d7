// test_replay.cpp -- the replay runner: movie parsing, command line, whole runs of the executable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_stats.h"
#include "replay/movie.h"
#include "options.h"
#include "test_folder.h"

namespace {

// The last part of a folder name ending in a slash.
std::string folderName(const std::string& dir) {
    // Needs a name that ends in a slash: "/tmp/abc/" loses the slash and gives "abc". With no
    // other slash, rfind gives npos, npos + 1 wraps to 0, and the whole name is returned.
    std::string d = dir.substr(0, dir.size() - 1);
    return d.substr(d.rfind('/') + 1);
}

// One expected run of equal frames: input bits, MOVIE_KEY_ flags and how many frames it lasts.
struct RunCase {
    int32_t bits;
    uint8_t keys;
    int64_t count;
};

// A line without a count lasts one frame, and comments, blank lines, a carriage return and a
// missing last newline are all accepted. The word esc sets bit 0x1000 besides its key flag, so
// "0001 esc" gives 0x1001.
TEST(ReplayMovie, GoodLinesBecomeRuns) {
    const struct {
        const char* text;
        std::vector<RunCase> runs;
    } cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"0004*60\n", {{0x4, 0, 60}}},
        {"0020\n", {{0x20, 0, 1}}},
        {"0000 enter*2", {{0, MOVIE_KEY_ENTER, 2}}},
        {"0001 esc\n", {{0x1001, MOVIE_KEY_ESC, 1}}},
        {"0x3FFF ENTER Esc * 7   # spaced count\r\n",
         {{0x3fff, MOVIE_KEY_ESC | MOVIE_KEY_ENTER, 7}}},
        {"4\n0010*3#comment\n0*1000000000\n", {{4, 0, 1}, {0x10, 0, 3}, {0, 0, 1000000000}}},
    };
    for (const auto& c : cases) {
        Movie m;
        std::string error;
        ASSERT_TRUE(parseMovie(c.text, m, error)) << c.text << ": " << error;
        // Fatal, because the loop below indexes m.runs by the expected size.
        ASSERT_EQ(m.runs.size(), c.runs.size()) << c.text;
        int64_t total = 0;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(m.runs[i].bits, c.runs[i].bits) << c.text;
            EXPECT_EQ(m.runs[i].keys, c.runs[i].keys) << c.text;
            EXPECT_EQ(m.runs[i].count, c.runs[i].count) << c.text;
            total += c.runs[i].count;
        }
        // The movie's length is the sum of its counts, so the last case has 1 + 3 + 1000000000 =
        // 1000000004 frames.
        EXPECT_EQ(m.frames, total) << c.text;
        EXPECT_FALSE(m.hasSeed);
        EXPECT_EQ(m.pads, 0);
    }
}

// 4294967295 is the largest 32-bit seed; the next number up is refused in the bad lines below. A
// comment may stand before the headers.
TEST(ReplayMovie, HeadersSetSeedAndPads) {
    Movie m;
    std::string error;
    ASSERT_TRUE(parseMovie("# recorded\nseed 4294967295\npads 2\n0004*3\n", m, error)) << error;
    EXPECT_TRUE(m.hasSeed);
    EXPECT_EQ(m.seed, 4294967295u);
    EXPECT_EQ(m.pads, 2);
    EXPECT_EQ(m.frames, 3);
}

TEST(ReplayMovie, BadLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0000\nzz\n", "line 2: bad input bits 'zz'"},
        {"0000\n\n# c\n4000\n", "line 4: input bits 0x4000 outside"},
        {"123456789\n", "line 1: bad input bits"},
        {"0004*0\n", "line 1: bad count"},
        {"0004*\n", "line 1: bad count"},
        {"0004*3*4\n", "line 1: bad count"},
        {"0004*-3\n", "line 1: bad count"},
        {"0004*1000000001\n", "line 1: bad count"},
        {"*5\n", "line 1: a count needs input bits"},
        {"0004 space\n", "line 1: unknown key 'space'"},
        {"0000\nseed 3\n", "line 2: header 'seed' after the first input line"},
        {"seed 1\nseed 2\n", "line 2: second 'seed' header"},
        {"seed\n", "line 1: 'seed' takes one number"},
        {"seed -1\n", "line 1: bad seed"},
        {"seed 4294967296\n", "line 1: bad seed"},
        {"pads 17\n", "line 1: bad pad count"},
    };
    for (const auto& c : cases) {
        Movie m;
        std::string error;
        EXPECT_FALSE(parseMovie(c.text, m, error)) << c.text;
        // rfind from position 0 matches only at the start, so a message may go on after the
        // expected text but must begin with it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

// bits() and key() look at the current frame and don't move; only advance() does. The movie has 2
// + 1 + 1 = 4 frames, so the last two rows read past its end and expect no input.
TEST(ReplayMovie, CursorGivesEachFrameItsRunThenZero) {
    Movie m;
    std::string error;
    ASSERT_TRUE(parseMovie("0004*2\n0000 enter\n0001 esc\n", m, error)) << error;
    MovieCursor cur;
    cur.start(&m);
    const struct {
        int32_t bits;
        bool enter, esc;
    } frames[] = {{4, false, false},     {4, false, false}, {0, true, false},
                  {0x1001, false, true}, {0, false, false}, {0, false, false}};
    for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        EXPECT_EQ(cur.bits(), frames[i].bits) << "frame " << i;
        EXPECT_EQ(cur.key(MOVIE_KEY_ENTER), frames[i].enter) << "frame " << i;
        EXPECT_EQ(cur.key(MOVIE_KEY_ESC), frames[i].esc) << "frame " << i;
        cur.advance();
    }
}

// A value may follow its option as the next word or after an equals sign, as --band=3 does. Shots
// keep the order they were given in, frame 5 before frame 0, and aren't sorted.
TEST(ReplayOptions, CommandLine) {
    const char* good[] = {
        "replay",  "--movie", "m.txt",   "--band=3", "--frames",        "120",
        "--seed",  "9",       "--trace", "t.jsonl",  "--trace-enemies", "--shot",
        "5:a.png", "--shot",  "0:b.png", "--stats",  "s.json",          "--realtime",
        "--peak-every", "600"};
    ReplayOptions o;
    std::string error;
    ASSERT_TRUE(parseReplayArgs(sizeof good / sizeof good[0], good, o, error)) << error;
    EXPECT_EQ(o.movie, "m.txt");
    EXPECT_EQ(o.band, 3);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_TRUE(o.traceEnemies);
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].frame, 5);
    EXPECT_EQ(o.shots[0].path, "a.png");
    EXPECT_EQ(o.shots[1].frame, 0);
    EXPECT_EQ(o.stats, "s.json");
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.peakEvery, 600);

    const std::vector<std::vector<const char*>> bad = {
        {"replay", "--frames", "10", "--bogus"},
        {"replay", "--frames", "10", "--band", "6"},
        {"replay", "--frames", "10", "--band", "-1"},
        {"replay", "--frames", "ten"},
        {"replay", "--frames"},
        {"replay", "--frames", "10", "--shot", "5"},
        {"replay", "--frames", "10", "--shot", "x:a.png"},
        {"replay", "--frames", "10", "--seed", "4294967296"},
        {"replay", "--frames", "10", "--realtime=1"},
        {"replay", "--frames", "10", "--peak-every", "0"},
        {"replay"},
        {"replay", "--band", "2"},
    };
    // The last two cases have neither a movie nor --frames, so nothing says when the run would
    // end; --band alone isn't enough.
    for (const auto& args : bad) {
        std::string line;
        for (const char* a : args) line += std::string(a) + " ";
        EXPECT_FALSE(parseReplayArgs((int)args.size(), args.data(), o, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

// Control bytes and bytes above ASCII are shown as \x and two hex digits, so a movie can't send
// escape sequences to the terminal. Forty plain characters are shown whole; a forty-first turns
// the rest into three dots. The word with a zero byte needs its explicit length, or it would end
// at that byte.
TEST(ReplayMovie, WordsInMessagesAreEscapedAndCut) {
    const struct {
        std::string word;
        std::string shown;
    } cases[] = {
        {"jump", "jump"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {std::string(40, 'w'), std::string(40, 'w')},
        {std::string(41, 'w'), std::string(40, 'w') + "..."},
        {std::string(10 << 20, 'w'), std::string(40, 'w') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(printableWord(c.word), c.shown);

    Movie m;
    std::string error;
    EXPECT_FALSE(
        parseMovie("0000\n0004 \x1b]0;title\x07" + std::string(1 << 20, 'k') + "\n", m, error));
    EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
    // The cast keeps a byte above 0x7f from turning negative where char is signed, which would
    // fail the comparison for the wrong reason.
    for (char c : error) EXPECT_GE((unsigned char)c, 0x20u) << error;
    EXPECT_EQ(error.rfind("line 2: unknown key '\\x1b]0;title\\x07kkk", 0), 0u) << error;
}

// Nearest rank picks a value that is in the data and doesn't interpolate: of 1 to 100 the median
// is the 50th, 50.0 and not 50.5, and p99 is the 99th. The values go in from high to low, so
// spreadOf can't count on sorted input. No values give 0.
TEST(ReplayStats, NearestRankSpread) {
    std::vector<float> v;
    for (int i = 100; i >= 1; --i) v.push_back((float)i);
    Spread s = spreadOf(v);
    EXPECT_EQ(s.median, 50.0);
    EXPECT_EQ(s.p99, 99.0);
    EXPECT_EQ(s.max, 100.0);
    Spread none = spreadOf({});
    EXPECT_EQ(none.max, 0.0);
}

// Whole runs of the executable, which sits in the folder the tests run from.
class ReplayRun : public ::testing::Test {
protected:
    // Has to stay above `dir`, which is initialised from it: members are set up in the order they
    // are declared.
    TestFolder folder{"replay"};
    const std::string dir = folder.path;

    // The commands start ./replay from the working folder. A fatal failure here skips the test
    // body, so a wrong folder gives one clear message instead of a row of odd statuses.
    void SetUp() override {
        struct stat st;
        ASSERT_EQ(stat("replay", &st), 0) << "replay is not in the working folder";
    }

    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // test starts the runner. `dir` already ends in a slash.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + name;
        std::ofstream(path) << text;
        return path;
    }

    // Gives the exit status with all output thrown away, or -1 when the command didn't exit
    // normally. In these tests 0 is a good run, 1 an output that failed and 2 input that was
    // refused.
    static int run(const std::string& args) {
        std::string cmd = "./replay " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Status and everything the runner printed.
    static int runCapturing(const std::string& args, std::string& output) {
        // Standard error joins standard output in the pipe. The pipe is read to its end before
        // pclose, since a runner with much to print would otherwise block on a full pipe while
        // pclose waits for it.
        std::FILE* p = popen(("./replay " + args + " 2>&1").c_str(), "r");
        if (!p) return -1;
        output.clear();
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static bool exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    // Binary mode keeps a PNG's bytes as they are. A file that can't be opened gives an empty
    // string, so callers check sizes or contents.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // A newline at the end of the text adds no empty last entry, so the size is the number of
    // trace lines.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        std::string l;
        while (std::getline(in, l)) out.push_back(l);
        return out;
    }
};

// Skip the title's introduction, start, choose NO in the tutorial prompt, then play a little.
const char* kThroughTheScenes =
    "seed 77\n"
    "0000*2\n"
    "0010        # skip the introduction\n"
    "0000\n"
    "0020        # start\n"
    "0000*3\n"
    "0001        # down to NO\n"
    "0000\n"
    "0000 enter  # confirm\n"
    "0004*10\n"
    "0024*5\n";
// The sum of the counts above: 2+1+1+1 for the title, 3+1+1+1 for the prompt and 10+5 in the game.
// Change it together with the movie.
const int kThroughTheScenesFrames = 26;

TEST_F(ReplayRun, SameMovieGivesTheSameTrace) {
    std::string movie = write("scenes.txt", kThroughTheScenes);
    ASSERT_EQ(run("--movie " + movie + " --trace " + dir + "a.jsonl"), 0);
    // The second run also gets --seed 5, yet the traces must be equal: the option doesn't change a
    // run whose movie brings its own seed 77.
    ASSERT_EQ(run("--movie " + movie + " --trace " + dir + "b.jsonl --seed 5"), 0);
    std::string a = read(dir + "a.jsonl"), b = read(dir + "b.jsonl");
    EXPECT_EQ(a, b);
    std::vector<std::string> l = lines(a);
    ASSERT_EQ((int)l.size(), kThroughTheScenesFrames);
    EXPECT_EQ(l[0].rfind("{\"f\":0,\"scene\":\"title\",\"snd\":[", 0), 0u) << l[0];
    // f never falls and rises by at most one (it stays when a body ends its scene).
    int prev = 0;
    for (const std::string& line : l) {
        ASSERT_EQ(line.back(), '}');
        // Skips the five characters {"f": to reach the number; atoi stops at the comma after it.
        int f = std::atoi(line.c_str() + 5);
        EXPECT_TRUE(f == prev || f == prev + 1) << line;
        prev = f;
    }
}

// The Wheel's shot and the pick-up sound only when their last play has ended: on the virtual
// clock that is counted in frames, so runs at different speeds hear the same. Up to the end of the
// Wheel's fight in band 3: three pick-ups and the Wheel's shots.
TEST_F(ReplayRun, SoundsThatWaitForTheirLastPlayStartAlikeInEveryRun) {
    const std::string movie = std::string(SEVENARMS_TEST_DATA) + "/movies/clear_band3.txt";
    ASSERT_EQ(run("--movie " + movie + " --frames 2300 --trace " + dir + "a.jsonl"), 0);
    ASSERT_EQ(run("--movie " + movie + " --frames 2300 --trace " + dir + "b.jsonl"), 0);
    std::vector<std::string> a = lines(read(dir + "a.jsonl")), b = lines(read(dir + "b.jsonl"));
    ASSERT_EQ(a.size(), b.size());
    int shots = 0, pickUps = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
        // Adds 1 for a line that has the name, however often it occurs there, so these are frames
        // with the sound and not single plays.
        shots += a[i].find("Wheel_Shot") != std::string::npos;
        pickUps += a[i].find("Item_PickUp") != std::string::npos;
    }
    // Without these lower bounds two traces that never played the sounds would pass as alike.
    EXPECT_GE(shots, 5);
    EXPECT_GE(pickUps, 3);
}

// A player at the keyboard: the title, its skip and start, NO in the prompt, then the first stage.
TEST_F(ReplayRun, ScenesFollowTitlePromptGame) {
    std::string movie = write("order.txt", kThroughTheScenes);
    ASSERT_EQ(run("--movie " + movie + " --trace " + dir + "order.jsonl"), 0);
    std::vector<std::string> order;
    std::vector<int> bodies;
    std::string firstGame;
    for (const std::string& line : lines(read(dir + "order.jsonl"))) {
        size_t at = line.find("\"scene\":\"");
        ASSERT_NE(at, std::string::npos) << line;
        // Steps over the nine characters of "scene":" to the first letter of the name; the next
        // quote ends it.
        at += 9;
        std::string scene = line.substr(at, line.find('"', at) - at);
        // Opens a new entry when the scene changes, so a scene that came back later would be
        // listed again and fail the order check. `bodies` runs parallel to `order` and counts the
        // lines of each stay.
        if (order.empty() || order.back() != scene) {
            order.push_back(scene);
            bodies.push_back(0);
            if (scene == "game") firstGame = line;
        }
        ++bodies.back();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"title", "prompt", "game"}));
    // The title ends with the X after the skip; the prompt with Enter after Down.
    EXPECT_EQ(bodies, (std::vector<int>{5, 6, 15}));
    EXPECT_NE(firstGame.find("\"band\":1,"), std::string::npos) << "NO skips the tutorial";
    EXPECT_NE(firstGame.find("\"seq\":0"), std::string::npos) << firstGame;
}

// No movie is given: --band goes straight to the game scene, and --frames 4 alone ends the run
// after four lines.
TEST_F(ReplayRun, BandStartsInTheGameSceneAndFramesCapTheRun) {
    ASSERT_EQ(run("--band 2 --frames 4 --trace " + dir + "g.jsonl"), 0);
    std::vector<std::string> l = lines(read(dir + "g.jsonl"));
    ASSERT_EQ(l.size(), 4u);
    for (const std::string& line : l) EXPECT_NE(line.find("\"scene\":\"game\""), std::string::npos);
}

TEST_F(ReplayRun, ShotIsAn800By600Png) {
    std::string shot = dir + "shot.png";
    ASSERT_EQ(run("--frames 3 --shot 2:" + shot), 0);
    std::string png = read(shot);
    // A PNG begins with 8 signature bytes and a 25-byte IHDR chunk (length 4, type 4, data 13,
    // checksum 4), 33 in all. Everything read below lies within them.
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
    // PNG numbers have their highest byte first. Each char goes through uint8_t before it is
    // widened, or a byte of 0x80 and up could be sign-extended and spoil the higher bits.
    auto be32 = [&](size_t at) {
        return ((uint32_t)(uint8_t)png[at] << 24) | ((uint32_t)(uint8_t)png[at + 1] << 16) |
               ((uint32_t)(uint8_t)png[at + 2] << 8) | (uint32_t)(uint8_t)png[at + 3];
    };
    // The header's data starts at offset 16 with the width, and the height follows at 20.
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 600u);
    // A frame that never runs has no picture, and says so.
    EXPECT_EQ(run("--frames 3 --shot 3:" + dir + "never.png"), 1);
}

TEST_F(ReplayRun, EscapeInTheMovieEndsTheProgramBeforeItsFrame) {
    std::string movie = write("esc.txt", "0000*3\n0000 esc\n0000*5\n");
    ASSERT_EQ(run("--movie " + movie + " --trace " + dir + "esc.jsonl"), 0);
    // Three lines for the three frames before the escape. Its own frame leaves no line, and the
    // five after it are never played.
    EXPECT_EQ(lines(read(dir + "esc.jsonl")).size(), 3u);
}

TEST_F(ReplayRun, BadInputRunsNothing) {
    std::string movie = write("bad.txt", "0000*3\n0004 jump\n");
    std::string trace = dir + "bad.jsonl";
    // Clears away an old trace, so that a file found at the end can only come from these runs.
    std::remove(trace.c_str());
    EXPECT_EQ(run("--movie " + movie + " --trace " + trace), 2);
    EXPECT_EQ(run("--movie " + dir + "missing.txt --trace " + trace), 2);
    EXPECT_EQ(run("--frames 3 --band 6 --trace " + trace), 2);
    struct stat st;
    EXPECT_NE(stat(trace.c_str(), &st), 0) << "a trace was written";
}

// /dev/full opens without complaint and then fails each write for lack of space, so this covers an
// error while writing, not one while opening.
TEST_F(ReplayRun, AShotThatCannotBeWrittenFailsTheRun) {
    std::string output;
    EXPECT_EQ(runCapturing("--frames 5 --shot 2:/dev/full", output), 1);
    EXPECT_NE(output.find("cannot write /dev/full"), std::string::npos) << output;
}

// In the last two cases one output is good and the other can't be opened, once in each order. The
// good one must not stay behind, whichever option comes first.
TEST_F(ReplayRun, OutputsThatCannotBeWrittenAreStatusOneAndLeaveNothing) {
    std::string folder = dir + "outdir";
    mkdir(folder.c_str(), 0755);
    std::string stats = dir + "left.json", trace = dir + "left.jsonl";
    std::remove(stats.c_str());
    std::remove(trace.c_str());
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--frames 3 --stats " + folder, "is a directory"},
        {"--frames 3 --trace " + folder, "is a directory"},
        {"--frames 3 --stats " + stats + " --trace " + folder, "is a directory"},
        {"--frames 3 --trace " + trace + " --stats " + dir + "no/such/stats.json", "No such file"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(runCapturing(c.args, output), 1) << c.args << ": " << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
        EXPECT_FALSE(exists(stats)) << c.args << ": a stats file was left behind";
        EXPECT_FALSE(exists(trace)) << c.args << ": a trace file was left behind";
    }
}

TEST_F(ReplayRun, OutputsNeverOverwriteTheMovie) {
    std::string movie = write("own.txt", "0000*3\n");
    // Goes up from the folder and back in, as in /tmp/abc/../abc/own.txt: the same file under a
    // different text, so comparing names alone wouldn't notice the clash.
    std::string sameByAnotherName = dir + "../" + folderName(dir) + "/own.txt";
    for (const std::string& args :
         {"--movie " + movie + " --trace " + movie, "--movie " + movie + " --stats " + movie,
          "--movie " + movie + " --trace " + sameByAnotherName,
          "--movie " + movie + " --shot 1:" + movie,
          "--movie " + movie + " --trace " + dir + "t.jsonl --stats " + dir + "t.jsonl"}) {
        std::string output;
        // Status 2 means the run was refused before anything was opened for writing, which the
        // movie's unchanged text confirms. The last case has two outputs share a file and leaves
        // the movie out of it.
        EXPECT_EQ(runCapturing(args, output), 2) << args << ": " << output;
        EXPECT_EQ(read(movie), "0000*3\n") << args;
    }
}

// The second line is one bad word of more than 10 MB that begins with terminal escapes. The
// message must stay short, have no raw escape byte, and still name the line and show how the word
// starts.
TEST_F(ReplayRun, BadMovieWordsArePrintedEscapedOnOneShortLine) {
    std::string movie =
        write("noisy.txt", "0000\n\x1b[2J\x1b[31m" + std::string(10 << 20, 'x') + "\n");
    std::string output;
    EXPECT_EQ(runCapturing("--movie " + movie, output), 2);
    EXPECT_LT(output.size(), 300u);
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output.substr(0, 300);
    EXPECT_NE(output.find("line 2: bad input bits '\\x1b[2J"), std::string::npos) << output;
}

}  // namespace
