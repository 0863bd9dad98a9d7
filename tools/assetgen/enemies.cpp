// Enemies, bosses and their shots: stone walker, tumbling cube, eye drone, winged beast, bomb
// hopper, the armoured Iron, the spiked Wheel.
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

const float kPi = 3.14159265f;

// ---- Moai: a squat stone head on stubby feet, red eyes under a heavy brow.
Image moaiCell(int i) {
    Image img(32, 32);
    Rgba stone = hex(0x9a948a), stoneDark = hex(0x6a6460), moss = hex(0x5c8a3c);
    // Feet alternate so the strip reads as a shuffle.
    int lf = i == 0 ? 0 : 2, rf = i == 0 ? 2 : 0;
    fillRect(img, 8, 27 - lf, 6, 4 + lf - (lf ? 1 : 0), stoneDark);
    fillRect(img, 18, 27 - rf, 6, 4 + rf - (rf ? 1 : 0), stoneDark);
    Image head(32, 32);
    fillPoly(head, {{7, 6}, {24, 4}, {25, 26}, {6, 27}}, stone);
    fillEllipse(head, 15.5f, 6, 9, 3, stone);
    bevel(head, 0.3f, 0.35f, 2);
    // Brow ridge and deep eye sockets.
    fillRect(head, 8, 10, 17, 2, darken(stone, 0.35f));
    fillRect(head, 10, 12, 4, 3, hex(0x302830));
    fillRect(head, 18, 12, 4, 3, hex(0x302830));
    head.set(11, 13, hex(0xff4030));
    head.set(12, 13, hex(0xffa040));
    head.set(19, 13, hex(0xff4030));
    head.set(20, 13, hex(0xffa040));
    // Long nose and tight lips.
    fillRect(head, 15, 12, 3, 8, lighten(stone, 0.2f));
    fillRect(head, 17, 13, 1, 7, darken(stone, 0.3f));
    fillRect(head, 11, 22, 11, 1, darken(stone, 0.45f));
    fillRect(head, 12, 23, 9, 1, darken(stone, 0.2f));
    // Moss on the crown, a crack on the cheek.
    for (int x = 8; x < 24; ++x)
        if (hashUnit(x, 0, 7) > 0.4f) head.set(x, 4 + int(hashUnit(x, 1, 7) * 2), moss);
    line(head, 8, 17, 10, 20, darken(stone, 0.4f));
    blit(img, head, 0, i == 1 ? -1 : 0);
    outline(img, kInk);
    rim(img, kRimLight);
    return img;
}

// ---- Cube: a carved stone block tumbling end over end through a quarter turn.
Image cubeFace() {
    Image f(36, 36);
    Rgba body = hex(0x5a6ab0), light = hex(0x8ea0e0), dark = hex(0x323c78);
    fillRect(f, 0, 0, 36, 36, body);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x)
            if (hashUnit(x / 2, y / 2, 31) > 0.8f) f.set(x, y, mix(body, dark, 0.35f));
    fillRect(f, 0, 0, 36, 2, light);
    fillRect(f, 0, 0, 2, 36, light);
    fillRect(f, 0, 34, 36, 2, dark);
    fillRect(f, 34, 0, 2, 36, dark);
    // Carved glyph: an angry eye in a square frame.
    strokeRect(f, 6, 6, 24, 24, dark);
    strokeRect(f, 7, 7, 22, 22, light);
    fillEllipse(f, 18, 18, 8, 5, hex(0xf8f0d0));
    fillCircle(f, 19, 18, 3.2f, hex(0xe02828));
    fillCircle(f, 19, 18, 1.4f, kInk);
    fillPoly(f, {{9, 10}, {27, 13}, {27, 15}, {9, 12}}, dark);
    return f;
}

