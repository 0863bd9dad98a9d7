// The hero: a jointed 32-pixel figure posed for standing, running, jumping, throwing, hurt and
// dying.
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

// Poses a small jointed figure and paints it into 32-pixel cells. The pose functions fill a Pose
// with joint offsets, drawHero turns one into a finished picture, and the functions after them
// tint, turn or tile the results for addHeroPictures to register. Because drawHero already applies
// shading and outline, later steps work on the complete figure rather than on its parts. Poses
// that stand, run or kneel choose their offsets so that a supporting foot lands at y = 29; a
// change to the hip height needs a matching change to the feet.
const Rgba kSkin = hex(0xf8c898), kSkinDark = hex(0xd08860);
const Rgba kHair = hex(0x7a4020), kHairLight = hex(0xb06a30);
const Rgba kBand = hex(0xe83838), kBandDark = hex(0xa01c30);
const Rgba kTunic = hex(0x3068d8), kTunicDark = hex(0x20408e), kTunicLight = hex(0x68a0f0);
const Rgba kBelt = hex(0xf0c040);
const Rgba kPants = hex(0x4a4a68), kPantsDark = hex(0x30304a);
const Rgba kBoot = hex(0x8c5028), kBootDark = hex(0x5c3018);

// A new letter in kHead or kHeadHurt needs a colour here; the dots have none.
Palette heroPalette() {
    Palette p;
    p('s', kSkin)('S', kSkinDark)('h', kHair)('H', kHairLight)('r', kBand)('R', kBandDark)(
        'k', kInk)('w', rgb(255, 255, 255));
    return p;
}

// Head facing right, 12 x 11; hair swept back, headband, one eye.
const std::vector<std::string> kHead = {
    "..h.hhh.h...",  //
    ".hhhHHhhhh..",  //
    "hhHHHhhhhhh.",  //
    "hhhhhhhhhhhh",  //
    "rrrrrrrrrrr.",  //
    "hhhhhsssssss",  //
    "hhhhssssskss",  //
    "hhhsssssskss",  //
    ".hhsssssssss",  //
    "..hSSssssSS.",  //
    "....SSSSS...",  //
};
// Must stay 12 by 11 like kHead, because drawHero places both at the same offset.
const std::vector<std::string> kHeadHurt = {
    "..h.hhh.h...",  //
    ".hhhHHhhhh..",  //
    "hhHHHhhhhhh.",  //
    "hhhhhhhhhhhh",  //
    "rrrrrrrrrrr.",  //
    "hhhhhsssssss",  //
    "hhhhssssksks",  //
    "hhhssssssksk",  //
    ".hhsssssssss",  //
    "..hSSsssskS.",  //
    "....SSSSS...",  //
};

// Knees and feet are measured from the hip joint, hands from the shoulder, with y growing
// downward. The defaults are the standing pose, so a pose function sets only what differs.
struct Pose {
    float hipX = 15, hipY = 21;  // centre of the hips
    float backKnee[2] = {-1, 4}, backFoot[2] = {-2, 8};
    float frontKnee[2] = {1, 4}, frontFoot[2] = {2, 8};
    float backHand[2] = {-3, 6}, frontHand[2] = {3, 6};
    float headDx = 0, headDy = 0;  // head offset from its rest place
    float tailLift = 0;            // how far the headband tails fly up
    bool hurt = false;
};

// The foot offset starts at the hip, not at the knee, so moving a knee bends the leg without
// shifting the boot.
void drawLeg(Image& img, float hx, float hy, const float* knee, const float* foot, Rgba cloth,
             Rgba boot) {
    float kx = hx + knee[0], ky = hy + knee[1], fx = hx + foot[0], fy = hy + foot[1];
    thickLine(img, hx, hy, kx, ky, 1.7f, cloth);
    // The shin stops one pixel above the foot point, where the boot covers its end.
    thickLine(img, kx, ky, fx, fy - 1, 1.6f, cloth);
    // Boot: toes point forward (right).
    fillRect(img, int(std::floor(fx)) - 2, int(std::floor(fy)) - 2, 6, 3, boot);
    fillRect(img, int(std::floor(fx)) - 2, int(std::floor(fy)) - 3, 4, 1, boot);
}

void drawArm(Image& img, float sx, float sy, const float* hand, Rgba sleeve, Rgba skin) {
    float hx = sx + hand[0], hy = sy + hand[1];
    // The elbow lies 55 percent along the straight line to the hand, so arms never bend; the point
    // only marks where sleeve changes to skin.
    float mx = sx + hand[0] * 0.55f, my = sy + hand[1] * 0.55f;
    thickLine(img, sx, sy, mx, my, 1.6f, sleeve);
    thickLine(img, mx, my, hx, hy, 1.2f, skin);
    fillCircle(img, hx, hy, 1.6f, skin);
}

