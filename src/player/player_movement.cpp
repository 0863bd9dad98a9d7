// player_movement.cpp -- walking, jumping, falling and colliding with the tiles of the band in
// play.
#include "player/player_movement.h"

#include "core/globals.h"
#include "core/picture_manifest.h"
#include "platform/platform.h"
#include "player/player_health.h"

namespace {

const float kJumpLift = 12.0f;
const float kGravity = 0.5f;
const float kCeilingPush = 10.0f;
const float kTopLimit = -32.0f;

// The player's probes name pixels by truncated integers; the cell read is the band's. Below the
// band's last row there is nothing: a player falling out of a pit must not land on the top row
// of the band underneath.
int32_t probe(const StageMap& map, int band, int px, int py) {
    if (py >= kBandRows * kTile) return 0;
    return tileAt(map, band, px, py);
}

// The three pose sheets, in PlayerGraphics order: strips whose hit box leaves the last two columns
// out, except the hurt pose, which is hit over its whole picture.
const SheetParams kPlayerSheets[3] = {
    // picture     sound   time hit box                     loops
    {PIC_STAND_MAN, nullptr, 1, 0, 0, kPlayerHitWidth, kTile, 0},
    {PIC_JAMP_MAN, nullptr, 1, 0, 0, kPlayerHitWidth, kTile, 0},
    {PIC_DAMAGE_MAN, nullptr, 1, 0, 0, 0, 0, 0},
};

void setSheet(Actor& player, SpriteSheet* sheet) {
    if (player.sheet == sheet) return;
    player.sheet = sheet;
    player.birthFrame = FrameCounter;
}

}  // namespace

void setUpPlayer(PlayerGraphics& graphics, Actor& player, SpriteSheet* runSheet, float& prevY) {
    graphics.standSheet = buildSheet(kPlayerSheets[0]);
    graphics.jumpSheet = buildSheet(kPlayerSheets[1]);
    graphics.damageSheet = buildSheet(kPlayerSheets[2]);
    graphics.heartImage = PlatLoadImage(pictureFile(PIC_HEART00));
    graphics.extraHeartImage = PlatLoadImage(pictureFile(PIC_HEART02));
    graphics.hurtTimer = kHurtFrames;
    graphics.invulnerableTimer = kInvulnerableFrames;
    placeActor(player, runSheet, (int)kPlayerStartX, (int)kPlayerStartY);
    prevY = kPlayerStartY;
    graphics.skipTutorial = 0;
}

void applyGravity(Actor& player, float& prevY) {
    setSheet(player, &playerGraphics->jumpSheet);
    float d = (player.y - prevY) + kGravity;
    prevY = player.y;
    player.y = d + player.y;
}

void handlePlayerInput(Actor& player, PlayerState& c, const PlayerStepContext& ctx) {
    if (!c.hurt && !ctx.stageCleared && !c.dead) {
        const int32_t jumpBits = PAD_Z | PAD_C | PAD_SPACE;
        int32_t pressed = c.input & ~c.prevInput;
        if ((pressed & jumpBits) && !c.playerAirborne) {
            c.playerAirborne = 1;
            c.prevY = player.y;
            player.y = player.y - kJumpLift;
            if (ctx.soundBank) playBankSound(*ctx.soundBank, SND_JUMP, 200);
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
        setSheet(player, player.vx == 0.0f ? &playerGraphics->standSheet : ctx.runSheet);
}

int32_t resolvePlayerTiles(const StageMap& map, Actor& player, int band, float& prevY,
                           uint8_t& playerAirborne) {
    // prevY is where the player stood a step ago, or stale (and lower) when he stood still.
    const float pathTop = prevY < player.y ? prevY : player.y;
    int iy = (int)player.y;
    int ru = (iy + 1) / kTile * kTile, rl = (iy + 31) / kTile * kTile;
    // Rows are probed through pixel positions so that tileAt does the band arithmetic.
    int left = (int)player.x + kPlayerLeftProbe;
    bool leftWall = probe(map, band, left, ru) || probe(map, band, left, rl);
    if (leftWall) player.x = player.x - player.vx;
    int right = (int)player.x + kPlayerRightProbe;
    bool rightWall = probe(map, band, right, ru) || probe(map, band, right, rl);
    if (rightWall) player.x = player.x - player.vx;

    int head = iy / kTile * kTile;
    if (probe(map, band, (int)player.x + kPlayerLeftProbe, head) ||
        probe(map, band, (int)player.x + kPlayerRightProbe, head)) {
        player.y = player.y + kCeilingPush;
        prevY = player.y - 1.0f;
    }

    int feet = ((int)player.y + kTile) / kTile * kTile;
    int32_t a = probe(map, band, (int)player.x + kPlayerLeftProbe, feet);
    int32_t b = probe(map, band, (int)player.x + kPlayerRightProbe, feet);
    // Landing settles him onto ground he sank into, so it never lifts him well above the top of
    // this step's path (more than a ceiling push). A jump in a one-tile gap could: both side
    // probes find the ceiling and step him back to a step behind where he started, into a block
    // beside him, which the floor probe then reads as ground, and the snap lifts him 20 pixels
    // into the ceiling. He goes back to where he started and looks for the floor there; if the
    // landing would still lift him too high, he does not land this frame.
    auto liftsTooHigh = [&]() {
        if (!a && !b) return false;
        float y = player.y - player.vy;
        return y - (float)((int)y % kTile) < pathTop - kCeilingPush;
    };
    if (liftsTooHigh()) {
        if (leftWall && rightWall) {
            player.x = player.x + player.vx;
            a = probe(map, band, (int)player.x + kPlayerLeftProbe, feet);
            b = probe(map, band, (int)player.x + kPlayerRightProbe, feet);
        }
        if (liftsTooHigh()) a = b = 0;
    }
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
        player.y = player.y - (float)(ty % kTile);
    }

    if (player.y < kTopLimit) {
        player.y = player.y + kCeilingPush;
        prevY = player.y - 1.0f;
    }
    return floor;
}
