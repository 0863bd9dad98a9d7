// menu_draw.cpp -- the menu panel: title, items, values, bindings and the keys at its foot.
#include "app/menu_draw.h"

#include <cstdio>
#include <cstring>

#include "app/game_clock.h"
#include "app/menu_text.h"
#include "app/records.h"
#include "platform/bindings.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/touch_input.h"

namespace {

// Draws the open menu from the Menu state without changing it. menuDraw paints the panel and
// title, then each row through drawItem, then the extra lines of the pause and records screens,
// and last the key hints. Positions come from menuPanel and menuItemBox, so what is seen agrees
// with what the pointer hits. Settings, records, clocks and the device in use are read afresh on
// each draw, so a change shows the next time the menu is drawn.
const int kTitleCell = 5;
const int kItemCell = 3;
const int kHintCell = 2;
// Equal to kMenuSlotX[1], so setting values line up with the second binding column. Labels start
// at 10, which leaves them 390 pixels before they run into the value.
const int kValueX = 400;  // from the item box's left: where values begin

// Ink is for ordinary rows, lit for the chosen row or slot and the controls screen's names, dim
// for hints, clocks and bands not yet cleared.
int32_t ink() { return PlatColor(240, 240, 255); }
int32_t lit() { return PlatColor(255, 216, 96); }
int32_t dim() { return PlatColor(150, 150, 190); }

// A choice uses its value directly as an index into the row's words, so the value must lie within
// that list. Numeric rows read as percentages unless named here: a new one in another unit needs
// its own branch.
void settingText(int row, char* out, int cap) {
    const SettingRow& r = kSettingRows[row];
    const int v = PlatSettings().value[row];
    if (r.kind == SettingKind::Toggle)
        std::snprintf(out, cap, "%s", v ? "ON" : "OFF");
    else if (r.kind == SettingKind::Choice)
        std::snprintf(out, cap, "%s", r.words[v]);
    else if (row == SET_SCALE)
        std::snprintf(out, cap, "< %dX >", v);
    else if (row == SET_ASSIST_EXTRA_HEARTS)
        std::snprintf(out, cap, "< +%d >", v);
    else
        std::snprintf(out, cap, "< %d%% >", v);
}

void slotName(bool pad, int action, int slot, char* out, int cap) {
    const Settings& s = PlatSettings();
    PlatBindingName(pad, pad ? s.pad[action][slot] : s.keys[action][slot], out, cap);
}

// The keys at the panel's foot, for the device in use.
void drawHints(const Menu& m) {
    const MenuBox p = menuPanel();
    const bool pad = PlatLastDeviceIsPad();
    const bool onPause = m.depth == 1 && menuTop(m) == SCREEN_PAUSE;
    char hint[128];
    if (PlatTouchInUse() && !m.capturing) {
        // The touch controls move, confirm and go back in the menus as the keys do.
        std::snprintf(hint, sizeof hint, "TAP OR D-PAD: CHOOSE   JUMP: %s   PAUSE: BACK",
                      onPause ? "OK" : "CHANGE");
    } else if (m.capturing) {
        std::snprintf(
            hint, sizeof hint, "%s",
            pad ? "PRESS A BUTTON  -  ESC: CANCEL" : "PRESS A KEY  -  ESC OR PAD B: CANCEL");
    } else if (pad) {
        // These are fixed button codes, not the player's bindings, so the hint stays the same when
        // the actions are bound to other buttons.
        char ok[16], back[16];
        PlatBindingName(true, 0, ok, sizeof ok);
        PlatBindingName(true, 1, back, sizeof back);
        std::snprintf(hint, sizeof hint, "D-PAD: CHOOSE   %s: %s   %s: BACK", ok,
                      onPause ? "OK" : "CHANGE", back);
    } else if (onPause) {
        // Escape on the pause menu quits the game, as it does in play.
        std::snprintf(hint, sizeof hint, "ARROWS: CHOOSE   ENTER: OK   ESC: QUIT");
    } else if (menuTop(m) == SCREEN_RECORDS) {
        std::snprintf(hint, sizeof hint, "ARROWS: CHOOSE   ENTER: PLAY   ESC: BACK");
    } else {
        std::snprintf(hint, sizeof hint, "ARROWS: CHOOSE   ENTER: CHANGE   ESC: BACK");
    }
    const int w = menuTextWidth(hint, kHintCell);
    menuDrawText(hint, p.x + (p.w - w) / 2, p.y + p.h - 30, kHintCell, dim());
}

// The game's and the band's time under the pause menu's title.
void drawClocks() {
    const MenuBox p = menuPanel();
    char game[24], band[24], line[64];
    formatClock(gameClock.gameFrames, game, sizeof game);
    formatClock(gameClock.bandFrames, band, sizeof band);
    // Each time holds at most 23 characters, so the line needs at most 5 + 23 + 9 + 23 = 60 and
    // its ending zero, within the 64.
    std::snprintf(line, sizeof line, "TIME %s   STAGE %s", game, band);
    const int w = menuTextWidth(line, kHintCell);
    menuDrawShadowed(line, p.x + (p.w - w) / 2, p.y + 80, kHintCell, 1, dim());
}

// Explains the records screen's two conventions. The legend uses the same blue as the tags that
// drawItem puts on assisted times, so the two colours must change together.
void drawRecordsFoot() {
    const MenuBox p = menuPanel();
    const char* line = "A CLEARED STAGE STARTS ITS TIME ATTACK";
    const int w = menuTextWidth(line, kHintCell);
    menuDrawShadowed(line, p.x + (p.w - w) / 2, p.y + p.h - 60, kHintCell, 1, dim());
    const char* mark = "A: SET WITH AN ASSIST ON";
    menuDrawShadowed(mark, p.x + (p.w - menuTextWidth(mark, kHintCell)) / 2, p.y + 80, kHintCell, 1,
                     PlatColor(90, 170, 230));
}

void drawItem(const Menu& m, int screen, int i, bool chosen) {
    const MenuItem& item = menuScreen(screen).items[i];
    const MenuBox b = menuItemBox(screen, i);
    // The bar stops 3 pixels short of the row's height, which leaves a gap before the next row.
    if (chosen) PlatDrawBox(b.x, b.y, b.x + b.w, b.y + b.h - 3, PlatColor(60, 44, 120), 1);
    const int ty = b.y + 2;
    int32_t colour = chosen ? lit() : ink();
    const bool record = item.kind == MenuItemKind::TimeAttack || item.kind == MenuItemKind::Record;
    // Set after the chosen colour, so an uncleared band is dim in either case.
    if (item.kind == MenuItemKind::TimeAttack && !records.band[item.arg].cleared) colour = dim();
    menuDrawShadowed(item.label, b.x + 10, ty, kItemCell, 2, colour);
    if (record) {
        const BestTime& best =
            item.kind == MenuItemKind::Record ? records.game : records.band[item.arg].best;
        // An assisted best is kept like any other, with a mark that says so.
        if (best.frames && best.assisted) {
            // The tag is 26 wide and starts 44 from the row's right edge: for a row from 100 to
            // 700 it covers 656 to 682.
            const int x = b.x + b.w - 44;
            PlatDrawBox(x, b.y + 1, x + 26, b.y + b.h - 4, PlatColor(90, 170, 230), 0);
            menuDrawText("A", x + 6, ty + 1, kHintCell, PlatColor(90, 170, 230));
        }
    }
    char text[64];
    if (item.kind == MenuItemKind::Setting) {
        settingText(item.arg, text, sizeof text);
        menuDrawShadowed(text, b.x + kValueX, ty, kItemCell, 2, colour);
    } else if (item.kind == MenuItemKind::Binding) {
        const bool pad = screen == SCREEN_BUTTONS;
        for (int slot = 0; slot < kBindSlots; ++slot) {
            const int x = b.x + kMenuSlotX[slot];
            const bool here = chosen && m.column == slot;
            // Dots stand in the one slot waiting for a press; the other slot goes on showing its
            // present binding.
            if (here && m.capturing)
                std::snprintf(text, sizeof text, "...");
            else
                slotName(pad, item.arg, slot, text, sizeof text);
            // With slots at 300 and 500 the highlights cover 294 to 490 and 494 to 690, so they do
            // not touch. The 6 on the left must match the pointer test in menuStep.
            if (here) PlatDrawBox(x - 6, b.y, x + 190, b.y + b.h - 3, PlatColor(110, 80, 190), 1);
            menuDrawShadowed(text, x, ty, kItemCell, 2, here ? lit() : ink());
        }
    } else if (item.kind == MenuItemKind::Note) {
        menuActionNames(item.arg, PlatLastDeviceIsPad(), text, sizeof text);
        menuDrawShadowed(text, b.x + kMenuSlotX[0], ty, kItemCell, 2, lit());
    }
}

}  // namespace

