// game_scene.cpp -- the scene that plays the stages: set-up, the ordered frame body, world restart.
#include "app/game_scene.h"

#include "app/game_clock.h"
#include "app/hud_clock.h"

#include <cassert>
#include <cstring>

#include "app/assist_look.h"
#include "app/assist_play.h"
#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/game_clock.h"
#include "app/ghost_run.h"
#include "app/invariants.h"
#include "app/kill_effects.h"
#include "app/record_watch.h"
#include "app/save_game.h"
#include "app/scenes.h"
#include "app/time_attack.h"
#include "app/tool_hooks.h"
#include "enemies/enemy_passes.h"
#include "enemies/enemy_system.h"
#include "platform/band_data.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_health.h"
#include "player/player_marker.h"
#include "player/player_step.h"
#include "weapons/item_timers.h"
#include "weapons/items.h"
#include "weapons/player_contact.h"
#include "weapons/thrown_weapons.h"
#include "weapons/weapon_display.h"
#include "weapons/weapon_system.h"
#include "weapons/weapon_throw.h"
#include "world/camera.h"
#include "world/scenery.h"

namespace {

// Large (over 100 KB): kept for the process and set up afresh at each scene start.
GameSceneState gameState;

// The scene's sheets in building order.
const SheetRow<GameSceneState> kSceneSheets[] = {
    // sheet                        picture (file and cells), loop sound, frame time,
    //                              hit box x/y/w/h, loops
    {&GameSceneState::runSheet, {PIC_KORRIN, nullptr, 3, 0, 0, kPlayerHitWidth, 32, 0}},
    {&GameSceneState::deathSheet, {PIC_DEATH_MAN_ANIME, nullptr, 7, 0, 0, 0, 0, 0}},
    {&GameSceneState::deadSheet, {PIC_DEATH_MAN_END, nullptr, 1, 0, 0, 0, 0, 0}},
    {&GameSceneState::bombBlastSheet,
     {PIC_BIG_BOMB_EFFECT, "sound\\bomb_explosion02.wav", 5, 0, 0, 128, 128, 1}},
    {&GameSceneState::largeBombBlastSheet,
     {PIC_LARGE_BOMB_EFFECT, "sound\\bomb_explosion02.wav", 5, 12, 12, 168, 168, 1}},
    {&GameSceneState::heartItemSheet, {PIC_HEART00_02, nullptr, 10, 0, 0, 32, 32, 0}},
    {&GameSceneState::knifeItemSheet, {PIC_KNIFE_ANIME, nullptr, 3, 0, 0, 20, 20, 0}},
    {&GameSceneState::lanceItemSheet, {PIC_LANCE_ANIME, nullptr, 3, 0, 0, 20, 20, 0}},
    {&GameSceneState::swordItemSheet, {PIC_SWORD_ANIME02, nullptr, 3, 0, 0, 20, 20, 0}},
    {&GameSceneState::bombItemSheet, {PIC_BOMB_ANIME, nullptr, 3, 0, 0, 20, 20, 0}},
    {&GameSceneState::reflectorItemSheet, {PIC_REFLECTOR_ANIME, nullptr, 3, 0, 0, 20, 20, 0}},
    {&GameSceneState::bowItemSheet, {PIC_BOW_ANIME, nullptr, 3, 0, 0, 20, 20, 0}},
};

void buildSceneSheets(GameSceneState& s) {
    buildSheets(s, kSceneSheets);
    s.runSheet.soundInPlace = true;
}

// Taking the array by reference lets the compiler supply N, so the loop covers the whole array
// whatever its size; a bare pointer would not compile here.
template <int N>
void freeAll(Actor (&actors)[N]) {
    for (Actor& a : actors) resetActor(a);
}

// Must run before setUpPlayer, which is handed prevY from the fresh playerState. Setting
// stageSetupPending makes the next frame treat the band as just entered and place its items and
// enemies.
void resetScalars(GameSceneState& s) {
    s.stageSetupPending = 1;
    s.stageCleared = 0;
    s.playerState = PlayerState();
    s.tintPulse = 0;
    std::memset(s.enemyHp, 0, sizeof s.enemyHp);
    std::memset(s.enemyCentreX, 0, sizeof s.enemyCentreX);
    std::memset(s.enemyCentreY, 0, sizeof s.enemyCentreY);
    std::memset(s.bossFlags, 0, sizeof s.bossFlags);
    std::memset(s.itemKinds, 0, sizeof s.itemKinds);
    std::memset(s.itemActive, 0, sizeof s.itemActive);
    std::memset(s.slotDamage, 0, sizeof s.slotDamage);
}

// Blinks while invulnerable; pulses magenta while a charge is complete.
void drawPlayer(GameSceneState& s) {
    // Even values hide the player, so the timer has to rest on an odd value for him to be seen
    // when nothing has hit him.
    if (playerGraphics->invulnerableTimer % 2 == 0) return;
    if (weaponSystem->charged) {
        // Green climbs by 20 a drawn frame: 20, 40, up to 240, then 260 passes the limit and falls
        // back to 0, a cycle of 13 frames. Hidden frames return above and do not advance it.
        s.tintPulse += 20;
        if (s.tintPulse >= 255) s.tintPulse = 0;
        PlatSetBrightness(255, s.tintPulse, 255);
    }
    drawActors(s.playerActors);
    // The brightness stays set in the platform, so without this the tint would spill onto
    // everything drawn after the player.
    PlatSetBrightness(255, 255, 255);
}

// Wraps the rules' frame with the watchers and the clock. The result is held in goOn instead of
// returned at once, so the last frame of a game over is still counted and recorded. On the frame
// that finishes a stage clear, the band has already moved on and stageCleared is 0, so that frame
// counts as the first of the new band.
bool frame(void* p) {
    GameSceneState& s = *(GameSceneState*)p;
    watchRecordsBefore(s);
    timeAttackBeforeBody();
    bool goOn = gameSceneFrame(s);
    tickGameClock(s.band, s.stageCleared != 0);
    watchRecordsAfter(s);
    drawClearNote(s);
    drawHudClock();
    if (!timeAttackAfterBody(s)) goOn = false;
    return goOn;
}

}  // namespace

