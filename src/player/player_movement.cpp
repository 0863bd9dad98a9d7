// player_movement.cpp -- walking, jumping, falling and colliding with the tiles of the band in
// play.
#include "player/player_movement.h"

#include "app/globals.h"
#include "platform/platform.h"

namespace {

const float kJumpLift = 12.0f;
const float kGravity = 0.5f;
const float kCeilingPush = 10.0f;
const float kTopLimit = -32.0f;

// The player's probes name pixels by truncated integers; the cell read is the band's.
int32_t probe(const StageMap& map, int band, int px, int py) { return tileAt(map, band, px, py); }

void setSheet(Actor& player, SpriteSheet* sheet) {
    if (player.sheet == sheet) return;
    player.sheet = sheet;
    player.birthFrame = FrameCounter;
}

}  // namespace

void setUpPlayer(PlayerGraphics& graphics, Actor& player, SpriteSheet* runSheet, float& prevY) {
    graphics.standSheet = loadStrip("graphics/Stand_Man.png", 1, 1);
    graphics.standSheet.hitBox = makeCellRect(0, 0, 30, 32);
    graphics.jumpSheet = loadStrip("graphics/Jamp_Man.png", 1, 1);
    graphics.jumpSheet.hitBox = makeCellRect(0, 0, 30, 32);
    graphics.damageSheet = loadStrip("graphics/Damage_Man.png", 1, 1);
    graphics.heartImage = PlatLoadImage("graphics\\Heart00.png");
    graphics.extraHeartImage = PlatLoadImage("graphics\\heart02.png");
    graphics.hurtTimer = 15;
    graphics.invulnerableTimer = 75;
    placeActor(player, runSheet, 160, 448);
    prevY = kPlayerStartY;
    graphics.skipTutorial = 0;
}

void applyGravity(Actor& player, float& prevY) {
    setSheet(player, &playerGraphics->jumpSheet);
    float d = (player.y - prevY) + kGravity;
    prevY = player.y;
    player.y = d + player.y;
}

void handlePlayerInput(Actor& player, PlayerControls& c) {
    if (!c.hurt && !c.stageCleared && !c.dead) {
        const int32_t jumpBits = PAD_Z | PAD_C | PAD_SPACE;
        int32_t pressed = c.input & ~c.prevInput;
        if ((pressed & jumpBits) && !c.playerAirborne) {
            c.playerAirborne = 1;
            c.prevY = player.y;
            player.y = player.y - kJumpLift;
            playBankSound(c.soundBank, SND_JUMP, 200);
        }
        c.upHeld = (c.input & PAD_UP) ? 1 : 0;
        c.downHeld = (c.input & PAD_DOWN) ? 1 : 0;
        if (c.input & PAD_LEFT) {
            player.vx = (float)(-3 - c.speedBonus);
            if (!c.playerAirborne) player.flip = 1;
        }
        if (c.input & PAD_RIGHT) {
            player.vx = (float)(3 + c.speedBonus);
            if (!c.playerAirborne) player.flip = 0;
        }
        c.throwCooldown += 1;
    }
    if (player.sheet && actorAge(player) >= 0 && !c.playerAirborne && !c.dead)
        setSheet(player, player.vx == 0.0f ? &playerGraphics->standSheet : c.runSheet);
}

int32_t resolvePlayerTiles(const StageMap& map, Actor& player, int band, float& prevY,
                           uint8_t& playerAirborne) {
    int iy = (int)player.y;
    int ru = (iy + 1) / 32 * 32, rl = (iy + 31) / 32 * 32;
    // Rows are probed through pixel positions so that tileAt does the band arithmetic.
    int left = (int)player.x + 1;
    if (probe(map, band, left, ru) || probe(map, band, left, rl)) player.x = player.x - player.vx;
    int right = (int)player.x + 29;
    if (probe(map, band, right, ru) || probe(map, band, right, rl)) player.x = player.x - player.vx;

    int head = iy / 32 * 32;
    if (probe(map, band, (int)player.x + 1, head) || probe(map, band, (int)player.x + 29, head)) {
        player.y = player.y + kCeilingPush;
        prevY = player.y - 1.0f;
    }

    int feet = ((int)player.y + 32) / 32 * 32;
    int32_t a = probe(map, band, (int)player.x + 1, feet);
    int32_t b = probe(map, band, (int)player.x + 29, feet);
    int32_t floor = 0;
    if (a == kHazardTile || b == kHazardTile) {
        playerAirborne = 0;
        player.y = player.y - player.vy;
        floor = kHazardTile;
    } else if (a || b) {
        playerAirborne = 0;
        prevY = player.y;
        player.y = player.y - player.vy;
        floor = a ? a : b;
    }
    if (floor) {
        int ty = (int)player.y;
        player.y = player.y - (float)(ty % 32);
    }

    if (player.y < kTopLimit) {
        player.y = player.y + kCeilingPush;
        prevY = player.y - 1.0f;
    }
    return floor;
}
