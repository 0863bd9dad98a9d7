// test_items.cpp -- items from the map and from enemies, their kind cycle, the five pickup checks,
// the barrier, and what hurts the player by touch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/invariants.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_hits.h"
#include "weapons/item_timers.h"
#include "weapons/items.h"
#include "weapons/player_contact.h"
#include "weapons/weapon_system.h"

namespace {

// The barrier's numbers, as the weapon set-up builds them in the game.
const SheetParams kBarrierSheetParams = {PIC_BLUE_BARRIER_2, nullptr, 3, 16, 16, 32, 32, 0};

// weaponSystem is a global that is not part of the scene object, so both SetUp and TearDown call
// this to keep one test's weapon, points or charge out of the next. The tests count on the state
// it leaves: an uncharged lance at level 0 with no points.
void resetWeapon() {
    WeaponSystem& w = *weaponSystem;
    w.currentKind = Lance;
    w.currentLevel = 0;
    w.proficiencyPoints = 0;
    w.charged = 0;
    for (int32_t& l : w.proficiencyLevels) l = 0;
    for (int32_t& c : w.chargeCounters) c = 0;
}

class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the singletons must exist before playerGraphics and endSequence are
        // written to, and savedBand must be set before setUpGameScene, which takes the band from
        // it. The barrier sheet is built last, so a test that sets the scene up again and needs
        // the barrier has to build the sheet again too.
        headlessStart();
        createSingletons();
        s = std::make_unique<GameSceneState>();
        playerGraphics->skipTutorial = 0;
        endSequence->savedBand = 1;
        FrameCounter = 1000;
        setUpGameScene(*s);
        weaponSystem->barrierSheet = buildSheet(kBarrierSheetParams);
        resetWeapon();
        // A thing that touches whatever it lies on: 32 x 32 hit box.
        touching.hitBox = makeCellRect(0, 0, 32, 32);
        touching.frameCount = touching.frameTime = 1;
    }
    void TearDown() override {
        resetWeapon();
        endSequence->savedBand = 0;
    }

    // Runs one body of the scene. The counter goes up after the body, so the first call in a test
    // runs with FrameCounter at 1000.
    void frame() {
        PlatClearScreen();
        gameSceneFrame(*s);
        ++FrameCounter;
    }

    // A view of the scene's item arrays, not a copy of them: what a function changes through the
    // returned value is what the tests then read in s->items, s->itemKinds and s->itemActive.
    ItemSlots slots() { return itemSlotsOf(*s); }
    Actor& player() { return s->playerActors[0]; }
    Actor& barrier() { return s->effects[kBarrierEffectSlot]; }
    PlayerState& ps() { return s->playerState; }

    // An item of the given kind on the player, in slot n.
    void itemOnPlayer(int n, int32_t kind) {
        ItemSlots it = slots();
        // Heart and Secret share the heart sheet and are sorted out first, so weaponItemSheets is
        // indexed only by the other kinds.
        SpriteSheet* sheet =
            kind == Heart || kind == Secret ? it.heartItemSheet : it.weaponItemSheets[kind];
        // The casts drop any fraction of the player's position; an offset of 4 pixels still leaves
        // the item overlapping him. Kind and active flag are set as well, because a pickup needs
        // an active slot as well as a touching item.
        placeActor(s->items[n], sheet, (int)player().x + 4, (int)player().y + 4);
        s->itemKinds[n] = kind;
        s->itemActive[n] = 1;
    }

    void pickUp() {
        ItemSlots it = slots();
        pickUpItems(it, player(), ps(), s->thrownWeapons, s->effects, s->soundBank);
    }

    // Puts the barrier up without a pickup, at the same offset of 16 pixels left and up that a
    // picked-up barrier takes. A non-null sheet is what makes the barrier count as up.
    void raiseBarrier() {
        placeActor(barrier(), &weaponSystem->barrierSheet, (int)player().x - 16,
                   (int)player().y - 16);
    }

    // Bundles the player, his state, the barrier and the sounds for the hit functions. It refers
    // to the scene's own objects, so the tests read the outcome of a hit from ps() and barrier()
    // afterwards.
    HitTarget target() {
        return HitTarget{player(), ps(), barrier(), s->soundBank, s->stageCleared};
    }

    // Counts the plays of one sound since the log was last cleared; a caller that wants the plays
    // of a single action calls headlessClearSounds() just before it.
    int plays(SoundId id) {
        int n = 0, count = 0;
        const HeadlessSound* log = headlessSounds(&n);
        for (int i = 0; i < n; ++i)
            count += log[i].op == HSOUND_PLAY && log[i].sound == s->soundBank.sounds[id];
        return count;
    }

    std::unique_ptr<GameSceneState> s;
    // Actors hold the address of their sheet, and sheets are told apart by address, so this has to
    // live as long as the actors placed with it.
    SpriteSheet touching;
};

