// Text pictures: title logo, prompts, menu entries, HUD labels, banners and the tutorial signs.
#include <algorithm>
#include <cmath>

#include "catalog.h"
#include "kit.h"
#include "text.h"

namespace {

const Rgba kGoldTop = hex(0xfff4b0), kGoldBottom = hex(0xe08a20);
const Rgba kPanelEdge = hex(0xb08a40), kPanelLight = hex(0xf0d890), kPanelDark = hex(0x6a4a18);

// Lettering at the largest size up to st.size that fits maxW.
Image fitted(const std::string& text, TextStyle st, int maxW) {
    Image img = styledText(text, st);
    while (img.w > maxW && st.size > 8) {
        st.size -= 2;
        img = styledText(text, st);
    }
    return img;
}

// Centres `src` in a w x h picture.
Image centred(const Image& src, int w, int h) {
    Image out(w, h);
    blit(out, src, (w - src.w) / 2, (h - src.h) / 2);
    return out;
}

// Stacks pictures left to right, centred vertically, with a gap.
Image row(const std::vector<Image>& parts, int gap) {
    int w = 0, h = 0;
    for (auto& p : parts) {
        w += p.w + gap;
        h = std::max(h, p.h);
    }
    Image out(std::max(1, w - gap), std::max(1, h));
    int x = 0;
    for (auto& p : parts) {
        blit(out, p, x, (h - p.h) / 2);
        x += p.w + gap;
    }
    return out;
}

// The sign board: dark translucent face, gold frame, corner studs; matches the weapon window.
void panel(Image& img, int x, int y, int w, int h) {
    fillRect(img, x + 1, y, w - 2, h, kInk);
    fillRect(img, x, y + 1, w, h - 2, kInk);
    fillRect(img, x + 1, y + 1, w - 2, h - 2, kPanelEdge);
    fillRect(img, x + 1, y + 1, w - 2, 1, kPanelLight);
    fillRect(img, x + 1, y + 1, 1, h - 2, kPanelLight);
    fillRect(img, x + 1, y + h - 2, w - 2, 1, kPanelDark);
    fillRect(img, x + w - 2, y + 1, 1, h - 2, kPanelDark);
    fillRect(img, x + 4, y + 4, w - 8, h - 8, kInk);
    for (int j = y + 5; j < y + h - 5; ++j) {
        float t = float(j - y) / h;
        Rgba c = mix(rgb(34, 40, 86, 232), rgb(16, 18, 44, 232), t);
        for (int i = x + 5; i < x + w - 5; ++i) img.set(i, j, c);
    }
    for (int c = 0; c < 4; ++c) {
        int sx = c % 2 ? x + w - 5 : x + 2, sy = c / 2 ? y + h - 5 : y + 2;
        fillRect(img, sx, sy, 3, 3, hex(0xfff0b0));
        img.set(sx + 2, sy + 2, kPanelDark);
    }
}

// Wooden posts under a standing sign, reaching the ground line at the picture's bottom.
void posts(Image& img, int x0, int x1, int top) {
    for (int x : {x0, x1}) {
        fillRect(img, x - 1, top, 10, img.h - top, kInk);
        fillRect(img, x, top, 8, img.h - top, hex(0x8a5a30));
        fillRect(img, x, top, 2, img.h - top, hex(0xb07a44));
        fillRect(img, x + 6, top, 2, img.h - top, hex(0x5a3618));
    }
}

TextStyle headerStyle(int size) {
    TextStyle s;
    s.face = Face::SansBold;
    s.size = size;
    s.top = kGoldTop;
    s.bottom = kGoldBottom;
    s.outlineWidth = 2;
    return s;
}

// Where a sign's board sits across its picture. Signs stand at fixed places side by side, so
// each board keeps clear of the pictures' edges that touch a neighbour.
struct Board {
    int x, w;
};

// A sign: a board with a gold header and rich body text, its panel at panelY inside a w x h
// picture. The body shrinks from `size` until it fits the board.
Image sign(int w, int h, Board board, int panelY, int panelH, const std::string& header,
           const std::vector<std::string>& body, bool standing, int size = 17) {
    Image img(w, h);
    if (standing) posts(img, board.x + 40, board.x + board.w - 48, panelY + panelH - 4);
    panel(img, board.x, panelY, board.w, panelH);
    Image head = fitted(header, headerStyle(20), board.w - 28);
    blit(img, head, board.x + 14, panelY + 10);
    auto bodyText = [&](int sz) {
        return richText(body, Face::SansBold, sz, rgb(240, 240, 250), hex(0xffd860), 6);
    };
    Image text = bodyText(size);
    while (text.w > board.w - 30 && size > 10) text = bodyText(--size);
    blit(img, text, board.x + 16, panelY + 14 + head.h);
    return img;
}

// ---- Title logo: "SEVEN ARMS" in gold over a blade, with the seven arms in a row beneath.
Image title() {
    Image img(680, 230);
    TextStyle s = headerStyle(92);
    s.face = Face::SerifBold;
    s.outlineWidth = 4;
    s.shadow = rgb(10, 6, 24, 220);
    s.shadowOffset = 6;
    Image word = fitted("SEVEN ARMS", s, 640);
    // A long blade behind the letters.
    Image blade(680, 230);
    fillPoly(blade, {{20, 104}, {600, 98}, {664, 110}, {600, 122}, {20, 116}}, hex(0xd8e0ec));
    fillRect(blade, 20, 110, 580, 2, hex(0x8090a8));
    fillRect(blade, 4, 96, 16, 28, hex(0xf0c040));
    outline(blade, kInk);
    blit(img, blade, 0, 0);
    blit(img, word, (680 - word.w) / 2, 110 - word.h / 2);
    TextStyle sub;
    sub.face = Face::SansBold;
    sub.size = 30;
    sub.top = rgb(255, 255, 255);
    sub.bottom = rgb(170, 200, 245);
    sub.outlineWidth = 3;
    sub.shadow = rgb(10, 6, 24, 200);
    sub.shadowOffset = 3;
    // Large enough to stay readable at the smallest breath of the title.
    Image tag = fitted("~ one hero, seven weapons ~", sub, 600);
    blit(img, tag, (680 - tag.w) / 2, 226 - tag.h);
    return img;
}

TextStyle promptStyle(int size) {
    TextStyle s;
    s.face = Face::SansBold;
    s.size = size;
    s.top = rgb(255, 255, 255);
    s.bottom = hex(0xb8d0f8);
    s.outlineWidth = 3;
    s.shadow = rgb(0, 0, 0, 160);
    s.shadowOffset = 3;
    return s;
}

// A round pad button with its letter.
Image padButton(const std::string& label, int size, Rgba colour) {
    int d = size + 14;
    Image img(d + 2, d + 2);
    fillCircle(img, d / 2.0f + 1, d / 2.0f + 1, d / 2.0f, kInk);
    fillCircle(img, d / 2.0f + 1, d / 2.0f, d / 2.0f - 1.5f, colour);
    fillCircle(img, d / 2.0f - 2, d / 2.0f - 3, d / 4.0f, lighten(colour, 0.35f));
    Image t = textMask(label, Face::SansBold, size);
    tint(t, rgb(255, 255, 255), 1.0f);
    blit(img, t, (img.w - t.w) / 2, (img.h - t.h) / 2 - 1);
    return img;
}

// The title's one choice, lit as a chosen menu entry: a plate that also hides the scenery
// behind the words.
Image onPlate(const Image& words, int w, int h) {
    Image out(w, h);
    fillRect(out, 3, 1, w - 6, h - 2, kInk);
    fillRect(out, 1, 3, w - 2, h - 6, kInk);
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            out.set(x, y, mix(rgb(40, 46, 96, 225), rgb(14, 16, 40, 225), float(y) / h));
    fillRect(out, 4, 2, w - 8, 1, kPanelLight);
    fillRect(out, 4, h - 3, w - 8, 1, kPanelDark);
    fillRect(out, 2, 4, 1, h - 8, kPanelEdge);
    fillRect(out, w - 3, 4, 1, h - 8, kPanelEdge);
    blit(out, words, (w - words.w) / 2, (h - words.h) / 2);
    return out;
}
Image pressX() {
    return onPlate(row({styledText("Press", promptStyle(28)), keyCap("X", 20),
                        styledText("key", promptStyle(28))},
                       10),
                   300, 56);
}
Image pressA() {
    return onPlate(row({styledText("Press", promptStyle(28)), padButton("A", 18, hex(0x30a050)),
                        styledText("button", promptStyle(28))},
                       10),
                   340, 56);
}
Image skipKey() {
    TextStyle s = promptStyle(18);
    return centred(
        row({keyCap("Z", 14), keyCap("C", 14), keyCap("Space", 14), styledText(": skip", s)}, 5),
        300, 36);
}
Image skipB() {
    TextStyle s = promptStyle(18);
    return centred(row({padButton("B", 14, hex(0xc03030)), styledText(": skip", s)}, 6), 160, 36);
}
Image okKey() {
    TextStyle s = promptStyle(18);
    return centred(
        row({keyCap("Z", 14), styledText("/", s), keyCap("Enter", 14), styledText(": OK", s)}, 5),
        240, 36);
}
Image okB() {
    TextStyle s = promptStyle(18);
    return centred(row({padButton("B", 14, hex(0xc03030)), styledText(": OK", s)}, 6), 140, 36);
}

// A menu entry is drawn centred on a fixed point while the menu's hand bobs at a fixed x left of
// it, so the word sits at the picture's left edge, right beside the hand, whatever its length.
// dy lifts the word to the height of the hand's finger.
Image menuWord(const std::string& word, int w, int maxTextW, int dy) {
    TextStyle s = headerStyle(52);
    s.outlineWidth = 3;
    s.shadow = rgb(0, 0, 0, 180);
    s.shadowOffset = 4;
    Image text = fitted(word, s, maxTextW);
    Image out(w, 80);
    blit(out, text, 0, (80 - text.h) / 2 - dy);
    return out;
}
// The prompt's hand reaches x 218 at most; its entries are centred at x 400.
Image yes() { return menuWord("YES", 328, 300, 0); }
Image no() { return menuWord("NO", 328, 300, 0); }
// The game-over hand reaches x 128 and points 26 pixels above the entries' centres.
Image cont() { return menuWord("CONTINUE", 500, 380, 20); }
Image exitWord() { return menuWord("EXIT", 500, 380, 20); }

Image tutorialQuestion() {
    TextStyle s = promptStyle(44);
    return centred(fitted("Play the tutorial?", s, 560), 560, 80);
}

Image gameOver() {
    TextStyle s;
    s.face = Face::SerifBold;
    s.size = 80;
    s.top = hex(0xff8070);
    s.bottom = hex(0x901828);
    s.outlineWidth = 4;
    s.shadow = rgb(0, 0, 0, 200);
    s.shadowOffset = 5;
    return centred(fitted("GAME OVER", s, 520), 520, 120);
}

Image clearText() {
    TextStyle s = headerStyle(58);
    s.face = Face::SerifBold;
    s.outlineWidth = 3;
    s.shadow = rgb(0, 0, 0, 180);
    s.shadowOffset = 4;
    Image word = fitted("STAGE CLEAR!", s, 400);
    Image img(440, 100);
    // Sparkles either side.
    for (int k = 0; k < 2; ++k) {
        float cx = k ? 430 : 10, cy = 50;
        thickLine(img, cx - 8, cy, cx + 8, cy, 1.0f, hex(0xfff4b0));
        thickLine(img, cx, cy - 8, cx, cy + 8, 1.0f, hex(0xfff4b0));
    }
    blit(img, word, (440 - word.w) / 2, (100 - word.h) / 2);
    return img;
}

// Next-stage banner: a ribbon across the lower screen, sliding in from the left.
Image goToNext() {
    Image img(835, 600);
    int y0 = 470, h = 76;
    fillRect(img, 0, y0 - 2, 835, h + 4, kInk);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = 0; x < 835; ++x) {
            float t = float(y - y0) / h;
            img.set(x, y, mix(hex(0x3a4ab0), hex(0x1a1a5a), std::floor(t * 4) / 3));
        }
    fillRect(img, 0, y0, 835, 2, kPanelLight);
    fillRect(img, 0, y0 + h - 2, 835, 2, kPanelDark);
    // Chevrons at the leading edge point the way; the banner rests at x = -2, so they end inside
    // the 800-pixel screen rather than in the 35 columns beyond it.
    for (int k = 0; k < 3; ++k) {
        float x = 714 + k * 26;
        fillPoly(img,
                 {{x, y0 + 10.0f},
                  {x + 22, y0 + h / 2.0f},
                  {x, y0 + h - 10.0f},
                  {x + 10, y0 + h / 2.0f}},
                 withAlpha(kGoldBottom, 140 + k * 50));
    }
    TextStyle s = headerStyle(46);
    s.shadow = rgb(0, 0, 0, 160);
    s.shadowOffset = 3;
    Image word = fitted("ON TO THE NEXT STAGE", s, 600);
    blit(img, word, 410 - word.w / 2, y0 + (h - word.h) / 2);
    return img;
}