Image cubeCell(int i) {
    static const Image face = cubeFace();
    Image img(64, 64);
    float a = i * (kPi / 2) / 10.0f;
    // The pivot rises as the cube stands on its corner, as a tumbling block does.
    float lift = 18.0f * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) - 18.0f;
    blitRotated(img, face, 32, 32 - lift * 0.5f, a, 1.0f);
    outline(img, kInk);
    rim(img, kRimLight);
    return img;
}

// ---- Gamma: a hovering eye in a metal shell with a jet flame underneath.
Image gammaCell(int i) {
    Image img(32, 32);
    Rgba shell = hex(0x46b07a), shellDark = hex(0x246048);
    float bob = (i == 1 || i == 2) ? 1 : 0;
    // Flame flickers through four lengths.
    int flame = 3 + (i * 5 % 4);
    Image jet(32, 32);
    fillPoly(jet, {{12, 22 + bob}, {20, 22 + bob}, {16, 24 + bob + flame + 1}}, hex(0xff9020));
    fillPoly(jet, {{14, 22 + bob}, {18, 22 + bob}, {16, 23 + bob + flame}}, hex(0xfff070));
    blit(img, jet, 0, 0);
    Image body(32, 32);
    fillCircle(body, 16, 13 + bob, 10.5f, shell);
    fillRect(body, 4, 12 + int(bob), 2, 4, shellDark);
    fillRect(body, 26, 12 + int(bob), 2, 4, shellDark);
    fillRect(body, 11, 21 + int(bob), 10, 3, shellDark);
    bevel(body, 0.35f, 0.4f, 2);
    fillCircle(body, 16, 13 + bob, 7, hex(0xf4f0e8));
    float look = float((i % 4) - 1.5f) * 1.5f;
    fillCircle(body, 16 + look, 13.5f + bob, 4, hex(0x2060e0));
    fillCircle(body, 16 + look, 13.5f + bob, 2, kInk);
    body.set(int(14 + look), int(11 + bob), rgb(255, 255, 255));
    // Eyelid plates top and bottom.
    fillRect(body, 9, 5 + int(bob), 14, 2, shellDark);
    blit(img, body, 0, 0);
    outline(img, kInk);
    rim(img, kRimLight);
    return img;
}

