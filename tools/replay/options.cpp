// options.cpp -- parsing the replay runner's command line.
#include "options.h"

#include <cstring>

#include "movie.h"

const char* const kReplayUsage =
    "usage: replay [--movie FILE] [--band B] [--frames N] [--seed S] [--trace FILE]\n"
    "              [--trace-enemies] [--shot F:FILE.png]... [--stats FILE] [--realtime]\n"
    "              [--window]\n"
    "              [--weapon K] [--level L] [--audio FILE.wav]\n";

namespace {

const uint64_t kMaxFrames = 0x7fffffff;  // FrameCounter is 32 bits

}  // namespace

bool parseReplayArgs(int argc, const char* const* argv, ReplayOptions& o, std::string& error) {
    o = ReplayOptions();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = printableWord(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (!inlineValue) return true;
            error = printableWord(arg) + " takes no value";
            return false;
        };
        uint64_t n = 0;
        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return false;
            o.help = true;
        } else if (arg == "--movie") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--movie needs a file name";
                return false;
            }
            o.movie = value;
        } else if (arg == "--band") {
            if (!takeValue()) return false;
            if (!parseDecimal(value, 5, n)) {
                error = "--band '" + printableWord(value) + "': a band is 0..5";
                return false;
            }
            o.band = (int)n;
        } else if (arg == "--frames") {
            if (!takeValue()) return false;
            if (!parseDecimal(value, kMaxFrames, n)) {
                error = "--frames '" + printableWord(value) + "': a count 0.." +
                        std::to_string(kMaxFrames);
                return false;
            }
            o.frames = (int64_t)n;
        } else if (arg == "--seed") {
            if (!takeValue()) return false;
            if (!parseDecimal(value, 0xffffffffu, n)) {
                error = "--seed '" + printableWord(value) + "': decimal 0..4294967295";
                return false;
            }
            o.hasSeed = true;
            o.seed = (uint32_t)n;
        } else if (arg == "--trace") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--trace needs a file name";
                return false;
            }
            o.trace = value;
        } else if (arg == "--trace-enemies") {
            if (!noValue()) return false;
            o.traceEnemies = true;
        } else if (arg == "--shot") {
            if (!takeValue()) return false;
            size_t colon = value.find(':');
            if (colon == std::string::npos || colon + 1 >= value.size() ||
                !parseDecimal(value.substr(0, colon), kMaxFrames, n)) {
                error = "--shot '" + printableWord(value) + "': expected FRAME:FILE.png";
                return false;
            }
            o.shots.push_back({(int64_t)n, value.substr(colon + 1)});
        } else if (arg == "--stats") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--stats needs a file name";
                return false;
            }
            o.stats = value;
        } else if (arg == "--audio") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--audio needs a file name";
                return false;
            }
            o.audio = value;
        } else if (arg == "--weapon") {
            if (!takeValue()) return false;
            if (!parseDecimal(value, 7, n) || n == 4) {
                error = "--weapon '" + printableWord(value) + "': a held kind is 0..3 or 5..7";
                return false;
            }
            o.weapon = (int)n;
        } else if (arg == "--level") {
            if (!takeValue()) return false;
            if (!parseDecimal(value, 99, n)) {
                error = "--level '" + printableWord(value) + "': a level is 0..99";
                return false;
            }
            o.level = (int)n;
        } else if (arg == "--realtime") {
            if (!noValue()) return false;
            o.realtime = true;
        } else if (arg == "--window") {
            if (!noValue()) return false;
            o.window = true;
        } else {
            error = "unknown option '" + printableWord(argv[i]) + "'";
            return false;
        }
    }
    if (!o.help && o.movie.empty() && o.frames < 0) {
        error = "nothing bounds the run: give --movie FILE or --frames N";
        return false;
    }
    return true;
}