// The tutorial's screen-fixed HUD labels are left blank: the HUD panels carry the same labels in
// every band, and two copies would overlap them.
Image hpLabel() { return Image(40, 24); }
Image weaponLabel() { return Image(168, 24); }
Image proficiencyLabel() { return Image(120, 24); }

// ---- HUD backing: dark translucent panels under the hearts and under the weapon window and
// gauge, each with a short label, so the HUD reads over any stage.
TextStyle hudLabelStyle() {
    TextStyle s;
    s.face = Face::CondBold;
    s.size = 13;
    s.top = kGoldTop;
    s.bottom = hex(0xf0b040);
    s.outlineWidth = 1;
    return s;
}

void hudPanel(Image& img) {
    const int w = img.w, h = img.h;
    fillRect(img, 2, 0, w - 4, h, kInk);
    fillRect(img, 0, 2, w, h - 4, kInk);
    fillRect(img, 1, 1, w - 2, h - 2, kInk);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            if ((x < 2 || x >= w - 2) && (y < 2 || y >= h - 2)) continue;
            img.set(x, y, mix(rgb(30, 34, 70, 190), rgb(10, 12, 30, 190), float(y) / h));
        }
    fillRect(img, 3, 1, w - 6, 1, withAlpha(kPanelLight, 200));
    fillRect(img, 3, h - 2, w - 6, 1, withAlpha(kPanelDark, 220));
}