// ---- Malphas: a fast winged beast; six cells of a galloping stride with beating wings.
Image malphasCell(int i) {
    Image img(64, 64);
    Rgba hide = hex(0x6a3a8c), hideDark = hex(0x40205a), wing = hex(0x8a2a4a),
         wingDark = hex(0x501830);
    float ph = i * 2 * kPi / 6;
    float flap = std::sin(ph);
    // Bat wings: a fan of bones with a scalloped membrane, raised and lowered about the shoulder.
    auto wingShape = [&](Image& w, float sx, float sy, float lift, Rgba skin, Rgba bone) {
        const float tpl[6][2] = {{0, 0}, {-11, -5}, {-27, -3}, {-21, 5}, {-14, 3}, {-7, 7}};
        float ca = std::cos(lift), sa = std::sin(lift);
        std::vector<std::pair<float, float>> pts;
        for (auto& q : tpl) pts.push_back({sx + q[0] * ca - q[1] * sa, sy + q[0] * sa + q[1] * ca});
        fillPoly(w, pts, skin);
        for (int k : {2, 3, 4})
            thickLine(w, pts[1].first, pts[1].second, pts[k].first, pts[k].second, 0.6f, bone);
        thickLine(w, pts[0].first, pts[0].second, pts[1].first, pts[1].second, 1.0f, bone);
    };
    Image farWing(64, 64);
    wingShape(farWing, 34, 27, flap * 0.9f + 0.1f, wingDark, darken(wingDark, 0.3f));
    blit(img, farWing, 0, 0);
    // Legs: two pairs swinging in opposition.
    Image legs(64, 64);
    for (int k = 0; k < 2; ++k) {
        float s = std::sin(ph + k * kPi);
        thickLine(legs, 22 + k * 2, 38, 20 + k * 2 + s * 6, 50, 2.0f, k ? hideDark : hide);
        thickLine(legs, 20 + k * 2 + s * 6, 50, 22 + k * 2 + s * 7, 54, 1.6f, k ? hideDark : hide);
        thickLine(legs, 40 + k * 2, 38, 42 + k * 2 - s * 6, 50, 2.0f, k ? hideDark : hide);
        thickLine(legs, 42 + k * 2 - s * 6, 50, 45 + k * 2 - s * 7, 54, 1.6f, k ? hideDark : hide);
    }
    blit(img, legs, 0, 0);
    Image body(64, 64);
    float by = 34 + std::sin(ph * 2) * 1.0f;
    fillEllipse(body, 31, by, 15, 8, hide);
    // Tail whips behind.
    thickLine(body, 17, by - 2, 8, by - 8 + flap * 3, 1.8f, hide);
    fillPoly(body, {{8, by - 12 + flap * 3}, {4, by - 6 + flap * 3}, {10, by - 6 + flap * 3}},
             wing);
    // Head with horns and a hooked beak.
    fillEllipse(body, 48, by - 7, 7, 6, hide);
    fillPoly(body, {{53, by - 9}, {61, by - 5}, {53, by - 3}}, hex(0xe8c050));
    fillPoly(body, {{44, by - 12}, {40, by - 20}, {47, by - 13}}, hex(0xe0d8c0));
    fillPoly(body, {{49, by - 13}, {50, by - 21}, {52, by - 12}}, hex(0xe0d8c0));
    bevel(body, 0.3f, 0.35f, 2);
    fillRect(body, 49, int(by) - 9, 3, 2, hex(0xffe040));
    body.set(51, int(by) - 9, hex(0xff3020));
    // Belly plates.
    for (int k = 0; k < 4; ++k) fillRect(body, 24 + k * 5, int(by) + 5, 3, 1, darken(hide, 0.4f));
    blit(img, body, 0, 0);
    // Near wing, in front of the body.
    Image nearWing(64, 64);
    wingShape(nearWing, 32, 29, flap * 1.0f, wing, darken(wing, 0.35f));
    bevel(nearWing, 0.3f, 0.3f);
    blit(img, nearWing, 0, 0);
    outline(img, kInk);
    rim(img, kRimLight);
    return img;
}

// ---- Grenade: a round bomb with feet and a lit fuse.
Image grenadeBody(int w, int h, float stretch, bool hop) {
    Image img(w, h);
    float cx = 16, cy = h - 12.5f - (hop ? 6 : 0);
    Rgba shell = hex(0x3a4a3a), band = hex(0xc0a040);
    // Feet.
    if (hop) {
        thickLine(img, 11, cy + 9, 9, cy + 15, 1.6f, hex(0xd07020));
        thickLine(img, 21, cy + 9, 23, cy + 15, 1.6f, hex(0xd07020));
    } else {
        fillRect(img, 8, h - 4, 6, 3, hex(0xd07020));
        fillRect(img, 18, h - 4, 6, 3, hex(0xd07020));
    }
    Image body(w, h);
    fillEllipse(body, cx, cy, 10.5f, 10.5f * stretch, shell);
    fillRect(body, 13, int(cy - 10.5f * stretch) - 2, 6, 3, hex(0x7a7a7a));
    bevel(body, 0.4f, 0.35f, 2);
    fillRect(body, int(cx) - 10, int(cy) + 3, 21, 2, band);
    // Angry eyes.
    fillRect(body, 10, int(cy) - 3, 4, 3, rgb(255, 255, 255));
    fillRect(body, 18, int(cy) - 3, 4, 3, rgb(255, 255, 255));
    fillRect(body, 12, int(cy) - 2, 2, 2, kInk);
    fillRect(body, 18, int(cy) - 2, 2, 2, kInk);
    line(body, 9, int(cy) - 5, 14, int(cy) - 4, kInk);
    line(body, 18, int(cy) - 4, 23, int(cy) - 5, kInk);
    blit(img, body, 0, 0);
    // Fuse and spark.
    int top = int(cy - 10.5f * stretch) - 2;
    line(img, 16, top, 19, top - 4, hex(0xa08060));
    line(img, 19, top - 4, 21, top - 5, hex(0xa08060));
    outline(img, kInk);
    fillCircle(img, 22, top - 6, 2.2f, hex(0xffa020));
    img.set(22, top - 6, hex(0xfff8a0));
    img.set(24, top - 8, hex(0xffe060));
    img.set(20, top - 8, hex(0xff8020));
    return img;
}
Image grenade() { return grenadeBody(32, 32, 1.0f, false); }
Image grenadeJump() { return grenadeBody(32, 46, 1.15f, true); }