// --- Placing ---------------------------------------------------------------------------------

TEST_F(ItemsTest, BandTwoItemsLieOnTheirMarkersInScanOrderAndLeaveTheMapAtOnce) {
    // SetUp has already built band 1; changing savedBand and setting up again replaces it with
    // band 2. TearDown puts savedBand back to 0.
    endSequence->savedBand = 2;
    setUpGameScene(*s);
    std::vector<int> markerCells;
    for (int i = 0; i < kBandCells; ++i) {
        // The map holds its bands end to end, so cell i of band 2 is at 2 * kBandCells + i. The
        // markers have to be collected before placeMapItems runs, since it overwrites each one
        // with 0.
        const TileCode c = s->map.cells[2 * kBandCells + i];
        if (c == 425 || c == 47 || c == 48) markerCells.push_back(i);
    }
    ItemSlots it = slots();
    placeMapItems(s->band, s->map, it);

    const int32_t expected[] = {Heart, Heart, Heart, Knife, Heart, Heart, Heart};
    ASSERT_EQ(markerCells.size(), std::size(expected));
    for (size_t n = 0; n < markerCells.size(); ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        const int cell = markerCells[n];
        EXPECT_EQ(s->itemKinds[n], expected[n]);
        EXPECT_EQ(s->itemActive[n], 1);
        // Cells run row by row in 32-pixel tiles: cell kMapColumns + 2 is column 2 of row 1, so
        // its item lies at x 64, y 32.
        EXPECT_EQ(s->items[n].x, 32.0f * (cell % kMapColumns));
        EXPECT_EQ(s->items[n].y, 32.0f * (cell / kMapColumns));
        EXPECT_EQ(s->items[n].sheet,
                  expected[n] == Knife ? &s->knifeItemSheet : &s->heartItemSheet);
        EXPECT_EQ(s->map.cells[2 * kBandCells + cell], 0);
    }
    // The slots are filled from 0 without gaps, so the one after the last marker must still be
    // empty.
    EXPECT_EQ(s->items[markerCells.size()].sheet, nullptr);
}

TEST_F(ItemsTest, TheHiddenWeaponLiesInBandThreeLookingLikeAHeart) {
    endSequence->savedBand = 3;
    setUpGameScene(*s);
    // -1 means no marker was found. It is looked up before the first frame, because placing the
    // items wipes the markers from the map.
    int marker = -1;
    for (int i = 0; i < kBandCells; ++i)
        if (s->map.cells[3 * kBandCells + i] == 47) marker = i;
    ASSERT_GE(marker, 0);
    frame();
    int secrets = 0;
    for (int n = 0; n < kItemSlots; ++n) {
        // The kind alone proves nothing: a slot with a null sheet is empty, whatever kind it still
        // holds.
        if (s->itemKinds[n] != Secret || !s->items[n].sheet) continue;
        ++secrets;
        EXPECT_EQ(s->items[n].sheet, &s->heartItemSheet);
        EXPECT_EQ(s->items[n].x, 32.0f * (marker % kMapColumns));
        EXPECT_EQ(s->items[n].y, 32.0f * (marker / kMapColumns));
    }
    EXPECT_EQ(secrets, 1);
}

