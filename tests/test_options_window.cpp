// test_options_window.cpp -- the options in the real game's window, driven with xdotool: a throw
// rebound through the menus starts the game and is in the settings file; music at 0 % is silent
// on SDL's disk audio driver while the effects still sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"
#include "test_folder.h"
#include "text_files.h"
#include "window_game.h"

namespace fs = std::filesystem;

namespace {

bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
        dir = testPath("options-window");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game in a window on a virtual X display with its own settings folder; keys is a shell
    // fragment run once the window is up, with $pid the game's process.
    Result play(const std::string& env, const std::string& args, const std::string& keys) {
        return playInOwnWindow(dir + "/play.sh", "XDG_CONFIG_HOME=" + dir + "/config " + env, args,
                               keys, "TMPDIR=" + dir);
    }
    std::string settings() { return readText(dir + "/config/sevenarms/settings"); }

    std::string dir;
};

// Options from the title, down to KEYBOARD, down to THROW, its first slot, V; back to the
// title; X no longer starts, V does.
TEST_F(OptionsWindow, AThrowReboundInTheMenuStartsTheGameAndIsSaved) {
    const std::string trace = dir + "/trace.jsonl";
    Result r = play("SDL_AUDIODRIVER=dummy", "--trace " + trace,
                    "xdotool key o; sleep 0.5\n"
                    "xdotool key --delay 80 Down Down Down Down Down Down Down Down Down Down Down Down\n"
                    "xdotool key Return; sleep 0.3\n"
                    "xdotool key --delay 80 Down Down Down Down Down Return; sleep 0.3\n"
                    "xdotool key v; sleep 0.3\n"
                    "xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.5\n"
                    "xdotool key z; sleep 0.5; xdotool key x; sleep 0.5\n"
                    "grep -q prompt " +
                        trace +
                        " && echo 'X still started'\n"
                        "xdotool key v; sleep 0.8\n"
                        "xdotool key Escape");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("X still started"), std::string::npos) << r.output;
    const std::string t = readText(trace);
    EXPECT_NE(t.find("\"scene\":\"prompt\""), std::string::npos)
        << "V did not start the game: " << t.substr(t.size() > 300 ? t.size() - 300 : 0);
    const std::string s = settings();
    EXPECT_EQ(s.rfind("version = 1\n", 0), 0u) << s;
    EXPECT_NE(s.find("\nkeys.throw = V\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\nkeys.jump = Z, C\n"), std::string::npos) << "X went nowhere else" << s;
}

// The peak of the 16-bit stereo samples between two seconds of a recorded mix.
int peakBetween(const std::string& pcm, double from, double to) {
    const size_t rate = 44100 * 4;
    size_t a = (size_t)(from * rate) & ~(size_t)3, b = (size_t)(to * rate) & ~(size_t)3;
    if (b > pcm.size()) b = pcm.size() & ~(size_t)3;
    int peak = 0;
    for (size_t i = a; i + 1 < b; i += 2) {
        const int v = (int16_t)((uint8_t)pcm[i] | ((uint8_t)pcm[i + 1] << 8));
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// The title's music at full, then 0 %: silence; then the effects slider's sample sounds.
TEST_F(OptionsWindow, MusicAtZeroIsSilentWhileEffectsStillSound) {
    const std::string pcm = dir + "/mix.raw", marks = dir + "/marks.txt";
    const std::string size = "stat -c %s " + pcm + " >> " + marks + "\n";
    Result r = play("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + pcm, "",
                    "sleep 1\n" + size +  // music at full
                        "xdotool key o; sleep 0.3\n"
                        "xdotool key --delay 60 Left Left Left Left Left Left Left Left Left Left\n"
                        "sleep 1.5\n" +
                        size + "sleep 1.5\n" + size +  // music at 0
                        "xdotool key Down; sleep 0.5\n" + size + "xdotool key Left; sleep 0.6\n" +
                        size +  // the effect's sample
                        "xdotool key Escape; sleep 0.3; xdotool key Escape");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string s = settings();
    EXPECT_NE(s.find("\nmusic_volume = 0\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\neffects_volume = 90\n"), std::string::npos) << s;
    std::vector<double> at;
    std::istringstream in(readText(marks));
    for (double bytes; in >> bytes;) at.push_back(bytes / (44100 * 4));
    ASSERT_EQ(at.size(), 5u) << readText(marks);
    const std::string mix = readText(pcm);
    EXPECT_GT(peakBetween(mix, at[0] - 0.8, at[0]), 1000) << "the music plays at first";
    EXPECT_LT(peakBetween(mix, at[1], at[2]), 8) << "silent with the music at 0 %";
    EXPECT_GT(peakBetween(mix, at[3], at[4]), 1000) << "the effect still sounds";
}

}  // namespace