// Prepares the kept record for one run of the scene, replacing what the last run left in it. The
// order matters: the band is chosen before the scalars are reset, and both the scalars and the
// sheets are ready before setUpPlayer takes prevY and runSheet from them.
void setUpGameScene(GameSceneState& s) {
    cameraX = cameraY = 0.0f;
    s.entered = currentScene;
    PlatSeedRandom();
    // The same choice is made again for s.band below; change the two together, or the scene waits
    // for one band's data and plays another.
    PlatAwaitBandData(playerGraphics->skipTutorial ? 1 : endSequence->savedBand);
    s.tileset = loadTileset();
    s.musicHandle = PlatLoadSound("sound\\Stage_1.mp3", 3);
    loadSoundBank(s.soundBank);
    s.backgroundOffset = s.signOffset = 0;
    // With skipTutorial set, savedBand is ignored and play starts in band 1. Otherwise a continue
    // lands where gameOverStep recorded the death: dying in band 3 starts band 3 again.
    s.band = playerGraphics->skipTutorial ? 1 : endSequence->savedBand;
    if (s.band < 0 || s.band > 5)
        s.band = 0;  // a band from outside this scene is never trusted blindly
    resetScalars(s);
    fillStageMap(s.map);
    buildSceneSheets(s);
    freeAll(s.playerActors);
    freeAll(s.thrownWeapons);
    freeAll(s.enemies);
    freeAll(s.enemyShots);
    freeAll(s.effects);
    freeAll(s.explosions);
    freeAll(s.items);
    freeAll(s.blockActors);
    setUpPlayer(*playerGraphics, s.playerActors[0], &s.runSheet, s.playerState.prevY);
    resetEnemies(s.enemies, s.enemyShots);
    setUpWeapons(s.thrownWeapons);
    freeAll(s.effects);
    freeAll(s.explosions);
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    setUpEndSequence();
    resetScenery();
    loadSceneryImages();
    loadSceneLook(s.look);
    startSceneAssists();
}

// Does the part of a band change that moveToNextBand leaves undone; that function has already
// moved the player, items, camera and band number. The map, sheets and sounds loaded at scene
// start are kept, since the frame picks out its band by number.
void restartWorld(GameSceneState& s) {
    setUpWeapons(s.thrownWeapons);
    resetEnemies(s.enemies, s.enemyShots);
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    resetScenery();
    s.backgroundOffset = s.signOffset = 0;
    for (Actor& a : s.blockActors) a.sheet = nullptr;
}

// Gathers the item arrays and sheets of s for the item functions, so the result must not outlive
// s. The weapon sheets go by position: the null in fifth place keeps the reflector and bow sheets
// sixth and seventh.
ItemSlots itemSlotsOf(GameSceneState& s) {
    return ItemSlots{s.items,
                     s.itemKinds,
                     s.itemActive,
                     &s.heartItemSheet,
                     {&s.knifeItemSheet, &s.lanceItemSheet, &s.swordItemSheet, &s.bombItemSheet,
                      nullptr, &s.reflectorItemSheet, &s.bowItemSheet}};
}