TEST_F(ItemsTest, TheFirstFrameNeverDrawsItemMarkersAsTiles) {
    endSequence->savedBand = 0;  // knife and heart markers on screen at the start
    setUpGameScene(*s);
    // The column count turns a source rectangle back into a tile code below; with 0 columns each
    // row would give the same codes and the marker check would mean little.
    ASSERT_GT(s->tileset.columns, 0);
    headlessClearDraws();
    frame();
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    for (int i = 0; i < n; ++i) {
        // Only draws from the tileset picture that are one tile wide are tiles; other pictures and
        // other widths are passed over.
        if (d[i].image != s->tileset.image || d[i].srcW != 32) continue;
        // Tile codes start at 1 and run row by row through the tileset: a source at x 64, y 0 is
        // code 3, and one at x 0, y 32 is the column count plus 1.
        const int code = d[i].srcY / 32 * s->tileset.columns + d[i].srcX / 32 + 1;
        EXPECT_TRUE(code != 425 && code != 48 && code != 47) << "marker " << code << " drawn";
    }
    EXPECT_EQ(s->itemKinds[0], Knife);
    EXPECT_EQ(s->itemKinds[1], Heart);
    EXPECT_NE(s->items[1].sheet, nullptr);
}

// --- Dropping --------------------------------------------------------------------------------

TEST_F(ItemsTest, ADropTakesTheLastOfSixDrawsThatSucceedsInTheEnemysSlot) {
    const int32_t kinds[] = {Knife, Lance, Sword, Bomb, Reflector, Bow};
    int made = 0, none = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // With the seed fixed, PlatSeedRandom rewinds to the same sequence. It is called once
        // before the prediction and again before the drop, so dropRandomItem sees the very draws
        // the test has just worked through.
        PlatFixRandomSeed(true, seed);
        PlatSeedRandom();
        int32_t want = -1;
        // Six draws are made whatever they give, and a later success replaces an earlier one. If
        // the draws modulo 6 are 0, 3, 2, 1, 4, 0, then draws 0, 2 and 4 match their own index,
        // and the result is kinds[4], the reflector. Stopping at the first match would predict the
        // knife and leave the sequence out of step.
        for (int d = 0; d < 6; ++d)
            if (PlatRandom() % 6 == d) want = kinds[d];
        PlatSeedRandom();
        for (Actor& a : s->items) a.sheet = nullptr;
        // Heart is a kind no drop makes, and the slot starts inactive, so both values must visibly
        // change when an item is dropped.
        s->itemKinds[42] = Heart;
        s->itemActive[42] = 0;
        placeActor(s->enemies[42], &touching, 333, 211);
        // The fraction shows that a dropped item lands on whole pixels: 333.75 becomes 333.
        s->enemies[42].x = 333.75f;
        ItemSlots it = slots();
        dropRandomItem(42, s->enemies, it);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(s->itemActive[42], 1);
        // A drop whose six draws all fail still marks the slot active, as checked just above; only
        // the null sheet tells that nothing lies there.
        if (want < 0) {
            EXPECT_EQ(s->items[42].sheet, nullptr);
            ++none;
            continue;
        }
        ++made;
        EXPECT_EQ(s->itemKinds[42], want);
        EXPECT_EQ(s->items[42].sheet, it.weaponItemSheets[want]);
        EXPECT_EQ(s->items[42].x, 333.0f);
        EXPECT_EQ(s->items[42].y, 211.0f);
        EXPECT_EQ(s->items[42].vx, 0.0f);
    }
    // Guards the test itself: the 60 seeds must have produced both outcomes, or one of the
    // branches above was never checked.
    EXPECT_GT(made, 0);
    EXPECT_GT(none, 0);
    PlatFixRandomSeed(false, 0);
}

TEST_F(ItemsTest, ADropOntoALyingItemLeavesThatItemAlone) {
    itemOnPlayer(7, Heart);
    const float x = s->items[7].x;
    placeActor(s->enemies[7], &touching, 900, 100);
    ItemSlots it = slots();
    // One call proves little, since with evenly spread draws about a third of drops make nothing:
    // (5/6) to the sixth is roughly 0.33. Over 20 calls a drop that ignored the lying item would
    // almost surely show.
    for (int i = 0; i < 20; ++i) dropRandomItem(7, s->enemies, it);
    EXPECT_EQ(s->itemKinds[7], Heart);
    EXPECT_EQ(s->items[7].x, x);
    dropRandomItem(-1, s->enemies, it);  // out of range: nothing
    dropRandomItem(kEnemySlots, s->enemies, it);
}

// --- Cycling ---------------------------------------------------------------------------------