// Drawing order is depth order: back limbs, headband tails, torso, front leg, head, front arm.
// Bevel, outline and rim come last and act on the merged shape, so the ink follows the whole
// silhouette instead of each limb.
Image drawHero(const Pose& p) {
    Image img(32, 32);
    float hx = p.hipX, hy = p.hipY;
    // The shoulders sit 8 pixels above the hips and the head is placed from them, so lowering hipY
    // lowers torso, head and arms together.
    float shX = hx, shY = hy - 8;
    // Back limbs first, a shade darker so the front ones read over them.
    drawArm(img, shX - 2, shY + 1, p.backHand, kTunicDark, kSkinDark);
    drawLeg(img, hx - 1.5f, hy, p.backKnee, p.backFoot, kPantsDark, kBootDark);
    // Headband tails stream behind the head.
    float tx = 10 + p.headDx, ty = 6 + p.headDy;
    thickLine(img, tx, ty, tx - 5, ty + 2 - p.tailLift, 1.0f, kBandDark);
    // The lower tail reacts 1.4 times as strongly, so the two spread as they move. A negative
    // lift, as in jumpPose, drops the ends further.
    thickLine(img, tx, ty + 1, tx - 6, ty + 5 - p.tailLift * 1.4f, 1.0f, kBand);
    // Torso: tunic with a belt, slightly wider at the shoulders.
    fillPoly(img,
             {{shX - 4.5f, shY - 1}, {shX + 4.5f, shY - 1}, {hx + 4, hy + 1}, {hx - 4, hy + 1}},
             kTunic);
    fillRect(img, int(hx) - 4, int(hy) - 2, 9, 2, kBelt);
    fillRect(img, int(shX) - 3, int(shY) - 1, 2, 6, kTunicLight);
    drawLeg(img, hx + 1.5f, hy, p.frontKnee, p.frontFoot, kPants, kBoot);
    Palette pal = heroPalette();
    // The head is 12 wide and 11 high, so these offsets centre it and end it just above the
    // shoulder line. The casts drop fractions: a headDx of 0.5 moves nothing, 1.5 moves one pixel.
    drawPixmap(img, int(shX) - 6 + int(p.headDx), int(shY) - 11 + int(p.headDy),
               p.hurt ? kHeadHurt : kHead, pal);
    // Drawn after the head so that a raised hand, as in jumpPose, passes in front of the face.
    drawArm(img, shX + 2, shY + 1, p.frontHand, kTunic, kSkin);
    bevel(img, 0.18f, 0.22f);
    outline(img, kInk);
    rim(img, kRimLight);
    return img;
}

Pose standPose() { return Pose{}; }

// Cells 0 and 2 are the same stride with front and back limbs exchanged, and the hands swing
// against the legs. An index other than 0 or 1 takes the last branch.
Pose runPose(int i) {
    Pose p;
    p.hipY = 20.5f;
    p.tailLift = 2;
    if (i == 0) {  // front leg reaching forward, back leg pushing off
        p.frontKnee[0] = 3.5f, p.frontKnee[1] = 3, p.frontFoot[0] = 6, p.frontFoot[1] = 8.5f;
        p.backKnee[0] = -2.5f, p.backKnee[1] = 4, p.backFoot[0] = -6, p.backFoot[1] = 7;
        p.frontHand[0] = -3, p.frontHand[1] = 5, p.backHand[0] = 4, p.backHand[1] = 4;
    } else if (i == 1) {  // passing: knees together, body lifted
        // The hips rise by one pixel and the back foot reaches one further down, 19.5 + 9.5 = 29,
        // so the supporting foot stays level with cell 0, where 20.5 + 8.5 = 29.
        p.hipY = 19.5f;
        p.frontKnee[0] = 3, p.frontKnee[1] = 3, p.frontFoot[0] = 1, p.frontFoot[1] = 7;
        p.backKnee[0] = -1, p.backKnee[1] = 4.5f, p.backFoot[0] = -1, p.backFoot[1] = 9.5f;
        p.frontHand[0] = 1, p.frontHand[1] = 6, p.backHand[0] = -1, p.backHand[1] = 6;
    } else {  // the other leg forward
        p.frontKnee[0] = -2.5f, p.frontKnee[1] = 4, p.frontFoot[0] = -6, p.frontFoot[1] = 7;
        p.backKnee[0] = 3.5f, p.backKnee[1] = 3, p.backFoot[0] = 6, p.backFoot[1] = 8.5f;
        p.frontHand[0] = 4, p.frontHand[1] = 4, p.backHand[0] = -3, p.backHand[1] = 5;
    }
    return p;
}

