// test_mix.cpp -- the game's mixed sound as replay --audio records it: repeatable, never clipping,
// with the music audible throughout.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_folder.h"

namespace {

// A 16-bit PCM recording as replay writes it (a plain 44-byte header).
struct Recording {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}

bool parseWave(const std::string& b, Recording& r) {
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") ||
        b.compare(36, 4, "data") || le(b, 20, 2) != 1)
        return false;
    r.channels = int(le(b, 22, 2));
    r.rate = int(le(b, 24, 4));
    r.bits = int(le(b, 34, 2));
    const size_t bytes = le(b, 40, 4);
    if (bytes != b.size() - 44 || le(b, 4, 4) != 36 + bytes) return false;
    r.samples.resize(bytes / 2);
    for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i] = int16_t(le(b, 44 + 2 * i, 2));
    return true;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

class MixRecording : public ::testing::Test {
protected:
    TestFolder folder{"mix"};
    const std::string dir = folder.path;

    void SetUp() override {
        struct stat st;
        ASSERT_EQ(stat("replay", &st), 0) << "replay is not in the working folder";
    }

    // Runs replay with args plus --audio into a file of our folder; false when it fails.
    bool record(const std::string& args, const std::string& name, std::string& bytes) {
        const std::string out = dir + name;
        const std::string cmd = "./replay " + args + " --audio " + out + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
        bytes = readAll(out);
        return true;
    }

    static std::string movie(int band) {
        return std::string(SEVENARMS_TEST_DATA) + "/movies/clear_band" + std::to_string(band) +
               ".txt";
    }
};

TEST_F(MixRecording, SameMovieGivesTheSameFileAtTheMixersRate) {
    const int frames = 900;
    const std::string args = "--band 2 --movie " + movie(2) + " --frames " + std::to_string(frames);
    std::string a, b;
    ASSERT_TRUE(record(args, "a.wav", a));
    ASSERT_TRUE(record(args, "b.wav", b));
    EXPECT_TRUE(a == b) << "two runs of one movie recorded different sound";
    Recording r;
    ASSERT_TRUE(parseWave(a, r));
    EXPECT_EQ(r.rate, 44100);
    EXPECT_EQ(r.channels, 2);
    EXPECT_EQ(r.bits, 16);
    // Every frame's sixtieth of a second is mixed, and no more than one mixer buffer beyond.
    const size_t due = size_t(frames) * size_t(r.rate) / 60;
    EXPECT_GE(r.frames(), due);
    EXPECT_LT(r.frames(), due + 4096);
    int16_t peak = 0;
    for (int16_t v : r.samples) peak = std::max<int16_t>(peak, int16_t(std::abs(int(v))));
    EXPECT_GT(peak, 1000) << "the recording is silent";
}

// The first frame whose trace line shows the stage-clear sequence running (the music stops
// there); the run's length when none does.
long clearSequenceFrame(const std::string& trace) {
    std::istringstream in(trace);
    std::string line;
    long f = 0;
    while (std::getline(in, line)) {
        const size_t seq = line.find("\"seq\":");
        if (seq != std::string::npos && line.compare(seq + 6, 2, "0,") != 0) return f;
        ++f;
    }
    return f;
}

// Each clear movie, a whole stage with its boss fight, stays below -1 dBFS. While the stage music
// plays, the quiet seconds (music alone) sit at the music's level and the loud ones (a fight)
// stay within reach of it, so the music is still heard under the effects.
class ClearMix : public MixRecording, public ::testing::WithParamInterface<int> {};

TEST_P(ClearMix, NeverClipsAndKeepsTheMusicAudible) {
    const int band = GetParam();
    const std::string trace = dir + "clear.trace";
    std::string bytes;
    ASSERT_TRUE(
        record("--band " + std::to_string(band) + " --movie " + movie(band) + " --trace " + trace,
               "clear.wav", bytes));
    Recording r;
    ASSERT_TRUE(parseWave(bytes, r));
    ASSERT_GT(r.frames(), size_t(r.rate) * 10);

    int peak = 0;
    for (int16_t v : r.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(db(peak / 32768.0), -1.0) << "band " << band;

    std::vector<double> seconds;
    const size_t n = size_t(r.rate) * size_t(r.channels);
    const size_t musicEnds = size_t(clearSequenceFrame(readAll(trace))) * n / 60;
    ASSERT_GT(musicEnds, 10 * n);
    for (size_t at = 0; at + n <= std::min(musicEnds, r.samples.size()); at += n) {
        double sum = 0;
        for (size_t i = at; i < at + n; ++i) sum += double(r.samples[i]) * r.samples[i];
        seconds.push_back(db(std::sqrt(sum / double(n)) / 32768.0));
    }
    std::sort(seconds.begin(), seconds.end());
    // The music alone is mastered to about -24 dBFS in the mix.
    const double quiet = seconds[seconds.size() / 5];      // 20th percentile
    const double loud = seconds[seconds.size() * 9 / 10];  // 90th percentile
    EXPECT_GE(seconds.front(), -28.0) << "band " << band << ": the music drops away";
    EXPECT_GE(quiet, -26.0) << "band " << band << ": the music is too quiet";
    EXPECT_LE(quiet, -18.0) << "band " << band << ": the music is too loud";
    EXPECT_LE(loud - quiet, 8.0) << "band " << band << ": effects bury the music";
}

INSTANTIATE_TEST_SUITE_P(Bands, ClearMix, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Band" + std::to_string(info.param);
                         });

}  // namespace