TEST_F(ItemsTest, WeaponItemsCycleEvery180FramesHeartsAndTheHiddenWeaponNever) {
    ItemSlots it = slots();
    placeActor(s->items[3], &s->knifeItemSheet, 64, 64);
    s->itemKinds[3] = Knife;
    // Kept to show that a turn swaps kind and sheet in place; placing the item afresh could change
    // its birth frame and restart its animation.
    const int birth = s->items[3].birthFrame;
    itemOnPlayer(4, Heart);
    itemOnPlayer(5, Secret);
    // Lance stands at both ends, so the loop goes once round the six weapon kinds and over the
    // wrap from Bow to Knife and on.
    const int32_t order[] = {Lance, Sword, Bomb, Reflector, Bow, Knife, Lance};
    for (int32_t next : order) {
        const int32_t before = s->itemKinds[3];
        // One call short of a full period must leave the kind alone; the next call turns it and
        // sets the slot's timer back to 0. This tests the boundary exactly, and it needs the
        // timers to start at 0.
        for (int f = 0; f < kItemCycleFrames - 1; ++f) cycleItemKinds(it);
        EXPECT_EQ(s->itemKinds[3], before);
        cycleItemKinds(it);
        EXPECT_EQ(s->itemKinds[3], next);
        EXPECT_EQ(s->items[3].sheet, it.weaponItemSheets[next]);
        EXPECT_EQ(itemTimers[3], 0);
    }
    EXPECT_EQ(s->items[3].x, 64.0f);
    EXPECT_EQ(s->items[3].birthFrame, birth);
    EXPECT_EQ(s->itemKinds[4], Heart);
    EXPECT_EQ(s->items[4].sheet, &s->heartItemSheet);
    EXPECT_EQ(s->itemKinds[5], Secret);
    EXPECT_EQ(s->items[5].sheet, &s->heartItemSheet);
}

TEST_F(ItemsTest, ADropIntoALongEmptySlotTurnsAtTheFirstPassThenEvery180Frames) {
    ItemSlots it = slots();
    for (int f = 0; f < 500; ++f) cycleItemKinds(it);
    EXPECT_EQ(itemTimers[9], 500);  // empty slots count too
    // A seed whose drop makes an item.
    placeActor(s->enemies[9], &touching, 100, 100);
    for (uint32_t seed = 1; !s->items[9].sheet && seed < 100; ++seed) {
        PlatFixRandomSeed(true, seed);
        PlatSeedRandom();
        dropRandomItem(9, s->enemies, it);
    }
    PlatFixRandomSeed(false, 0);
    ASSERT_NE(s->items[9].sheet, nullptr);
    const int32_t dropped = s->itemKinds[9];
    const int32_t cycle[] = {Lance, Sword, Bomb, -1, -1, Bow, Knife};
    // Neither passing the period nor the drop has reset the slot's timer, which stands at 500 and
    // is well over kItemCycleFrames. So the first pass turns the new item at once and restarts the
    // count, and the next turn takes a full period.
    cycleItemKinds(it);
    const int32_t first = cycle[dropped];
    EXPECT_EQ(s->itemKinds[9], first);
    for (int f = 0; f < kItemCycleFrames - 1; ++f) cycleItemKinds(it);
    EXPECT_EQ(s->itemKinds[9], first);
    cycleItemKinds(it);
    EXPECT_EQ(s->itemKinds[9], cycle[first]);
}

// --- Picking up ------------------------------------------------------------------------------