// Lists the action's bindings joined by slashes. An unknown action leaves an empty string, while a
// known one with nothing bound gives a dash; with no room at all, `out` is not touched.
void menuActionNames(int action, bool pad, char* out, int cap) {
    if (cap <= 0) return;
    out[0] = 0;
    if (action < 0 || action >= kActionCount) return;
    const Settings& s = PlatSettings();
    int used = 0;
    auto append = [&](int code) {
        char name[32];
        PlatBindingName(pad, code, name, sizeof name);
        const int w = std::snprintf(out + used, cap - used, "%s%s", used ? " / " : "", name);
        // `used` moves on only if the whole name fitted. A name of 5 letters makes it 5, and one
        // more letter with its separator makes it 9. After a name that was cut, the next is
        // written over it.
        if (w > 0 && w < cap - used) used += w;
    };
    for (int slot = 0; slot < kBindSlots; ++slot) {
        const int code = pad ? s.pad[action][slot] : s.keys[action][slot];
        if (code != (pad ? kNoButton : kNoKey)) append(code);
    }
    if (action == ACTION_JUMP) {
        const int spare = pad ? kSpareJumpButton : kSpareJumpKey;
        // The spare jump control is listed only while no action holds it. The search includes jump
        // itself, so a player who bound it there does not see it named twice.
        bool taken = false;
        for (int a = 0; a < kActionCount; ++a)
            if (settingsBindingSlot(s, pad, a, spare) >= 0) taken = true;
        if (!taken) append(spare);
    }
    if (!used) std::snprintf(out, cap, "-");
}

