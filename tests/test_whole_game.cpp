// test_whole_game.cpp -- the whole game as a player meets it, title to ending, played from its
// movie through the game's own entry on the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "headless_game.h"
#include "replay/movie.h"
#include "trace_lines.h"

namespace {

// The game as a player meets it, found by playbot --game: title, YES to the tutorial, the
// tutorial band and the four stages, each cleared, into the ending.
TEST(WholeGame, TheMovieGoesFromTheTitleThroughEveryBandToTheEnding) {
    std::string movie = std::string(SEVENARMS_TEST_DATA) + "/movies/whole_game.txt";
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(movie.c_str(), m, error)) << error;
    EXPECT_TRUE(m.hasSeed);
    EXPECT_EQ(m.band, -1) << "it starts at the title";
    int status = -1;
    std::vector<std::string> trace = headlessTrace(m, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ((int64_t)trace.size(), m.frames);
    std::vector<std::string> scenes;
    std::vector<int> bands;
    int titleBodies = 0;
    bool promptShown = false;
    for (const std::string& l : trace) {
        std::string scene = field(l, "scene");
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        titleBodies += scene == "title";
        promptShown = promptShown || scene == "prompt";
        if (scene != "game") continue;
        int band = std::atoi(field(l, "band").c_str());
        if (bands.empty() || bands.back() != band) bands.push_back(band);
        ASSERT_EQ(field(l, "dead"), "0") << l;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"title", "prompt", "game"}));
    // Started as a player does: only once the start prompt is fully shown, after its fade-in.
    EXPECT_GT(titleBodies, 617);
    EXPECT_TRUE(promptShown);
    EXPECT_EQ(bands, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(field(trace.back(), "band"), "5");
}

}  // namespace