TEST_F(ItemsTest, FiveChecksInOrder) {
    // Each row gives the weapon, points, hearts, barrier and charge before the pickup, the item on
    // the player, and the state expected after it. The rows pin down which check wins: a lance at
    // level 3 with 5 points raises the barrier and also goes to 6 points, at 20 points it raises
    // only the barrier, and with the barrier already up it has nothing left to give and stays
    // lying.
    const struct {
        const char* what;
        int32_t kind, level, points, hearts;
        bool barrierUp, charged;
        int32_t item;
        // after
        bool taken, barrierAfter;
        int32_t kindAfter, pointsAfter, heartsAfter;
    } cases[] = {
        {"same kind at level 3: barrier and a point", Lance, 3, 5, 6, false, false, Lance, true,
         true, Lance, 6, 6},
        {"same kind at level 3 with 20 points: barrier only", Lance, 3, 20, 6, false, false, Lance,
         true, true, Lance, 20, 6},
        {"same kind: a point", Lance, 1, 19, 6, false, false, Lance, true, false, Lance, 20, 6},
        {"same kind at 20 points below level 3: stays", Lance, 1, 20, 6, false, false, Lance, false,
         false, Lance, 20, 6},
        {"same kind, barrier up, 20 points: stays", Lance, 3, 20, 6, true, false, Lance, false,
         true, Lance, 20, 6},
        {"heart at full health: barrier", Lance, 0, 4, 12, false, false, Heart, true, true, Lance,
         4, 12},
        {"heart: one more", Lance, 0, 4, 11, false, false, Heart, true, false, Lance, 4, 12},
        {"heart at full health with a barrier: taken for nothing", Lance, 0, 4, 12, true, false,
         Heart, true, true, Lance, 4, 12},
        {"heart at full health with a barrier while charged: stays", Lance, 0, 4, 12, true, true,
         Heart, false, true, Lance, 4, 12},
        {"heart while charged below full health: taken", Lance, 0, 4, 6, false, true, Heart, true,
         false, Lance, 4, 7},
        {"another weapon: changed, points lost", Lance, 2, 9, 6, false, false, Reflector, true,
         false, Reflector, 0, 6},
        {"another weapon while charged: refused", Lance, 2, 9, 6, false, true, Reflector, false,
         false, Lance, 9, 6},
        {"the hidden weapon", Bow, 0, 3, 6, false, false, Secret, true, false, Secret, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one scene, so a refused item or a barrier left by an earlier row has to
        // go before the next one is set up.
        for (Actor& a : s->items) a.sheet = nullptr;
        barrier().sheet = nullptr;
        WeaponSystem& w = *weaponSystem;
        w.currentKind = c.kind;
        w.currentLevel = c.level;
        w.proficiencyPoints = c.points;
        w.charged = c.charged;
        ps().hearts = c.hearts;
        if (c.barrierUp) raiseBarrier();
        itemOnPlayer(11, c.item);
        PlatFlip();  // the last case's pickup sound has ended
        headlessClearSounds();
        pickUp();
        // A taken item leaves its slot both empty and inactive; a refused one must keep both its
        // sheet and its active flag, so that it can be taken later.
        EXPECT_EQ(s->items[11].sheet == nullptr, c.taken);
        EXPECT_EQ(s->itemActive[11] == 0, c.taken);
        EXPECT_EQ(barrier().sheet != nullptr, c.barrierAfter);
        EXPECT_EQ(w.currentKind, c.kindAfter);
        EXPECT_EQ(w.proficiencyPoints, c.pointsAfter);
        EXPECT_EQ(ps().hearts, c.heartsAfter);
        // The sound belongs to raising the barrier, not to having it: rows that start with the
        // barrier up expect none.
        EXPECT_EQ(plays(SND_BARRIER_ON), c.barrierAfter && !c.barrierUp ? 1 : 0);
        EXPECT_EQ(plays(SND_PICK_UP) > 0, c.taken);
        if (c.taken) {
            EXPECT_EQ(headlessSoundVolume(s->soundBank.sounds[SND_PICK_UP]), 200);
        }
    }
}

TEST_F(ItemsTest, AWeaponChangeFreesEverythingInFlightAndAllowsAThrowAtOnce) {
    // The weapons in flight are placed well away from the player, and the cooldown and two charge
    // counters get values that differ from those expected afterwards, so each reset can be seen.
    for (Actor& a : s->thrownWeapons) placeActor(a, &touching, 900, 100);
    ps().throwCooldown = 4;
    weaponSystem->chargeCounters[0] = 8;
    weaponSystem->chargeCounters[2] = 3;
    weaponSystem->proficiencyLevels[Lance] = 2;
    itemOnPlayer(0, Bomb);
    pickUp();
    for (const Actor& a : s->thrownWeapons) EXPECT_EQ(a.sheet, nullptr);
    EXPECT_EQ(ps().throwCooldown, 110);
    for (int32_t c : weaponSystem->chargeCounters) EXPECT_EQ(c, 0);
    EXPECT_EQ(weaponSystem->currentKind, Bomb);
    EXPECT_EQ(weaponSystem->proficiencyLevels[Lance], 2);  // the lance keeps its level
}

TEST_F(ItemsTest, AnItemRefusedWhileChargedIsTakenOnceTheChargeIsSpent) {
    // A refusal must not use the item up: the same item, never placed again, is taken by the
    // second pickUp once charged is 0.
    weaponSystem->charged = 1;
    itemOnPlayer(2, Reflector);
    pickUp();
    EXPECT_EQ(weaponSystem->currentKind, Lance);
    EXPECT_NE(s->items[2].sheet, nullptr);
    weaponSystem->charged = 0;
    pickUp();
    EXPECT_EQ(weaponSystem->currentKind, Reflector);
    EXPECT_EQ(s->items[2].sheet, nullptr);
}

TEST_F(ItemsTest, OnlyTouchingActiveItemsArePickedUp) {
    itemOnPlayer(0, Heart);
    // Each item fails one condition only: the first touches the player but is inactive, the second
    // is active but 200 pixels away. itemOnPlayer sets the flag, so it has to be cleared after
    // that call.
    s->itemActive[0] = 0;
    itemOnPlayer(1, Heart);
    s->items[1].x += 200.0f;
    pickUp();
    EXPECT_EQ(ps().hearts, 6);
    EXPECT_NE(s->items[0].sheet, nullptr);
    EXPECT_NE(s->items[1].sheet, nullptr);
}

TEST_F(ItemsTest, TheBarrierIsRaisedAroundThePlayerAndFollowsHim) {
    weaponSystem->currentLevel = 3;
    itemOnPlayer(0, Lance);
    pickUp();
    ASSERT_EQ(barrier().sheet, &weaponSystem->barrierSheet);
    EXPECT_EQ(barrier().x, player().x - 16.0f);
    // No item is left for the second pickUp, yet it must still move the barrier, so pickUpItems
    // has to run each frame even when there is nothing to take. The fractional steps show that the
    // barrier follows exactly and not by whole pixels.
    player().x += 37.5f;
    player().y -= 12.25f;
    pickUp();
    EXPECT_EQ(barrier().x, player().x - 16.0f);
    EXPECT_EQ(barrier().y, player().y - 16.0f);
    EXPECT_TRUE(actorsOverlap(barrier(), player()));
}

// --- What hurts the player -------------------------------------------------------------------

TEST_F(ItemsTest, EnemiesAndShotsHurtByTouchOutsideTheTutorialBand) {
    const struct {
        const char* what;
        int band;
        bool shot, dead, cleared, hurt;
    } cases[] = {
        {"an enemy in band 1", 1, false, false, false, true},
        {"a shot in band 4", 4, true, false, false, true},
        {"an enemy in band 0", 0, false, false, false, false},
        {"a shot in band 0", 0, true, false, false, false},
        {"the dead", 1, false, true, false, false},
        {"during the stage clear", 1, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each row: invulnerability or a hurt flag left by the row before would
        // hide or fake a hit.
        ps() = PlayerState();
        ps().dead = c.dead;
        s->stageCleared = c.cleared;
        for (Actor& a : s->enemies) a.sheet = nullptr;
        for (Actor& a : s->enemyShots) a.sheet = nullptr;
        // Ten pixels to the side still overlaps, as the touching box is 32 wide. Only one array
        // gets an actor, so a hit can come only from the kind the row names.
        placeActor(c.shot ? s->enemyShots[60] : s->enemies[60], &touching, (int)player().x + 10,
                   (int)player().y);
        HitTarget t = target();
        contactVersusPlayer(s->enemies, s->enemyShots, c.band, t);
        // The three flags go together: a hit sets hurt, invulnerable and pendingDamage to 1, and
        // contact that does not count leaves them at 0.
        EXPECT_EQ(ps().hurt, c.hurt);
        EXPECT_EQ(ps().invulnerable, c.hurt);
        EXPECT_EQ(ps().pendingDamage, c.hurt);
    }
    s->stageCleared = 0;
}

TEST_F(ItemsTest, TheBarrierTakesTheWholeContactEvenFromTwoEnemiesAtOnce) {
    raiseBarrier();
    // Both overlap the player within a single call. If the second still counted once the first had
    // broken the barrier, hurt and pendingDamage would be 1.
    placeActor(s->enemies[3], &touching, (int)player().x, (int)player().y);
    placeActor(s->enemyShots[8], &touching, (int)player().x - 4, (int)player().y);
    headlessClearSounds();
    HitTarget t = target();
    contactVersusPlayer(s->enemies, s->enemyShots, 2, t);
    EXPECT_EQ(barrier().sheet, nullptr);
    EXPECT_EQ(ps().invulnerable, 1);
    EXPECT_EQ(ps().hurt, 0);
    EXPECT_EQ(ps().pendingDamage, 0);
    EXPECT_EQ(ps().hearts, 6);
    EXPECT_EQ(plays(SND_BARRIER_OFF), 1);
}

TEST_F(ItemsTest, BlastsHurtInEveryBandAndBreakTheBarrier) {
    // Same hit box as touching but another address. It serves the last check below, where the slot
    // and the overlap fit a blast and only the sheet differs.
    SpriteSheet lance = touching;
    const struct {
        const char* what;
        bool thrown;  // thrown slot 4, else explosion slot 99
        // A pointer to member lets the table name a sheet without tying it to a scene object; it
        // is applied to the scene where the blast is placed. That line needs s.get(), as
        // unique_ptr has no ->* operator.
        SpriteSheet GameSceneState::*sheet;
        bool barrierUp, hurt;
    } cases[] = {
        {"the player's bomb blast", true, &GameSceneState::bombBlastSheet, false, true},
        {"the player's charged blast", true, &GameSceneState::largeBombBlastSheet, false, true},
        {"a grenade's blast", false, &GameSceneState::bombBlastSheet, false, true},
        {"a large blast in the explosions is no grenade", false,
         &GameSceneState::largeBombBlastSheet, false, false},
        {"the bomb blast behind the barrier", true, &GameSceneState::bombBlastSheet, true, false},
        {"a grenade behind the barrier", false, &GameSceneState::bombBlastSheet, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ps() = PlayerState();
        barrier().sheet = nullptr;
        if (c.barrierUp) raiseBarrier();
        for (Actor& a : s->thrownWeapons) a.sheet = nullptr;
        s->explosions[99].sheet = nullptr;
        Actor& blast = c.thrown ? s->thrownWeapons[4] : s->explosions[99];
        placeActor(blast, &(s.get()->*c.sheet), (int)player().x - 40, (int)player().y - 40);
        headlessClearSounds();
        HitTarget t = target();
        blastVersusPlayer(s->thrownWeapons, s->explosions,
                          {&s->bombBlastSheet, &s->largeBombBlastSheet}, t);
        EXPECT_EQ(ps().hurt, c.hurt);
        EXPECT_EQ(ps().pendingDamage, c.hurt);
        // Invulnerability follows either outcome, a hurt or a broken barrier. The row with the
        // large blast among the explosions has neither, so it expects 0.
        EXPECT_EQ(ps().invulnerable, c.hurt || c.barrierUp);
        EXPECT_EQ(barrier().sheet, nullptr);
        EXPECT_EQ(plays(SND_BARRIER_OFF), c.barrierUp ? 1 : 0);
    }
    // A lance in thrown slot 4 is no blast.
    ps() = PlayerState();
    // The last row left a grenade's blast here; it must go, or it would hurt the player and hide
    // what the lance does.
    s->explosions[99].sheet = nullptr;
    placeActor(s->thrownWeapons[4], &lance, (int)player().x, (int)player().y);
    HitTarget t = target();
    blastVersusPlayer(s->thrownWeapons, s->explosions,
                      {&s->bombBlastSheet, &s->largeBombBlastSheet}, t);
    EXPECT_EQ(ps().hurt, 0);
}

TEST_F(ItemsTest, AbsorbingBreaksTheBarrierWithoutHurtOrHeartLoss) {
    raiseBarrier();
    ps().hearts = 4;
    headlessClearSounds();
    // Called directly, with nothing touching the player: the function itself does the whole
    // exchange, barrier for invulnerability, and leaves the hearts alone.
    absorbHitWithBarrier(ps(), barrier(), s->soundBank);
    EXPECT_EQ(barrier().sheet, nullptr);
    EXPECT_EQ(ps().invulnerable, 1);
    EXPECT_EQ(ps().hurt, 0);
    EXPECT_EQ(ps().pendingDamage, 0);
    EXPECT_EQ(ps().hearts, 4);
    EXPECT_EQ(plays(SND_BARRIER_OFF), 1);
}

// --- In play ---------------------------------------------------------------------------------

TEST_F(ItemsTest, InPlayAHeartAtFullHealthRaisesABarrierThatShieldsOneHit) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    frame();  // band 1's first frame
    // 12 hearts is full health, where a heart raises the barrier instead of healing. The item goes
    // into slot 20 after the first frame, because that frame fills slots from 0 with the map's own
    // items.
    ps().hearts = 12;
    itemOnPlayer(20, Heart);
    frame();
    ASSERT_NE(barrier().sheet, nullptr);
    EXPECT_EQ(s->items[20].sheet, nullptr);
    // The shot is placed only after the barrier is up. The hearts must still be 12 afterwards,
    // which shows that the barrier paid for the hit.
    placeActor(s->enemyShots[5], &touching, (int)player().x, (int)player().y);
    frame();
    EXPECT_EQ(barrier().sheet, nullptr);
    EXPECT_EQ(ps().invulnerable, 1);
    EXPECT_EQ(ps().hurt, 0);
    EXPECT_EQ(ps().hearts, 12);
}

TEST_F(ItemsTest, InTheTutorialBandEnemiesPassThroughThePlayerButABlastDoesNot) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    endSequence->savedBand = 0;
    // Setting the scene up again for band 0 comes before the barrier sheet is rebuilt, the same
    // order as in SetUp.
    setUpGameScene(*s);
    weaponSystem->barrierSheet = buildSheet(kBarrierSheetParams);
    frame();
    placeActor(s->enemies[50], &touching, (int)player().x, (int)player().y);
    placeActor(s->enemyShots[51], &touching, (int)player().x, (int)player().y);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_EQ(ps().hurt, 0);
    EXPECT_EQ(ps().invulnerable, 0);
    EXPECT_EQ(ps().hearts, 6);
    // His own bomb's blast still hurts him here.
    placeActor(s->thrownWeapons[4], &s->bombBlastSheet, (int)player().x - 48, (int)player().y - 48);
    // The enemy and shot placed earlier were harmless for three frames, so a hurt in this frame is
    // put down to the blast.
    frame();
    EXPECT_EQ(ps().hurt, 1);
    EXPECT_EQ(ps().invulnerable, 1);
}

}  // namespace