// Drawn at (22, 8): the hearts sit at screen x 32 to 224, y 32 to 64.
Image hudLife() {
    Image img(212, 62);
    hudPanel(img);
    Image label = styledText("HP", hudLabelStyle());
    blit(img, label, 10, 3);
    return img;
}
// Drawn at (363, 6): the window at screen x 375 to 433 from y 30, the gauge frame at x 445 to 605
// from y 25, the stars under it.
Image hudArms() {
    Image img(254, 90);
    hudPanel(img);
    Image weapon = styledText("WEAPON", hudLabelStyle());
    blit(img, weapon, 41 - weapon.w / 2, 5);
    Image skill = styledText("LEVEL", hudLabelStyle());
    blit(img, skill, 84, 5);
    return img;
}

// Lit behind the chosen entry of a menu: a gold band, brightest at its middle.
Image menuSelect() {
    Image img(440, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 440; ++x) {
            float fx = std::min(1.0f, std::min(x, 439 - x) / 60.0f);
            float fy = 1.0f - std::fabs(y - 31.5f) / 32.0f;
            float a = fx * std::min(1.0f, fy * 2.2f);
            if (a <= 0) continue;
            img.set(x, y, mix(hex(0xffd860), hex(0xc06010), std::fabs(y - 31.5f) / 32.0f));
            img.px[size_t(y) * 440 + x].a = uint8_t(150 * a);
        }
    for (int x = 0; x < 440; ++x) {
        float fx = std::min(1.0f, std::min(x, 439 - x) / 60.0f);
        img.set(x, 4, rgb(255, 250, 210, int(230 * fx)));
        img.set(x, 59, rgb(255, 250, 210, int(230 * fx)));
    }
    return img;
}