// Neither foot reaches 29 here: the back one ends at 28 and the tucked front one at 25.
Pose jumpPose() {
    Pose p;
    p.hipY = 19;
    p.tailLift = -3;
    p.frontKnee[0] = 4, p.frontKnee[1] = 1, p.frontFoot[0] = 3, p.frontFoot[1] = 6;
    p.backKnee[0] = -1, p.backKnee[1] = 4, p.backFoot[0] = -4, p.backFoot[1] = 9;
    p.frontHand[0] = 4, p.frontHand[1] = -6, p.backHand[0] = -4, p.backHand[1] = -2;
    return p;
}

Pose hurtPose() {
    Pose p;
    p.hurt = true;
    p.hipX = 16;
    p.headDx = -2, p.headDy = 1;
    p.tailLift = 3;
    p.frontKnee[0] = 2, p.frontKnee[1] = 4, p.frontFoot[0] = 4, p.frontFoot[1] = 8;
    p.backKnee[0] = -2, p.backKnee[1] = 4, p.backFoot[0] = -3, p.backFoot[1] = 8;
    p.frontHand[0] = 5, p.frontHand[1] = -4, p.backHand[0] = -6, p.backHand[1] = -2;
    return p;
}

// Hips at 25 put both feet and the back knee at 29, on the floor. A larger slump sinks the head,
// tips it forward by half as much and raises the front hand.
Pose kneelPose(float slump) {
    Pose p;
    p.hurt = true;
    p.hipY = 25;
    p.headDy = slump;
    p.headDx = slump * 0.5f;
    p.frontKnee[0] = 4, p.frontKnee[1] = 1, p.frontFoot[0] = 4, p.frontFoot[1] = 4;
    p.backKnee[0] = -1, p.backKnee[1] = 4, p.backFoot[0] = -6, p.backFoot[1] = 4;
    p.frontHand[0] = 3, p.frontHand[1] = 7 - slump, p.backHand[0] = -2, p.backHand[1] = 7;
    return p;
}

// Lying on his back, head to the left: the hurt figure turned a quarter.
Image lyingHero() {
    Pose p = hurtPose();
    // Clears the lean of the hurt pose so the body lies straight once turned; the hurt face stays.
    p.headDx = 0, p.headDy = 0, p.hipX = 15;
    p.frontHand[0] = 2, p.frontHand[1] = 6;
    p.backHand[0] = -2, p.backHand[1] = 6;
    Image stand = drawHero(p);
    Image turned = rotateLeft(stand);
    Image out(32, 32);
    // The figure's front (right side) faces up after the turn; drop it onto the floor line.
    int lowest = 0;
    // Rows are scanned downward, so the last assignment is the lowest row with a solid pixel. If
    // that were 24, the blit below would move the figure down 7 rows, to rest on row 31.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (turned.solid(x, y)) lowest = y;
    blit(out, turned, 0, 31 - lowest);
    return out;
}

// Cells 0 and 1 are the hit and its white flash, 2 and 3 sink to the knees, 4 topples, and 5 to 7
// lie still while the spirit rises.
Image deathCell(int i) {
    switch (i) {
        case 0:
            return drawHero(hurtPose());
        case 1: {
            Image a = drawHero(hurtPose());
            tint(a, rgb(255, 255, 255), 0.6f);
            return a;
        }
        case 2:
            return drawHero(kneelPose(1));
        case 3:
            return drawHero(kneelPose(3));
        case 4: {
            Image k = drawHero(kneelPose(3));
            Image out(32, 32);
            // 0.8 radians is about 46 degrees, roughly half of the quarter turn that lyingHero
            // completes in the next cell.
            blitRotated(out, k, 14, 20, -0.8f, 1.0f);
            return out;
        }
        default: {
            Image out = lyingHero();
            // A small spirit rises from the body and fades.
            int k = i - 5;
            // The spirit climbs 6 pixels per cell, 22, 16, 10, while its alpha falls 230, 170,
            // 110. More cells would need a gentler fade, since alpha turns negative at k = 4.
            float cy = 22 - k * 6.0f;
            Rgba spirit = rgb(200, 230, 255, 230 - k * 60);
            fillCircle(out, 16, cy, 3.0f, spirit);
            fillCircle(out, 16, cy + 3, 2.0f, withAlpha(spirit, spirit.a / 2));
            fillRect(out, 15, int(cy) - 1, 1, 1, withAlpha(kInk, spirit.a));
            fillRect(out, 17, int(cy) - 1, 1, 1, withAlpha(kInk, spirit.a));
            return out;
        }
    }
}

