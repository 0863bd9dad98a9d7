// game_scene.cpp -- the scene that plays the stages: set-up, the ordered frame body, world restart.
#include "app/game_scene.h"

#include <cstring>

#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/scenes.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_marker.h"
#include "player/player_movement.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"
#include "world/camera.h"
#include "world/scenery.h"

const GameSceneState* activeGameScene = nullptr;

namespace {

// Large (over 100 KB): kept for the process and set up afresh at each scene start.
GameSceneState gameState;

void buildSheets(GameSceneState& s) {
    s.runSheet = loadSheet("graphics/Korrin.png", nullptr, 32, 32, 3, 3, 3, 0, 0, 30, 32, 0);
    s.runSheet.soundInPlace = true;
    s.deathSheet =
        loadSheet("graphics/Death_Man_Anime.png", nullptr, 32, 32, 4, 8, 7, 0, 0, 0, 0, 0);
    s.deadSheet = loadStrip("graphics/Death_Man_End.png", 1, 1);
    s.bombBlastSheet = loadSheet("graphics/Big_Bomb_Effect.png", "sound\\bomb_explosion02.wav", 128,
                                 128, 4, 8, 5, 0, 0, 128, 128, 1);
    s.largeBombBlastSheet =
        loadSheet("graphics/Large_Bomb_Effect.png", "sound\\bomb_explosion02.wav", 192, 192, 4, 8,
                  5, 12, 12, 168, 168, 1);
    s.heartItemSheet =
        loadSheet("graphics/Heart00-02.png", nullptr, 32, 32, 6, 6, 10, 0, 0, 32, 32, 0);
    struct {
        SpriteSheet* sheet;
        const char* file;
    } items[] = {
        {&s.knifeItemSheet, "graphics/Knife_Anime.png"},
        {&s.lanceItemSheet, "graphics/Lance_Anime.png"},
        {&s.swordItemSheet, "graphics/Sword_Anime02.png"},
        {&s.bombItemSheet, "graphics/Bomb_Anime.png"},
        {&s.reflectorItemSheet, "graphics/Reflector_Anime.png"},
        {&s.bowItemSheet, "graphics/Bow_Anime.png"},
    };
    for (const auto& it : items)
        *it.sheet = loadSheet(it.file, nullptr, 20, 20, 5, 5, 3, 0, 0, 20, 20, 0);
}

template <int N>
void freeAll(Actor (&actors)[N]) {
    for (Actor& a : actors) resetActor(a);
}

void resetScalars(GameSceneState& s) {
    s.stageSetupPending = 1;
    s.stageCleared = s.playerAirborne = s.hurt = s.invulnerable = s.pendingDamage = s.dead = 0;
    s.hearts = 6;
    s.prevY = 0.0f;
    s.deathTimeMs = 0;
    s.input = s.prevInput = 0;
    s.upHeld = s.downHeld = 0;
    s.throwCooldown = 110;
    s.speedBonus = 0;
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
    if (playerGraphics->invulnerableTimer % 2 == 0) return;
    if (weaponSystem->charged) {
        s.tintPulse += 20;
        if (s.tintPulse >= 255) s.tintPulse = 0;
        PlatSetBrightness(255, s.tintPulse, 255);
    }
    drawActors(s.playerActors, kPlayerSlots);
    PlatSetBrightness(255, 255, 255);
}

bool frame(void* p) { return gameSceneFrame(*(GameSceneState*)p); }

}  // namespace

void setUpGameScene(GameSceneState& s) {
    cameraX = cameraY = 0.0f;
    s.entered = currentScene;
    PlatSeedRandom();
    s.tileset = loadTileset();
    s.musicHandle = PlatLoadSound("sound\\Stage_1.mp3", 3, -1);
    loadSoundBank(s.soundBank);
    s.backgroundOffset = s.signOffset = 0;
    s.band = playerGraphics->skipTutorial ? 1 : endSequence->savedBand;
    if (s.band < 0 || s.band > 5)
        s.band = 0;  // a band from outside this scene is never trusted blindly
    resetScalars(s);
    fillStageMap(s.map);
    buildSheets(s);
    freeAll(s.playerActors);
    freeAll(s.thrownWeapons);
    freeAll(s.enemies);
    freeAll(s.enemyShots);
    freeAll(s.effects);
    freeAll(s.explosions);
    freeAll(s.items);
    freeAll(s.blockActors);
    setUpPlayer(*playerGraphics, s.playerActors[0], &s.runSheet, s.prevY);
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    resetScenery();
    loadSceneryImages();
}

void restartWorld(GameSceneState& s) {
    freeAll(s.thrownWeapons);
    freeAll(s.enemies);
    freeAll(s.enemyShots);
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    resetScenery();
    s.backgroundOffset = s.signOffset = 0;
    for (Actor& a : s.blockActors) a.sheet = nullptr;
}

bool gameSceneFrame(GameSceneState& s) {
    Actor& player = s.playerActors[0];

    updateStageMusic(s.band, s.musicHandle, s.stageSetupPending, s.bossFlags, s.enemies);
    s.prevInput = s.input;
    s.input = PlatReadInput();
    player.vx = player.vy = 0.0f;
    if (s.playerAirborne) applyGravity(player, s.prevY);
    s.speedBonus = weaponSystem->currentKind == Knife ? weaponSystem->currentLevel / 2 : 0;
    PlayerControls controls = {s.input,    s.prevInput,      s.hurt,      s.stageCleared,
                               s.dead,     s.playerAirborne, s.prevY,     s.throwCooldown,
                               s.upHeld,   s.downHeld,       &s.runSheet, s.speedBonus,
                               s.soundBank};
    handlePlayerInput(player, controls);
    // The band's set-up is done in its first frame; the enemy spawner will take this over.
    s.stageSetupPending = 0;
    if (!s.playerAirborne) s.playerAirborne = 1;

    updateActors(s.playerActors, kPlayerSlots);
    updateActors(s.enemies, kActorSlots);
    updateActors(s.enemyShots, kActorSlots);
    updateActors(s.thrownWeapons, 5);
    updateActors(s.effects, kActorSlots);
    updateActors(s.explosions, kActorSlots);
    updateActors(s.items, kActorSlots);
    updateActors(s.blockActors, kBlockSlots);

    resolvePlayerTiles(s.map, player, s.band, s.prevY, s.playerAirborne);

    drawBackground(s.band, s.backgroundOffset, s.soundBank);
    drawStageBand(s.map, s.band, s.tileset);
    spawnPassBlocks(s.stageSetupPending, s.map, s.band, s.blockActors);
    if (s.band == 0) drawSigns(s.signOffset);
    runStageEvents(s.stageSetupPending, s.map, s.band, player, s.soundBank);
    drawActors(s.enemies, kActorSlots);
    drawActors(s.enemyShots, kActorSlots);
    drawActors(s.thrownWeapons, 5);
    drawActors(s.explosions, kActorSlots);
    drawActors(s.items, kActorSlots);
    drawPlayer(s);
    drawActors(s.effects, kActorSlots);
    drawActors(s.blockActors, kBlockSlots);
    drawPlayerMarker(player);

    followCamera(player, s.speedBonus, s.backgroundOffset, s.signOffset);
    return true;
}

bool GameScene() {
    GameSceneState& s = gameState;
    setUpGameScene(s);
    activeGameScene = &s;
    runFrameLoop("game", frame, &s);
    activeGameScene = nullptr;
    PlatReleaseAllImages();
    PlatReleaseAllSounds();
    return currentScene != s.entered;
}