// ---- Iron: an armoured colossus drawn at half size and doubled, so its pixels match a 64-pixel
// scale. Gunmetal plate, horned helm sunk between spiked pauldrons, a furnace core and a cannon arm
// turned toward the approaching hero.
Image ironCell(int i) {
    Image s(128, 128);
    const Rgba steel = hex(0x5a6278), steelDark = hex(0x363c50), trim = hex(0xb08a3a),
               fire = hex(0xff6a30);
    float pulse = 0.5f + 0.5f * std::sin(i * 2 * kPi / 8);
    int bob = (i % 4 < 2) ? 0 : 1;
    auto part = [&](const std::function<void(Image&)>& draw, float light = 0.3f) {
        Image p(128, 128);
        draw(p);
        bevel(p, light, 0.45f, 2);
        outline(p, kInk);
        blit(s, p, 0, 0);
    };
    auto spike = [](Image& p, float x, float y, float dx, float dy, float w, Rgba c) {
        fillPoly(p, {{x - w, y}, {x + dx, y + dy}, {x + w, y}}, c);
    };
    // Legs: armoured pillars on broad clawed feet.
    part([&](Image& p) {
        fillRect(p, 36, 88, 18, 26, steelDark);
        fillRect(p, 74, 88, 18, 26, steelDark);
        fillPoly(p, {{28, 124}, {30, 112}, {58, 112}, {62, 124}}, steel);
        fillPoly(p, {{66, 124}, {70, 112}, {98, 112}, {100, 124}}, steel);
    });
    part([&](Image& p) {  // knee guards
        fillPoly(p, {{34, 96}, {45, 90}, {56, 96}, {52, 104}, {38, 104}}, steel);
        fillPoly(p, {{72, 96}, {83, 90}, {94, 96}, {90, 104}, {76, 104}}, steel);
    });
    // Torso: a wide breastplate narrowing to an armoured belt.
    part([&](Image& p) {
        fillPoly(p, {{34, 82.0f + bob}, {94, 82.0f + bob}, {90, 94.0f + bob}, {38, 94.0f + bob}},
                 steelDark);
        fillPoly(p, {{20, 30.0f + bob}, {108, 30.0f + bob}, {96, 86.0f + bob}, {32, 86.0f + bob}},
                 steel);
    });
    fillRect(s, 34, 84 + bob, 60, 3, trim);
    fillPoly(s, {{58, 84.0f + bob}, {70, 84.0f + bob}, {64, 94.0f + bob}}, trim);
    // Plate seams and rivets.
    line(s, 64, 34 + bob, 64, 60 + bob, steelDark);
    for (int k = 0; k < 3; ++k) {
        fillRect(s, 40 + k * 2, 66 + k * 6 + bob, 48 - k * 4, 2, steelDark);
        fillRect(s, 40 + k * 2, 65 + k * 6 + bob, 48 - k * 4, 1, lighten(steel, 0.25f));
    }
    for (int k = 0; k < 7; ++k) s.set(26 + k * 12, 34 + bob, trim);
    // Furnace core behind a grille.
    glow(s, 64, 50 + bob, 15 + pulse * 4, withAlpha(fire, 150));
    fillCircle(s, 64, 50 + bob, 9, kInk);
    fillCircle(s, 64, 50 + bob, 7.5f, mix(hex(0xc03010), hex(0xffd070), pulse));
    fillCircle(s, 64, 50 + bob, 3.5f, mix(hex(0xffb040), rgb(255, 255, 230), pulse));
    for (int k = -1; k <= 1; ++k) fillRect(s, 56, 50 + bob + k * 4, 17, 1, kInk);
    // Helm sunk between the shoulders, two horns, a burning visor.
    part([&](Image& p) {
        fillPoly(p, {{48, 14.0f + bob}, {80, 14.0f + bob}, {84, 34.0f + bob}, {44, 34.0f + bob}},
                 steel);
        fillPoly(p, {{56, 8.0f + bob}, {72, 8.0f + bob}, {78, 16.0f + bob}, {50, 16.0f + bob}},
                 steel);
    });
    part([&](Image& p) {
        fillPoly(p,
                 {{48, 18.0f + bob},
                  {38, 4.0f + bob},
                  {34, -2.0f + bob},
                  {44, 4.0f + bob},
                  {52, 14.0f + bob}},
                 trim);
        fillPoly(p,
                 {{80, 18.0f + bob},
                  {90, 4.0f + bob},
                  {94, -2.0f + bob},
                  {84, 4.0f + bob},
                  {76, 14.0f + bob}},
                 trim);
    });
    fillRect(s, 50, 22 + bob, 28, 5, kInk);
    Rgba visor = mix(hex(0xff3010), hex(0xffe070), pulse);
    fillRect(s, 52, 23 + bob, 8, 2, visor);
    fillRect(s, 68, 23 + bob, 8, 2, visor);
    glow(s, 64, 24 + bob, 14, withAlpha(fire, int(60 + 80 * pulse)));
    // Spiked pauldrons.
    part([&](Image& p) {
        spike(p, 12, 30.0f + bob, -6, -14, 4, steelDark);
        spike(p, 22, 24.0f + bob, -1, -16, 4, steelDark);
        spike(p, 106, 24.0f + bob, 1, -16, 4, steelDark);
        spike(p, 116, 30.0f + bob, 6, -14, 4, steelDark);
    });
    part([&](Image& p) {
        fillEllipse(p, 18, 40 + bob, 17, 13, steel);
        fillEllipse(p, 110, 40 + bob, 17, 13, steel);
    });
    fillRect(s, 6, 44 + bob, 24, 2, trim);
    fillRect(s, 98, 44 + bob, 24, 2, trim);
    // Right arm (screen right): a great fist. Left arm: the beam cannon, muzzle glowing.
    part([&](Image& p) {
        fillRect(p, 102, 50 + bob, 16, 26, steelDark);
        fillPoly(p, {{98, 76.0f + bob}, {122, 76.0f + bob}, {124, 96.0f + bob}, {96, 96.0f + bob}},
                 steel);
    });
    for (int k = 0; k < 3; ++k) fillRect(s, 101 + k * 7, 88 + bob, 1, 8, steelDark);
    part([&](Image& p) {
        fillRect(p, 10, 50 + bob, 16, 20, steelDark);
        fillPoly(p, {{4, 66.0f + bob}, {30, 66.0f + bob}, {30, 84.0f + bob}, {4, 84.0f + bob}},
                 steel);
        fillRect(p, 0, 70 + bob, 8, 10, steelDark);
    });
    fillRect(s, 4, 66 + bob, 26, 2, trim);
    glow(s, 3, 75 + bob, 7 + pulse * 4, withAlpha(fire, 220));
    fillRect(s, 1, 73 + bob, 2, 4, mix(fire, rgb(255, 255, 220), pulse));
    Image out(256, 256);
    blitScaled(out, s, 0, 0, 2);
    return out;
}

