// options_fuzz.cpp -- libFuzzer target: any bytes as a replay command line, split into
// arguments at zero bytes. Parsing must succeed with sane values or fail with a short message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words(1, "replay");
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += (char)data[i];
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    ReplayOptions options;
    std::string error;
    if (!parseReplayArgs((int)argv.size(), argv.data(), options, error)) {
        // Quoted words are cut after 40 characters of at most four bytes each (\xNN).
        if (error.empty() || error.size() > 240) std::abort();
        for (char c : error)
            if ((unsigned char)c < 0x20 || (unsigned char)c >= 0x7f) std::abort();
        return 0;
    }
    if (options.band < -1 || options.band > 5 || options.frames < -1) std::abort();
    if (!options.help && options.movie.empty() && options.verify.empty() && options.frames < 0)
        std::abort();
    // A run file is its own movie; a saved run is of one (--help checks no more).
    if (!options.help && !options.verify.empty() && !options.movie.empty()) std::abort();
    if (!options.help && !options.saveRun.empty() && options.movie.empty()) std::abort();
    for (const ReplayShot& s : options.shots)
        if (s.frame < 0 || s.path.empty()) std::abort();
    return 0;
}