void menuDraw(const Menu& m) {
    if (m.depth == 0) return;
    const int screen = menuTop(m);
    const MenuScreenItems& s = menuScreen(screen);
    const MenuBox p = menuPanel();
    // Sets the blend mode before anything is painted, so the panel does not depend on what the
    // scene drew last. The boxes, title and rows then go on top of one another in this order.
    PlatSetBlend(0, 0);
    PlatDrawBox(p.x, p.y, p.x + p.w, p.y + p.h, PlatColor(18, 12, 44), 1);
    PlatDrawBox(p.x, p.y, p.x + p.w, p.y + p.h, PlatColor(120, 100, 200), 0);
    PlatDrawBox(p.x + 3, p.y + 3, p.x + p.w - 3, p.y + p.h - 3, PlatColor(70, 56, 140), 0);
    const int tw = menuTextWidth(s.title, kTitleCell);
    menuDrawShadowed(s.title, p.x + (p.w - tw) / 2, p.y + 30, kTitleCell, 3,
                     PlatColor(255, 240, 176));
    for (int i = 0; i < s.count; ++i) drawItem(m, screen, i, i == menuCursor(m));
    // A negative band means no band is being timed, so the pause menu then has no clocks to show.
    if (screen == SCREEN_PAUSE && gameClock.band >= 0) drawClocks();
    if (screen == SCREEN_RECORDS) drawRecordsFoot();
    drawHints(m);
}