// Plays one frame in a fixed order: controls and spawning, collisions, motion, drawing, end
// sequence, camera. Returns false only when a game over has finished, with currentScene already
// set to the next scene.
bool gameSceneFrame(GameSceneState& s) {
    // setUpGameScene brings the band into 0 to 5, and moveToNextBand stops raising it at 5.
    assert(s.band >= 0 && s.band < kBandCount);
    assistsBeforeFrame(s);
    PlayerState& ps = s.playerState;
    Actor& player = s.playerActors[0];
    const PlayerStepContext playerContext = {&s.runSheet, &s.soundBank, s.stageCleared};
    ItemSlots itemSlots = itemSlotsOf(s);
    WeaponActors weapons = {s.thrownWeapons, s.slotDamage, s.effects, s.explosions, s.soundBank};
    EnemyTargets targets = {s.enemies,      s.enemyHp,   s.enemyCentreX,
                            s.enemyCentreY, s.bossFlags, s.enemyShots};

    // The numbers are the steps of the frame in the game's design, 1 to 36; lines without one
    // only draw what the numbered steps leave.
    // Update: music, the player's controls and throw, the band's first-frame set-up.
    updateStageMusic(s.band, s.musicHandle, s.stageSetupPending, s.bossFlags, s.enemies);  // 1
    // 4
    int32_t speedBonus = weaponSystem->currentKind == Knife ? weaponSystem->currentLevel / 2 : 0;
    const int32_t input = assistedInput(PlatReadInput());
    // The bonus is half the knife's level, rounded down, so level 3 gives 1; any other weapon in
    // hand gives 0.
    beginPlayerStep(ps, player, input, speedBonus, playerContext);                       // 2, 3, 5
    updateChargeAndThrow(ps, player, s.stageCleared, weapons);                           // 6
    // Steps 8, 27 and 29 are handed the same flag later in this frame, so placing the items must
    // not clear it.
    if (s.stageSetupPending) placeMapItems(s.band, s.map, itemSlots);                    // 7
    spawnEnemies(s.band, s.stageSetupPending, s.map, s.enemyHp, s.enemies, s.bossFlags,  // 8
                 s.enemyCentreX, s.enemyCentreY);
    updateEnemyAttacks(s.enemyShots, s.enemies, player, s.effects, s.soundBank, s.enemyHp);  // 9
    // Has to come before step 22, which works the player against the map, because step 23 then
    // reads playerAirborne. Made any later, the assumption would wipe out a landing.
    assumePlayerAirborne(ps);                                                                // 10

    // Collisions: items picked up; enemies, shots and blasts against the player and his barrier;
    // thrown weapons against tiles and enemies.
    pickUpItems(itemSlots, player, ps, s.thrownWeapons, s.effects, s.soundBank);  // 11
    HitTarget hitTarget = {player, ps, s.effects[kBarrierEffectSlot], s.soundBank, s.stageCleared};
    if (!ps.invulnerable) contactVersusPlayer(s.enemies, s.enemyShots, s.band, hitTarget);  // 12
    // Tested again because the contact step works on the same player state: if a touch has just
    // made him invulnerable, a blast in the same frame is skipped.
    if (!ps.invulnerable)
        blastVersusPlayer(s.thrownWeapons, s.explosions,
                          {&s.bombBlastSheet, &s.largeBombBlastSheet}, hitTarget);
    weaponsVersusTiles(weapons, s.map, s.band);                       // 13
    explodeDeadGrenades(s.enemies, s.explosions, &s.bombBlastSheet);  // 14
    HitContext hits = {s.band,         ps.dead,  player, &s.bombBlastSheet, &s.largeBombBlastSheet,
                       s.stageCleared, itemSlots};
    weaponsVersusEnemies(targets, weapons, hits);  // 15
    // Items turn to their next kind once the weapon hits have dropped what they drop.
    cycleItemKinds(itemSlots);  // 16

    // Motion: one pass over every actor array, then what leaves, steers and lands.
    updateActors(s.playerActors);  // 17
    updateActors(s.enemies);
    updateActors(s.enemyShots);
    updateActors(s.thrownWeapons);
    updateActors(s.effects);
    updateActors(s.explosions);
    updateActors(s.items);
    updateActors(s.blockActors);
    // The removals follow the motion pass, so they judge this frame's positions, and the steering
    // and tile steps after them no longer meet what has left.
    removeOffscreenWeapons(s.thrownWeapons);                  // 18
    cullEnemiesAndShots(s.enemies, s.enemyShots);             // 19
    updateBombArc(s.thrownWeapons, ps.input, ps.prevInput);   // 20
    steerEnemies(s.enemies, s.bossFlags, s.enemyHp, player);  // 21
    finishPlayerStep(ps, player, s.map, s.band,               // 22
                     {s.stageCleared, &s.effects[kBarrierEffectSlot], &s.soundBank});
    updateEnemyPhysics(s.map, s.enemies, s.band, s.soundBank, s.enemyHp, ps.playerAirborne);  // 23
    bombVersusTiles(s.map, s.thrownWeapons, s.band);                                          // 24

    // Drawing, back to front, the HUD last.
    observeKillEffects(s.look.fx, s);
    drawBackground(s.band, s.backgroundOffset, s.soundBank);                  // 25
    drawStageBand(s.map, s.band, s.tileset);                                  // 26
    spawnPassBlocks(s.stageSetupPending, s.map, s.band, s.blockActors);       // 27
    if (s.band == 0) drawSigns(s.signOffset);                                 // 28
    runStageEvents(s.stageSetupPending, s.map, s.band, player, s.soundBank);  // 29
    drawEnemiesStanding(s);                                                   // 30
    drawShotOutlines(s);
    drawActors(s.enemyShots);
    drawChargedThrows(s);
    drawActors(s.thrownWeapons);
    drawActors(s.explosions);
    drawActors(s.items);
    drawChargeAura(s);
    drawGhostHero(s);
    // The pose is lent for drawing only. The outline and the player must both be drawn before
    // endThrowPose takes it back, and nothing between may return early, or the lent pose would
    // reach the next frame's rules.
    const ThrowPoseLend pose = beginThrowPose(s);
    drawHeroOutline(s);
    drawPlayer(s);  // 31
    endThrowPose(s, pose);
    drawActors(s.effects);  // 32
    drawActors(s.blockActors);
    drawKillBursts(s.look.fx);
    drawLifeBarsStanding(s);  // 33
    drawBounceGauges(s.enemies, s.bossFlags, s.signOffset);
    drawHitFlash(s);
    drawThanks(s);
    beginLargeHud();
    drawHudPanels(s);
    drawHearts(ps.hearts);  // 34
    drawHeartBreak(s);
    drawWeaponWindow();
    drawProficiencyGauge();
    endLargeHud();
    drawPlayerMarker(player);
    drawLevelUpAndBanner(s.look.fx, s);

    // Sequence: a stage clear or a game over runs two of its steps per frame, drawn on top, and
    // stops at the step that finishes it.
    for (int step = 0, steps = assistedEndSteps(s); step < steps; ++step) {  // 35
        // Does nothing unless the player is dead or the stage is cleared. At two steps a frame, a
        // game over finishes on step 841, the first step of its 421st frame, and a stage clear on
        // step 1321, the first of its 661st; leaving the loop there keeps a second step from
        // running after the finish.
        EndSequenceResult r = stepEndSequence(s);
        if (r == kStageClearFinished) {
            restartWorld(s);
            // The band has already been raised, so clearing band 2 saves band 3, the one to be
            // played next.
            saveAtStageClear(s.band);
            break;
        }
        if (r == kGameOverFinished) {
            // The penalty comes before the save, so the save is made from the state after it. The
            // return skips the camera and the after-frame work, as no further frame of this run
            // follows.
            assistedGameOverPenalty();
            saveAtGameOver();
            return false;
        }
    }

    // Camera, after the drawing: the next frame shows where it moved.
    followCamera(player, ps.speedBonus, s.backgroundOffset, s.signOffset);  // 36
    assistsAfterFrame(s);
    assertInvariants(s);
    return true;
}

// Returns the record to its initial values outside a scene run, and withdraws it from the tool
// hooks, which GameScene gives a pointer to it while running.
void resetGameSceneRecord() {
    gameState = GameSceneState();
    noteGameSceneRunning(nullptr);
}

bool GameScene() {
    GameSceneState& s = gameState;
    setUpGameScene(s);
    noteGameSceneRunning(&s);
    runFrameLoop("game", frame, &s);
    endSceneAssists();
    noteGameSceneRunning(nullptr);
    // Every handle still held in the kept record and in the end sequence is stale from here on;
    // setUpGameScene loads them again before the next run uses them.
    PlatReleaseAllImages();
    PlatReleaseAllSounds();
    // Still equal when Escape or a closed window ended the loop, and the program then ends. A game
    // over or a quit to title has changed currentScene, so the chain goes on.
    return currentScene != s.entered;
}