// Throws, three frames each: a side-arm fling (knife, bomb, reflector), an overhead swing (lance,
// sword) and a bow's draw and release. Feet planted in a lunge; the front arm does the work.
Pose throwPose(int style, int frame) {
    Pose p;
    p.frontKnee[0] = 3, p.frontKnee[1] = 3, p.frontFoot[0] = 5, p.frontFoot[1] = 8;
    p.backKnee[0] = -2, p.backKnee[1] = 4, p.backFoot[0] = -5, p.backFoot[1] = 8;
    p.tailLift = 1;
    static const float kHands[3][3][4] = {
        // front hand x, y; back hand x, y
        {{-6, -3, 3, 4}, {8, -2, -4, 4}, {7, 4, -5, 2}},      // fling: back, out, through
        {{-3, -12, 2, 4}, {5, -11, -3, 4}, {8, 3, -5, 3}},    // overhead: raised, over, down
        {{8, -1, 6, -1}, {8, -1, -3, -2}, {8, -1, -7, 1}},    // bow: aim, draw, release
    };
    const float* h = kHands[style][frame];
    p.frontHand[0] = h[0], p.frontHand[1] = h[1];
    p.backHand[0] = h[2], p.backHand[1] = h[3];
    // The body leans into the swing.
    p.headDx = frame == 1 ? 1.0f : (frame == 2 && style < 2 ? 1.5f : 0.0f);
    p.hipX = style < 2 && frame == 2 ? 15.5f : 15.0f;
    return p;
}

Image throwCell(int i) {
    const int style = i / 3, frame = i % 3;
    Image img = drawHero(throwPose(style, frame));
    if (style == 2) {
        // The bow in the front hand, its string pulled to the back hand.
        const float bx = 15 + 2 + 8 + 1, by = 13 + 1 - 1;
        const Rgba wood = hex(0x8c5028), light = hex(0xc88848);
        thickLine(img, bx, by - 7, bx + 2, by - 3, 0.8f, wood);
        thickLine(img, bx + 2, by - 3, bx + 2, by + 3, 0.8f, light);
        thickLine(img, bx + 2, by + 3, bx, by + 7, 0.8f, wood);
        const float sx = frame == 0 ? bx : (frame == 1 ? 15 + 2 - 3 : bx - 1);
        const float sy = frame == 1 ? 13 - 1 : by;
        line(img, (int)bx, (int)by - 7, (int)sx, (int)sy, hex(0xe8e0d0));
        line(img, (int)sx, (int)sy, (int)bx, (int)by + 7, hex(0xe8e0d0));
    } else if (frame == 1) {
        // A swoosh behind the hand at the fastest moment.
        const Rgba swoosh = rgb(255, 255, 255, 150);
        if (style == 0) {
            thickLine(img, 4, 11, 20, 10, 0.7f, swoosh);
        } else {
            thickLine(img, 11, 2, 19, 1, 0.7f, swoosh);
            thickLine(img, 19, 1, 25, 4, 0.7f, swoosh);
        }
    }
    return img;
}

Image standMan() { return drawHero(standPose()); }
Image jumpMan() { return drawHero(jumpPose()); }
Image damageMan() {
    Image a = drawHero(hurtPose());
    tint(a, rgb(255, 90, 90), 0.25f);
    return a;
}
// The hurt pose in white, shown over it in the first frames of a hit.
Image damageFlash() { return whiteCopy(drawHero(hurtPose())); }
Image runSheet() {
    return sheet(32, 32, 3, 3, [](int i) { return drawHero(runPose(i)); });
}
Image deathSheet() { return sheet(32, 32, 4, 8, deathCell); }
Image throwSheet() { return sheet(32, 32, 3, 9, throwCell); }
Image deadMan() { return lyingHero(); }

}  // namespace

void addHeroPictures(std::vector<Picture>& out) {
    out.push_back({PIC_STAND_MAN, standMan});
    out.push_back({PIC_JAMP_MAN, jumpMan});
    out.push_back({PIC_KORRIN, runSheet});
    out.push_back({PIC_DAMAGE_MAN, damageMan});
    out.push_back({PIC_DAMAGE_MAN_FLASH, damageFlash});
    out.push_back({PIC_DEATH_MAN_ANIME, deathSheet});
    out.push_back({PIC_DEATH_MAN_END, deadMan});
    out.push_back({PIC_HERO_THROW, throwSheet});
}
