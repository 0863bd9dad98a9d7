// assist_play.cpp -- the assists that act on the game's state and input between the rules' steps.
#include "app/assist_play.h"

#include "app/assists.h"
#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/player_game.h"
#include "core/globals.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/player_graphics.h"
#include "player/player_movement.h"
#include "weapons/weapon_system.h"
#include "weapons/weapon_throw.h"

namespace {

const int32_t kThrowMask = kThrowButtons[0] | kThrowButtons[1] | kThrowButtons[2];
const int32_t kSkipMask = kThrowMask | PAD_Z | PAD_C | PAD_SPACE;
// More steps than any sequence has; the loop stops at the step that finishes it.
const int kAllSteps = 4000;
const int kLevelSlots = 7;

// What the assists carry from one frame to the next, cleared at each scene start.
struct AssistCarry {
    int32_t realInput = 0, prevRealInput = 0;
    int32_t heldBit = 0;          // the throw button held virtually, 0 for none
    bool waitForRelease = false;  // tap: the tap that threw is still down
    bool autoStarted = false;     // auto: the first press has thrown
    bool shielded = false;
    int32_t keptInvulnerableCount = 0;
    bool haveGround = false, returnedSinceGround = false;
    float groundX = 0.0f, groundY = 0.0f;
};

AssistCarry carry;

int32_t firstThrowBit(int32_t bits) {
    for (int32_t b : kThrowButtons)
        if (bits & b) return b;
    return 0;
}

int32_t tapThrowBits(int32_t real, bool pressed) {
    AssistCarry& c = carry;
    if (c.heldBit) {
        if (!pressed) return c.heldBit;
        c.heldBit = 0;
        c.waitForRelease = true;
        return 0;  // the release the rules throw on
    }
    if (c.waitForRelease) {
        if (!real) c.waitForRelease = false;
        return 0;
    }
    if (pressed) c.heldBit = firstThrowBit(real);
    return c.heldBit;
}

int32_t autoThrowBits(int32_t real, bool pressed) {
    AssistCarry& c = carry;
    if (!c.autoStarted) {
        // The first press throws as a press does; the charge builds from the next frame, when
        // the throw's own cool-down keeps the virtual press from throwing again.
        if (pressed) {
            c.autoStarted = true;
            c.heldBit = firstThrowBit(real);
        }
        return real;
    }
    return pressed ? 0 : c.heldBit;
}

void returnFallenHero(GameSceneState& s) {
    AssistCarry& c = carry;
    Actor& player = s.playerActors[0];
    PlayerState& ps = s.playerState;
    if (!c.haveGround || c.returnedSinceGround) {
        // The place he stood is gone (a block, or nothing yet): the band's start is not.
        c.groundX = kPlayerStartX;
        c.groundY = kPlayerStartY;
        cameraX = cameraY = 0.0f;
    }
    player.x = c.groundX;
    player.y = c.groundY;
    player.vx = player.vy = 0.0f;
    ps.prevY = player.y;
    c.returnedSinceGround = true;
}

}  // namespace

void startSceneAssists() {
    if (playerGame) activeAssists = assistsFromSettings();
    PlatSetGameSpeed(activeAssists.speed);
    carry = AssistCarry();
}

void endSceneAssists() { PlatSetGameSpeed(100); }

void assistsBeforeFrame(GameSceneState& s) {
    PlayerState& ps = s.playerState;
    const Assists& a = activeAssists;
    if (a.extraHearts > 0 && s.stageSetupPending && !ps.dead && ps.hearts < kAssistMaxHearts) {
        const int32_t h = ps.hearts + a.extraHearts;
        ps.hearts = h < kAssistMaxHearts ? h : kAssistMaxHearts;
    }
    carry.shielded = a.invincible && !ps.invulnerable && !ps.dead;
    if (carry.shielded) {
        // The rules count the shield down once before they draw the hero: one more here, and
        // he is drawn as at rest, unblinking.
        carry.keptInvulnerableCount = playerGraphics->invulnerableTimer;
        playerGraphics->invulnerableTimer += 1;
        ps.invulnerable = 1;
    }
}

void assistsAfterFrame(GameSceneState& s) {
    PlayerState& ps = s.playerState;
    AssistCarry& c = carry;
    if (c.shielded) {
        ps.invulnerable = 0;
        playerGraphics->invulnerableTimer = c.keptInvulnerableCount;
        c.shielded = false;
    }
    if (!activeAssists.invincible || ps.dead || s.stageCleared) return;
    const Actor& player = s.playerActors[0];
    if (!ps.playerAirborne && player.y <= (float)kScreenHeight) {
        c.haveGround = true;
        c.returnedSinceGround = false;
        c.groundX = player.x;
        c.groundY = player.y;
    }
    // Below the screen, a fall of under 64 pixels a frame is still short of the fall line.
    if (player.y > (float)kScreenHeight) returnFallenHero(s);
}

int32_t assistedInput(int32_t input) {
    AssistCarry& c = carry;
    c.prevRealInput = c.realInput;
    c.realInput = input;
    const int charge = activeAssists.charge;
    if (charge != CHARGE_TAP && charge != CHARGE_AUTO) return input;
    const int32_t real = input & kThrowMask;
    const bool pressed = (real & ~(c.prevRealInput & kThrowMask)) != 0;
    const int32_t bits =
        charge == CHARGE_TAP ? tapThrowBits(real, pressed) : autoThrowBits(real, pressed);
    return (input & ~kThrowMask) | bits;
}

int assistedEndSteps(const GameSceneState& s) {
    if (!activeAssists.skipSequences) return kEndStepsPerFrame;
    if (!s.playerState.dead && !s.stageCleared) return kEndStepsPerFrame;
    // The throw that killed the boss (or the jump into the pit) is not a skip: only a press
    // once the sequence shows.
    if (endSequence->sequenceStep == 0) return kEndStepsPerFrame;
    const int32_t pressed = carry.realInput & ~carry.prevRealInput & kSkipMask;
    return pressed ? kAllSteps : kEndStepsPerFrame;
}

void assistedGameOverPenalty() {
    WeaponSystem& ws = *weaponSystem;
    int32_t levels[kLevelSlots];
    for (int i = 0; i < kLevelSlots; ++i) levels[i] = ws.proficiencyLevels[i];
    const int32_t points = ws.proficiencyPoints;
    loseProficiencyOnGameOver();
    if (!activeAssists.keepLevel) return;
    // Given back at once, so every way on (Continue now, or a saved game later) finds them.
    for (int i = 0; i < kLevelSlots; ++i) ws.proficiencyLevels[i] = levels[i];
    ws.proficiencyPoints = points;
}