// The ending band's last words, shown once its block letters are behind the hero.
Image thanks() {
    Image img(640, 180);
    panel(img, 0, 0, 640, 180);
    TextStyle head = headerStyle(46);
    head.face = Face::SerifBold;
    head.outlineWidth = 3;
    head.shadow = rgb(0, 0, 0, 180);
    head.shadowOffset = 3;
    Image t1 = fitted("Thank you for playing!", head, 600);
    blit(img, t1, (640 - t1.w) / 2, 18);
    TextStyle body = promptStyle(22);
    Image t2 = fitted("Seven arms mastered, and the land is at peace.", body, 600);
    blit(img, t2, (640 - t2.w) / 2, 88);
    Image t3 = fitted("Press Escape to leave, or wander on.", promptStyle(18), 600);
    blit(img, t3, (640 - t3.w) / 2, 130);
    return img;
}

// ---- Tutorial signs. Screen-fixed HUD sits in the top 120 rows, so floating signs keep their
// panels below it; signs whose foot is on the ground line stand on posts.
Image description1() {
    return sign(400, 256, {0, 376}, 96, 156, "HOW TO MOVE",
                {"[\xE2\x86\x90] [\xE2\x86\x92]  walk", "[Z] [C] [Space]  jump",
                 "[X] [A] [W]  throw your weapon"},
                false);
}
Image description2() {
    return sign(
        400, 256, {0, 376}, 24, 180, "CHARGE AND AIM",
        {"Hold a throw button to {charge},", "let go for a powered throw.",
         "Hold [\xE2\x86\x91] to throw upward,", "[\xE2\x86\x93] to throw down in mid-air."},
        true);
}
Image itemDescription1() {
    return sign(280, 288, {16, 248}, 40, 170, "ITEMS",
                {"A {weapon item}", "swaps the weapon", "in your hands.", "A {heart} heals you."},
                true);
}
Image itemDescription2() {
    return sign(
        376, 288, {16, 344}, 40, 196, "LEVELS & BARRIER",
        {"Kills and pickups level up", "your weapon ({stars}).", "Take your own weapon at level 3+",
         "or a heart at full health to raise", "a {barrier} that blocks one hit."},
        true, 16);
}
Image enemyDescription() {
    return sign(400, 288, {16, 368}, 40, 170, "ENEMIES",
                {"Touching an enemy hurts you.", "Throw your weapon to beat it;",
                 "beaten enemies may {drop weapons}."},
                true);
}
Image bossDescription() {
    return sign(400, 288, {16, 368}, 40, 170, "BOSSES",
                {"A {boss} guards the end of a stage.", "Beat it to clear the stage.",
                 "Later stages hold {two}!"},
                true);
}
Image tutorialSpecial() {
    Image img(480, 36);
    panel(img, 0, 0, 480, 36);
    Image t = richText({"TUTORIAL  -  beat the {boss} ahead to start Stage 1"}, Face::SansBold, 15,
                       rgb(240, 240, 250), hex(0xffd860));
    blit(img, t, (480 - t.w) / 2, (36 - t.h) / 2);
    return img;
}
Image secret() {
    return sign(
        400, 256, {0, 400}, 96, 150, "A SECRET PATH!",
        {"A {hidden weapon} sleeps", "beneath the third stage.", "It looks like a heart..."},
        false);
}

}  // namespace

