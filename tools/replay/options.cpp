// options.cpp -- parsing the replay runner's command line.
#include "options.h"

#include "tool_options.h"

// Registers each option with ToolOptions together with the field or callback that takes its value,
// lets one parse call fill them, then checks the rules that span several options. Those checks
// have to follow the parse, since they ask which options were given and what the fields ended up
// holding. A help request skips them, so it needs neither a movie nor a frame count.
const char* const kReplayUsage =
    "usage: replay [--movie FILE] [--band B] [--frames N] [--seed S] [--trace FILE]\n"
    "              [--trace-enemies] [--shot F:FILE.png]... [--stats FILE] [--realtime]\n"
    "              [--window]\n"
    "              [--weapon K] [--level L] [--audio FILE.wav] [--peak-every N]\n"
    "              [--ghost RUN] [--save-run RUN]\n"
    "       replay --verify RUN [--trace FILE] [--shot F:FILE.png]... [--window]\n";

namespace {

const uint64_t kMaxFrames = 0x7fffffff;  // FrameCounter is 32 bits
const char* const kFramesRange = "a count 0..2147483647";

// A run file says all it is played from; a saved run is of the whole movie.
bool runOptionsFit(const ToolOptions& line, const ReplayOptions& o, std::string& error) {
    // Tested by presence, not by value: --seed 1 leaves o.seed at its default of 1, yet still
    // conflicts with the run file.
    const char* const taken[] = {"--movie", "--frames", "--band",    "--weapon",
                                 "--level", "--seed",   "--save-run"};
    for (const char* name : taken) {
        if (o.verify.empty() || !line.given(name)) continue;
        error = std::string("--verify plays the run file as it is: ") + name + " cannot go with it";
        return false;
    }
    if (!o.saveRun.empty() && (o.movie.empty() || line.given("--frames"))) {
        error = "--save-run saves what a whole --movie reached: give --movie, not --frames";
        return false;
    }
    return true;
}

}  // namespace

bool parseReplayArgs(int argc, const char* const* argv, ReplayOptions& o, std::string& error) {
    // Drops what an earlier call left; the initial -1 and empty strings also serve below as the
    // marks for "not given".
    o = ReplayOptions();
    ToolOptions line("replay", kReplayUsage);
    line.text("--movie", o.movie, "a file name");
    line.number("--band", 0, 5, o.band, "a band is 0..5");
    line.number("--frames", 0, kMaxFrames, o.frames, kFramesRange);
    line.number("--seed", 0, 0xffffffffu, o.seed, "decimal 0..4294967295");
    line.text("--trace", o.trace, "a file name");
    line.flag("--trace-enemies", o.traceEnemies);
    line.value("--shot", [&o](const std::string& value, std::string& why) {
        size_t colon = value.find(':');
        uint64_t n = 0;
        // "120:a.png" has its colon at 3, giving frame 120 and path "a.png"; "120:" is refused
        // because nothing follows the colon. The first colon splits, so the path may hold more.
        if (colon == std::string::npos || colon + 1 >= value.size() ||
            !parseDecimal(value.substr(0, colon), kMaxFrames, n)) {
            why = "expected FRAME:FILE.png";
            return false;
        }
        o.shots.push_back({(int64_t)n, value.substr(colon + 1)});
        return true;
    });
    line.text("--stats", o.stats, "a file name");
    line.text("--audio", o.audio, "a file name");
    line.value("--weapon", [&o](const std::string& value, std::string& why) {
        uint64_t n = 0;
        // The upper bound lets 4 through, so that gap is tested on its own. A refused value leaves
        // o.weapon untouched.
        if (!parseDecimal(value, 7, n) || n == 4) {
            why = "a held kind is 0..3 or 5..7";
            return false;
        }
        o.weapon = (int)n;
        return true;
    });
    line.number("--level", 0, 99, o.level, "a level is 0..99");
    line.number("--peak-every", 1, kMaxFrames, o.peakEvery, "a count 1..2147483647");
    line.text("--ghost", o.ghost, "a file name");
    line.flag("--realtime", o.realtime);
    line.flag("--window", o.window);
    line.text("--save-run", o.saveRun, "a file name");
    line.text("--verify", o.verify, "a file name");
    ToolOptions::Outcome outcome = line.parse(argc, argv);
    error = line.error();
    if (outcome == ToolOptions::kRefused) return false;
    o.help = outcome == ToolOptions::kHelp;
    // The default seed 1 is also a valid choice, so the value alone can't show whether one was
    // asked for.
    o.hasSeed = line.given("--seed");
    if (!o.help && !runOptionsFit(line, o, error)) return false;
    // Negative means not given, so --frames 0 passes as a bounded run.
    if (!o.help && o.movie.empty() && o.verify.empty() && o.frames < 0) {
        error = "nothing bounds the run: give --movie FILE or --frames N";
        return false;
    }
    return true;
}