// The real game, from its entry, walking band 0: the trace shows the items lying and the knife
// taken on the way.
TEST(ItemsInTheTrace, TheTutorialWalkPicksUpTheKnife) {
    const std::string trace = ::testing::TempDir() + "items_trace.jsonl";
    // The program is started by a relative path, so the test has to run in the directory that
    // holds replay. Its output is thrown away; only the exit status and the trace file are used.
    const std::string cmd = "./replay --band 0 --frames 200 --movie " +
                            std::string(SEVENARMS_TEST_DATA) + "/movies/walk_band0.txt --trace " +
                            trace + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(trace);
    std::string line, first, taken;
    while (std::getline(in, line)) {
        // Keeps two lines of the trace: the very first, and the first one that logs the pickup
        // sound.
        if (first.empty()) first = line;
        if (taken.empty() && line.find("Item_PickUp02") != std::string::npos) taken = line;
    }
    // The comma is part of the search, so that 1 cannot match a longer number such as 10. The walk
    // starts with kind 1 and two items lying; the line with the pickup sound must already show
    // kind 0 and one item, so the sound, the weapon change and the item's removal fall in the same
    // body.
    EXPECT_NE(first.find("\"kind\":1,"), std::string::npos) << first;
    EXPECT_NE(first.find("\"items\":2,"), std::string::npos) << first;
    ASSERT_FALSE(taken.empty());
    EXPECT_NE(taken.find("\"kind\":0,"), std::string::npos) << taken;
    EXPECT_NE(taken.find("\"items\":1,"), std::string::npos) << taken;
    std::remove(trace.c_str());
}