// ---- Wheel: a spiked iron wheel with a glaring hub; two cells half a spike apart.
Image wheelCell(int i) {
    Image img(128, 128);
    const int spikes = 12;
    float turn = i * (kPi / spikes);
    Image sp(128, 128);
    for (int k = 0; k < spikes; ++k) {
        float a = turn + k * 2 * kPi / spikes;
        float c = std::cos(a), s = std::sin(a);
        float px = -s, py = c;
        fillPoly(sp,
                 {{64 + c * 44 + px * 7, 64 + s * 44 + py * 7},
                  {64 + c * 62, 64 + s * 62},
                  {64 + c * 44 - px * 7, 64 + s * 44 - py * 7}},
                 hex(0xc8c8d0));
    }
    bevel(sp, 0.4f, 0.4f);
    outline(sp, kInk);
    blit(img, sp, 0, 0);
    Image rim(128, 128);
    fillRing(rim, 64, 64, 30, 46, hex(0x8a4a2a));
    fillCircle(rim, 64, 64, 30, hex(0x2a2030));
    for (int k = 0; k < 6; ++k) {
        float a = turn + k * kPi / 3;
        thickLine(rim, 64, 64, 64 + std::cos(a) * 32, 64 + std::sin(a) * 32, 3.0f, hex(0x6a3a22));
    }
    bevel(rim, 0.35f, 0.4f, 3);
    for (int k = 0; k < 12; ++k) {
        float a = turn + k * kPi / 6 + 0.26f;
        fillCircle(rim, 64 + std::cos(a) * 38, 64 + std::sin(a) * 38, 2.2f, hex(0xe0b050));
    }
    outline(rim, kInk);
    blit(img, rim, 0, 0);
    // The hub face does not turn: a glaring eye that tracks the player.
    Image hub(128, 128);
    fillCircle(hub, 64, 64, 17, hex(0xb02828));
    bevel(hub, 0.4f, 0.4f, 2);
    fillEllipse(hub, 64, 65, 11, 7, hex(0xfff0c0));
    fillCircle(hub, 64 + (i ? 2 : -2), 65, 4, hex(0xff8000));
    fillCircle(hub, 64 + (i ? 2 : -2), 65, 2, kInk);
    fillPoly(hub, {{50, 54}, {64, 60}, {78, 54}, {78, 57}, {64, 62}, {50, 57}}, hex(0x501010));
    outline(hub, kInk);
    blit(img, hub, 0, 0);
    return img;
}