void addTextPictures(std::vector<Picture>& out) {
    out.push_back({PIC_TITLE02, title});
    out.push_back({PIC_PRESS_X_KEY, pressX});
    out.push_back({PIC_PRESS_A_BUTTON, pressA});
    out.push_back({PIC_SKIP_KEY, skipKey});
    out.push_back({PIC_SKIP_B_BUTTON, skipB});
    out.push_back({PIC_YES, yes});
    out.push_back({PIC_NO, no});
    out.push_back({PIC_CONTINUE_2, cont});
    out.push_back({PIC_EXIT_2, exitWord});
    out.push_back({PIC_OK_KEY, okKey});
    out.push_back({PIC_OK_B_BUTTON, okB});
    out.push_back({PIC_TUTRIALING, tutorialQuestion});
    out.push_back({PIC_GAMEOVER, gameOver});
    out.push_back({PIC_CLEAR_TEXT, clearText});
    out.push_back({PIC_GOTONEXT, goToNext});
    out.push_back({PIC_HP, hpLabel});
    out.push_back({PIC_WEAPON_NOW, weaponLabel});
    out.push_back({PIC_PROFICIENCY, proficiencyLabel});
    out.push_back({PIC_HUD_LIFE, hudLife});
    out.push_back({PIC_HUD_ARMS, hudArms});
    out.push_back({PIC_MENU_SELECT, menuSelect});
    out.push_back({PIC_THANKS, thanks});
    out.push_back({PIC_DESCRIPTION1, description1});
    out.push_back({PIC_DESCRIPTION2, description2});
    out.push_back({PIC_ITEM_DESCRIPTION1, itemDescription1});
    out.push_back({PIC_ITEM_DESCRIPTION2, itemDescription2});
    out.push_back({PIC_ENEMY_DESCRIPTION, enemyDescription});
    out.push_back({PIC_BOSS_DESCRIPTION, bossDescription});
    out.push_back({PIC_TUTRIAL_SPECIAL, tutorialSpecial});
    out.push_back({PIC_SECRET, secret});
}

