// test_player_marker.cpp -- the arrow that shows where a hero below the screen is.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/globals.h"
#include "headless.h"
#include "platform/platform.h"
#include "player/player_marker.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"

namespace {

struct Bounds {
    int boxes = 0;
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
};

// Extent of the filled boxes drawn in one colour.
Bounds boxesIn(int32_t colour) {
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    Bounds b;
    for (int i = 0; i < n; ++i) {
        if (d[i].op != HDRAW_BOX || d[i].colour != colour) continue;
        ++b.boxes;
        b.x1 = std::min(b.x1, (int)d[i].x);
        b.y1 = std::min(b.y1, (int)d[i].y);
        b.x2 = std::max(b.x2, (int)(d[i].x + d[i].w));
        b.y2 = std::max(b.y2, (int)(d[i].y + d[i].h));
    }
    return b;
}

TEST(PlayerMarkerTest, ArrowOnTheBottomEdgeOnlyWhileTheHeroIsBelowIt) {
    headlessStart();
    headlessDefineImage("graphics/hero.png", 96, 32);
    FrameCounter = 100;
    SpriteSheet sheet = loadSheet("graphics/hero.png", nullptr, 32, 32, 3, 3, 3, 0, 0, 30, 32, 0);
    const int32_t yellow = PlatColor(255, 220, 64);
    const struct {
        float x, y, camX, camY;
        bool drawn;
        int centre;  // x the arrow's tip is centred on
    } cases[] = {
        {400, 560, 0, 0, false, 0},       // on screen, feet below the edge: still seen
        {400, 599, 0, 0, false, 0},       // one row of him still visible
        {400, 600, 0, 0, true, 416},      // wholly below
        {2200, 640, 1834, 0, true, 382},  // the camera's x counts
        {400, 700, 0, 200, false, 0},     // and so does its y
        {-40, 640, 0, 0, true, 12},       // past the left edge: the arrow stays whole
        {900, 640, 0, 0, true, 787},      // past the right edge
    };
    for (const auto& c : cases) {
        headlessClearDraws();
        cameraX = c.camX;
        cameraY = c.camY;
        Actor hero;
        placeActor(hero, &sheet, 0, 0);
        hero.x = c.x;
        hero.y = c.y;
        drawPlayerMarker(hero);
        Bounds b = boxesIn(yellow);
        EXPECT_EQ(b.boxes > 0, c.drawn) << c.x << "," << c.y;
        if (!c.drawn || b.boxes == 0) continue;
        EXPECT_EQ(b.y2, 600) << "tip on the bottom edge";
        EXPECT_GE(b.y1, 570) << "small";
        EXPECT_EQ((b.x1 + b.x2 - 1) / 2, c.centre);
        EXPECT_GE(b.x1, 0);
        EXPECT_LE(b.x2, 800);
    }
    cameraX = cameraY = 0.0f;
}

TEST(PlayerMarkerTest, NothingForAFreeSlot) {
    headlessStart();
    headlessClearDraws();
    Actor none;
    none.y = 900.0f;
    drawPlayerMarker(none);
    int n = 0;
    headlessDraws(&n);
    EXPECT_EQ(n, 0);
}

}  // namespace