// ---- Shots.
Image ironBeamCell(int i) {
    Image img(64, 64);
    float r = 9 + (i % 2) * 2;
    glow(img, 32, 32, r + 12, rgb(255, 80, 40, 120));
    glow(img, 32, 32, r + 4, rgb(255, 160, 60, 220), 2.0f);
    fillCircle(img, 32, 32, r - 1, kInk);
    fillCircle(img, 32, 32, r - 2.2f, hex(0xffd060));
    fillCircle(img, 32, 32, r - 5, hex(0xfffff0));
    for (int k = 0; k < 6; ++k) {
        float a = i * 0.5f + k * kPi / 3;
        thickLine(img, 32 + std::cos(a) * (r - 1), 32 + std::sin(a) * (r - 1),
                  32 + std::cos(a) * (r + 8), 32 + std::sin(a) * (r + 8), 0.8f,
                  rgb(255, 240, 160, 220));
    }
    return img;
}

// Enemy shots share one look: an electric cyan body around a white-hot core inside a black ring.
// Cyan stands apart from every band's backdrop (green hills, pink dusk, night storm, magenta
// sky) and from the hero's own colours; the ring holds it against the pale day sky.
const Rgba kShotHot = hex(0x18e8ff), kShotWarm = hex(0xc8ffff);