// Text pictures drawn over play: the band banners and the LEVEL UP marker.
namespace {

Image banner(const std::string& name, const std::string& place) {
    const int w = 560, h = 104;
    Image img(w, h);
    // A dark ribbon fading out toward both ends, with gold rules above and below.
    for (int x = 0; x < w; ++x) {
        const float edge = x < 90 ? x / 90.0f : (x > w - 90 ? (w - x) / 90.0f : 1.0f);
        const int a = (int)(190 * edge);
        for (int y = 14; y < h - 14; ++y) img.set(x, y, rgb(14, 10, 30, a));
        const Rgba gold = withAlpha(kGoldTop, (int)(255 * edge));
        img.set(x, 14, gold);
        img.set(x, 15, withAlpha(kGoldBottom, (int)(255 * edge)));
        img.set(x, h - 16, withAlpha(kGoldBottom, (int)(255 * edge)));
        img.set(x, h - 15, gold);
    }
    TextStyle head = headerStyle(44);
    head.face = Face::SerifBold;
    head.outlineWidth = 3;
    head.shadow = rgb(0, 0, 0, 180);
    head.shadowOffset = 3;
    Image t1 = fitted(name, head, w - 120);
    blit(img, t1, (w - t1.w) / 2, 18);
    Image t2 = fitted(place, promptStyle(18), w - 140);
    blit(img, t2, (w - t2.w) / 2, h - 18 - t2.h);
    return img;
}

Image bannerTutorial() { return banner("TUTORIAL", "the training ground"); }
Image bannerStage1() { return banner("STAGE 1", "the floating isles"); }
Image bannerStage2() { return banner("STAGE 2", "the root caverns"); }
Image bannerStage3() { return banner("STAGE 3", "the storm ruins"); }
Image bannerStage4() { return banner("STAGE 4", "the iron keep"); }
Image bannerEnding() { return banner("JOURNEY'S END", "rest, hero"); }

Image levelUp() {
    TextStyle s = headerStyle(30);
    s.face = Face::SerifBold;
    s.top = hex(0xfff6b0);
    s.bottom = hex(0xf0a020);
    s.outlineWidth = 3;
    s.shadow = rgb(0, 0, 0, 170);
    s.shadowOffset = 2;
    Image word = fitted("LEVEL UP!", s, 176);
    Image img(184, 48);
    for (int k = 0; k < 2; ++k) {
        float cx = k ? 178 : 6, cy = 24;
        thickLine(img, cx - 5, cy, cx + 5, cy, 1.0f, hex(0xfff4b0));
        thickLine(img, cx, cy - 5, cx, cy + 5, 1.0f, hex(0xfff4b0));
    }
    blit(img, word, (184 - word.w) / 2, (48 - word.h) / 2);
    return img;
}

}  // namespace

void addOverlayTextPictures(std::vector<Picture>& out) {
    out.push_back({PIC_BANNER_TUTORIAL, bannerTutorial});
    out.push_back({PIC_BANNER_STAGE1, bannerStage1});
    out.push_back({PIC_BANNER_STAGE2, bannerStage2});
    out.push_back({PIC_BANNER_STAGE3, bannerStage3});
    out.push_back({PIC_BANNER_STAGE4, bannerStage4});
    out.push_back({PIC_BANNER_ENDING, bannerEnding});
    out.push_back({PIC_LEVEL_UP, levelUp});
}
