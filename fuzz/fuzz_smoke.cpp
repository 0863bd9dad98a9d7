// fuzz_smoke.cpp -- runs a fuzz target without libFuzzer, for ctest: the seed files given on the
// command line, then a fixed number of byte-level mutations of them from a fixed seed.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Loads every seed file into memory, then feeds the linked target each seed unchanged and 20000
// mutated copies. The generator starts from a constant, so the same seeds in the same order give
// the same inputs on each run. A target reports failure by aborting, and the signal handler then
// prints the input that run() has published through a shared pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const std::vector<uint8_t>* running = nullptr;

// A fault shows the input that caused it, escaped, on stderr.
void showInput(int) {
    if (running) {
        std::fputs("fuzz_smoke: the input was: \"", stderr);
        for (uint8_t c : *running) {
            // Quotes and backslashes go out in hex too, so the closing quote is unambiguous: a
            // newline prints as \x0a, a quote as \x22.
            if (c >= 32 && c < 127 && c != '"' && c != '\\')
                std::fputc(c, stderr);
            else
                std::fprintf(stderr, "\\x%02x", c);
        }
        std::fputs("\"\n", stderr);
    }
    std::signal(SIGABRT, SIG_DFL);
}

void run(const std::vector<uint8_t>& input) {
    // Set only while the target runs, since the handler must not follow a pointer to an input that
    // is gone.
    running = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    running = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        FILE* f = std::fopen(argv[i], "rb");
        if (!f) {
            std::fprintf(stderr, "fuzz_smoke: cannot read %s\n", argv[i]);
            return 2;
        }
        std::vector<uint8_t> bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
        std::fclose(f);
        seeds.push_back(bytes);
    }
    // With no files, one empty input stands in, which also keeps the modulo by seeds.size() below
    // from dividing by zero.
    if (seeds.empty()) seeds.push_back({});
    uint32_t state = 12345;
    auto next = [&state] {
        // Xorshift never leaves zero, so the starting state must be nonzero.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const char* const pieces[] = {
        "=",     ",",        "\n",  "#",       " ", "version = 1\n", "keys.jump", "pad.throw",
        "Space", "Keypad 4", "100", "reduced", "\r"};
    const int kRounds = 20000;
    long long runs = 0;
    std::signal(SIGABRT, showInput);
    std::signal(SIGSEGV, showInput);
    for (const auto& seed : seeds) {
        run(seed);
        ++runs;
    }
    for (int round = 0; round < kRounds; ++round) {
        // A fresh copy each round, so edits do not pile up across rounds.
        std::vector<uint8_t> input = seeds[next() % seeds.size()];
        const int edits = 1 + next() % 8;
        for (int e = 0; e < edits; ++e) {
            // May equal the size: for 4 bytes it is 0 to 4, where 4 makes inserts append and the
            // overwrite and erase do nothing.
            const size_t at = input.empty() ? 0 : next() % (input.size() + 1);
            switch (next() % 4) {
                case 0:
                    if (at < input.size()) input[at] = (uint8_t)next();
                    break;
                case 1:
                    if (at < input.size()) input.erase(input.begin() + at);
                    break;
                case 2: {
                    const char* p = pieces[next() % (sizeof pieces / sizeof *pieces)];
                    input.insert(input.begin() + at, p, p + std::strlen(p));
                    break;
                }
                default:
                    input.insert(input.begin() + at, (uint8_t)(32 + next() % 95));
                    break;
            }
        }
        run(input);
        ++runs;
    }
    std::printf("fuzz_smoke: %lld inputs, no fault\n", runs);
    return 0;
}