Image wheelShotCell(int i) {
    Image img(26, 18);
    Rgba hot = i ? kShotHot : hex(0x50f4ff);
    fillEllipse(img, 13, 9, 12, 7.5f, kInk);
    fillEllipse(img, 13, 9, 10.5f, 6, hot);
    fillEllipse(img, 14, 9, 6.5f, 3.6f, kShotWarm);
    fillEllipse(img, 15, 9, 3.5f, 2.2f, hex(0xffffff));
    for (int k = 0; k < 4; ++k) img.set(4 + k * 6, i ? 4 : 13, hex(0x003040));
    outline(img, kInk);
    return img;
}

Image gammaShotCell(int i) {
    Image img(10, 10);
    // As large as the cell allows; only the core pulses.
    float pulse = i == 2 ? 0.6f : (i == 1 || i == 3) ? 0.3f : 0.0f;
    fillCircle(img, 5, 5, 5.0f, kInk);
    fillCircle(img, 5, 5, 3.8f, kShotHot);
    fillCircle(img, 5, 5, 2.1f + pulse, kShotWarm);
    fillCircle(img, 4.6f, 4.6f, 1.1f + pulse * 0.5f, rgb(255, 255, 255));
    return img;
}

// ---- Charge-ups.
Image ironChargeCell(int i) {
    Image img(64, 64);
    float t = i / 7.0f;
    // Motes stream in from the rim while the core swells.
    for (int k = 0; k < 12; ++k) {
        float a = k * 2 * kPi / 12 + t * 1.2f + hashUnit(k, 0, 3);
        float d = 28 * (1 - t) * (0.7f + 0.3f * hashUnit(k, 1, 3)) + 4;
        float x = 32 + std::cos(a) * d, y = 32 + std::sin(a) * d;
        thickLine(img, x, y, x + std::cos(a) * 4, y + std::sin(a) * 4, 1.0f,
                  rgb(255, 190, 110, 230));
        img.set(int(x), int(y), rgb(255, 255, 255));
    }
    float r = 3 + t * 9;
    glow(img, 32, 32, r * 2.2f, rgb(255, 120, 50, 150));
    fillCircle(img, 32, 32, r, hex(0xffd080));
    fillCircle(img, 32, 32, r * 0.55f, rgb(255, 255, 255));
    return img;
}

Image moaiStrip() { return sheet(32, 32, 2, 2, moaiCell); }
Image cubeSheet() { return sheet(64, 64, 5, 10, cubeCell); }
Image gammaSheet() { return sheet(32, 32, 4, 4, gammaCell); }
Image malphasSheet() { return sheet(64, 64, 6, 6, malphasCell); }
Image ironSheet() { return sheet(256, 256, 4, 8, ironCell); }
Image wheelSheet() { return sheet(128, 128, 2, 2, wheelCell); }
Image ironBeamSheet() { return sheet(64, 64, 1, 4, ironBeamCell); }
Image wheelShotSheet() { return sheet(26, 18, 1, 2, wheelShotCell); }
Image gammaShotSheet() { return sheet(10, 10, 5, 5, gammaShotCell); }
Image ironChargeSheet() { return sheet(64, 64, 8, 8, ironChargeCell); }

}  // namespace

void addEnemyPictures(std::vector<Picture>& out) {
    out.push_back({PIC_MOAI, moaiStrip});
    out.push_back({PIC_CUBE_ANIME, cubeSheet});
    out.push_back({PIC_GAMMA, gammaSheet});
    out.push_back({PIC_MALPHAS03, malphasSheet});
    out.push_back({PIC_GRENADE, grenade});
    out.push_back({PIC_JAMP_GRENADE, grenadeJump});
    out.push_back({PIC_IRON_ANIME, ironSheet});
    out.push_back({PIC_BOSS_WHEEL02, wheelSheet});
    out.push_back({PIC_ENEMY_BULLET02, ironBeamSheet});
    out.push_back({PIC_WHEEL_SHOT, wheelShotSheet});
    out.push_back({PIC_GAMMA_SHOT, gammaShotSheet});
    out.push_back({PIC_IRON_BULLET_EFFECT, ironChargeSheet});
}
