// menu.cpp -- the menus' screens, built from the settings table, and what each press does.
#include "app/menu.h"

#include <cstdio>

#include "app/game_clock.h"
#include "app/records.h"
#include "weapons/weapon_names.h"

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/player_settings.h"

namespace {

// Runs the menus as a stack of open screens held in Menu, over item lists that are built once and
// then kept. menuUpdate hands each press to menuStep, which moves the top screen's cursor or
// passes the chosen item to activate; that changes a setting, pushes or pops a screen, or returns
// an outcome for the caller to carry out. While a binding is being captured, steps go to capture
// and presses are not read. menuItemBox places the rows for the drawing and for the pointer alike,
// so a change to the layout constants moves both together.
const int kPanelX = 80, kPanelY = 40, kPanelW = 640, kPanelH = 530;
const int kItemsTop = 100;  // below the panel's top
const int kItemH = 26;
const int kCaptureFrames = 5 * 60;  // a binding not pressed by then is left as it was

// Static storage starts each count at 0, which add relies on. Items hold pointers to their labels,
// not copies, so a label must live as long as this table.
MenuScreenItems screens[kMenuScreens];
bool built = false;
// The records screen's rows, written as it opens: every band's, then the whole game's.
char recordLabels[kTimedBands + 1][40];

const char* const kBandNames[kTimedBands] = {"TUTORIAL", "STAGE 1", "STAGE 2", "STAGE 3",
                                             "STAGE 4"};

// Zero frames means no time has been set: the row then shows dashes and no weapon. The fixed
// columns take 10 + 1 + 9 + 1 = 21 characters, which leaves 18 of the 40 for the weapon's name
// before the ending zero; a longer one is cut.
void writeRecordLabel(char* out, const char* name, const BestTime& b) {
    char time[24] = "--:--.--";
    if (b.frames) formatClock(b.frames, time, sizeof time);
    const char* w = b.frames ? weaponKindName(b.weapon) : "";
    std::snprintf(out, sizeof recordLabels[0], "%-10s %9s %s", name, time, w ? w : "");
}

// Rewrites the text in place. The items built earlier point at these same buffers, so the screen
// shows new times without being built again.
void writeRecordLabels() {
    for (int b = 0; b < kTimedBands; ++b)
        writeRecordLabel(recordLabels[b], kBandNames[b], records.band[b].best);
    writeRecordLabel(recordLabels[kTimedBands], "GAME", records.game);
}

// An item beyond kMenuMaxItems is dropped without a word, so a screen that grows past 16 rows
// loses its last ones, BACK first.
void add(MenuScreenItems& s, MenuItemKind kind, int arg, const char* label) {
    if (s.count < kMenuMaxItems) s.items[s.count++] = {kind, arg, label};
}

// Counts on the settings table holding one row per action, in action order, from firstRow on. The
// item's arg is the action, not the settings row, because PlatBind takes an action.
void addBindings(MenuScreenItems& s, int firstRow) {
    for (int a = 0; a < kActionCount; ++a)
        add(s, MenuItemKind::Binding, a, kSettingRows[firstRow + a].label);
    add(s, MenuItemKind::ResetBindings, 0, "RESET TO DEFAULTS");
    add(s, MenuItemKind::Back, 0, "BACK");
}

// `page` is a bit to test, so one setting may appear on several pages. A row without a label is
// left out of them all. Here arg is the row's index in the table, which adjust needs.
void addPage(MenuScreenItems& s, int page) {
    for (int row = 0; row < kSettingCount; ++row) {
        const SettingRow& r = kSettingRows[row];
        if (r.label && (r.pages & page)) add(s, MenuItemKind::Setting, row, r.label);
    }
}

// Runs on the first menuScreen call and then does nothing, since a second pass would append every
// item again. Whatever changes during play, such as times and cleared bands, must therefore be
// looked up later and not settled here.
void build() {
    if (built) return;
    built = true;
    MenuScreenItems& pause = screens[SCREEN_PAUSE];
    pause.title = "PAUSED";
    add(pause, MenuItemKind::Resume, 0, "RESUME");
    add(pause, MenuItemKind::Open, SCREEN_OPTIONS, "OPTIONS");
    add(pause, MenuItemKind::Open, SCREEN_CONTROLS, "CONTROLS");
    add(pause, MenuItemKind::QuitToTitle, 0, "QUIT TO TITLE");
    add(pause, MenuItemKind::Quit, 0, "QUIT");

    // Every setting of the page, in the table's order.
    MenuScreenItems& options = screens[SCREEN_OPTIONS];
    options.title = "OPTIONS";
    addPage(options, PAGE_OPTIONS);
    add(options, MenuItemKind::Open, SCREEN_ASSIST, "ASSIST AND ACCESS");
    add(options, MenuItemKind::Open, SCREEN_KEYS, "KEYBOARD");
    add(options, MenuItemKind::Open, SCREEN_BUTTONS, "CONTROLLER");
    add(options, MenuItemKind::Open, SCREEN_CONTROLS, "CONTROLS");
    add(options, MenuItemKind::Back, 0, "BACK");

    screens[SCREEN_KEYS].title = "KEYBOARD";
    addBindings(screens[SCREEN_KEYS], SET_KEYS_FIRST);
    screens[SCREEN_BUTTONS].title = "CONTROLLER";
    addBindings(screens[SCREEN_BUTTONS], SET_PAD_FIRST);

    MenuScreenItems& controls = screens[SCREEN_CONTROLS];
    controls.title = "CONTROLS";
    for (int a = 0; a < kActionCount; ++a)
        add(controls, MenuItemKind::Note, a, kSettingRows[SET_KEYS_FIRST + a].label);
    add(controls, MenuItemKind::Back, 0, "BACK");

    MenuScreenItems& assist = screens[SCREEN_ASSIST];
    assist.title = "ASSIST AND ACCESS";
    addPage(assist, PAGE_ASSIST);
    add(assist, MenuItemKind::Back, 0, "BACK");

    MenuScreenItems& best = screens[SCREEN_RECORDS];
    best.title = "RECORDS";
    for (int b = 0; b < kTimedBands; ++b) add(best, MenuItemKind::TimeAttack, b, recordLabels[b]);
    add(best, MenuItemKind::Record, 0, recordLabels[kTimedBands]);
    add(best, MenuItemKind::Back, 0, "BACK");

    MenuScreenItems& ask = screens[SCREEN_QUIT_ASK];
    ask.title = "QUIT THE GAME?";
    add(ask, MenuItemKind::Quit, 0, "QUIT");
    add(ask, MenuItemKind::Back, 0, "KEEP PLAYING");
}

// A time attack row is judged by the records as they stand at the call, so a band cleared since
// the items were built can be chosen at once.
bool selectable(const MenuItem& item) {
    if (item.kind == MenuItemKind::TimeAttack) return records.band[item.arg].cleared;
    return item.kind != MenuItemKind::Note && item.kind != MenuItemKind::Record;
}

// Falls back to 0 when nothing can be chosen, so the cursor is still an index into the list.
int firstSelectable(int screen) {
    const MenuScreenItems& s = menuScreen(screen);
    for (int i = 0; i < s.count; ++i)
        if (selectable(s.items[i])) return i;
    return 0;
}

// Short sounds that answer a move and a change; loaded when first heard, and again after a
// scene has let all sounds go.
int32_t cursorSound = -1, sampleSound = -1;

// The handle is taken by reference so that a reloaded sound replaces the stale number for the next
// press.
void play(int32_t& handle, const char* file) {
    if (!PlatSoundFile(handle)) handle = PlatLoadSound(file, 2);
    PlatPlaySound(handle, PLAY_ONCE);
}

bool soundRow(int row) {
    return row == SET_MUSIC_VOLUME || row == SET_EFFECTS_VOLUME || row == SET_MUTE;
}

// Steps a setting by dir (+1 or -1); `wrap` goes round from the last value to the first.
void adjust(int row, int dir, bool wrap) {
    // With a range of 0 to 100 and a step of 10, a step up from 100 gives 110: that becomes 0 with
    // `wrap`, or 100 without. In the second case nothing has changed, so there is no sound and no
    // call to the platform.
    const SettingRow& r = kSettingRows[row];
    const int now = PlatSettings().value[row];
    int next = now + dir * r.step;
    if (next > r.max) next = wrap ? r.min : r.max;
    if (next < r.min) next = wrap ? r.max : r.min;
    if (next == now) return;
    PlatChangeSetting(row, next);
    play(soundRow(row) ? sampleSound : cursorSound,
         soundRow(row) ? "sound/OK.wav" : "sound/Cursor.wav");
}

// A full stack ignores the request. The record labels are written before the screen shows, and the
// column goes back to the first slot because it belongs to whichever screen is on top.
void push(Menu& m, int screen) {
    if (m.depth >= kMenuDepth) return;
    if (screen == SCREEN_RECORDS) writeRecordLabels();
    m.screens[m.depth] = screen;
    m.cursors[m.depth] = firstSelectable(screen);
    ++m.depth;
    m.column = 0;
}

// Leaving the last screen reports Closed; otherwise the screen below returns with the cursor it
// had, as each level keeps its own.
MenuOutcome pop(Menu& m) {
    if (m.depth > 0) --m.depth;
    m.column = 0;
    return m.depth == 0 ? MenuOutcome::Closed : MenuOutcome::Stay;
}

MenuOutcome activate(Menu& m, const MenuItem& item) {
    switch (item.kind) {
        case MenuItemKind::Resume:
            return MenuOutcome::Resume;
        case MenuItemKind::Open:
            push(m, item.arg);
            return MenuOutcome::Stay;
        case MenuItemKind::QuitToTitle:
            return MenuOutcome::QuitToTitle;
        case MenuItemKind::Quit:
            // The second test lets the QUIT row of the question itself go through; without it that
            // row would open the question again.
            if (PlatSettings().value[SET_CONFIRM_QUIT] && menuTop(m) != SCREEN_QUIT_ASK) {
                push(m, SCREEN_QUIT_ASK);
                return MenuOutcome::Stay;
            }
            return MenuOutcome::Quit;
        case MenuItemKind::Setting:
            // Confirming a setting goes round its values, so one button reaches them all; left and
            // right stop at the ends instead.
            adjust(item.arg, 1, true);
            return MenuOutcome::Stay;
        case MenuItemKind::Binding:
            // From here menuStep sends each step to capture until a code arrives, the capture is
            // cancelled or the wait runs out.
            m.capturing = true;
            m.captureFrames = 0;
            PlatCaptureBinding(menuTop(m) == SCREEN_BUTTONS);
            return MenuOutcome::Stay;
        case MenuItemKind::ResetBindings:
            PlatResetBindings(menuTop(m) == SCREEN_BUTTONS);
            play(cursorSound, "sound/Cursor.wav");
            return MenuOutcome::Stay;
        case MenuItemKind::Back:
            return pop(m);
        case MenuItemKind::TimeAttack:
            if (!records.band[item.arg].cleared) break;
            m.chosenBand = item.arg;
            return MenuOutcome::TimeAttack;
        case MenuItemKind::Note:
        case MenuItemKind::Record:
            break;
    }
    return MenuOutcome::Stay;
}

// A code of 0 or more is bound to the chosen action and slot; the cursor and column cannot have
// moved, as presses are not read meanwhile. Another negative code than kCaptureCancelled means
// keep waiting: 300 such calls pass, and the 301st gives up and leaves the binding alone.
MenuOutcome capture(Menu& m) {
    const int code = PlatCapturedBinding();
    if (code >= 0) {
        const MenuItem& item = menuScreen(menuTop(m)).items[menuCursor(m)];
        PlatBind(menuTop(m) == SCREEN_BUTTONS, item.arg, m.column, code);
        play(cursorSound, "sound/Cursor.wav");
        m.capturing = false;
    } else if (code == kCaptureCancelled || ++m.captureFrames > kCaptureFrames) {
        PlatCancelCapture();
        m.capturing = false;
    }
    return MenuOutcome::Stay;
}

// Boxes include their left and top edges but not their right and bottom ones, so a pixel between
// two rows belongs to one of them. A row that cannot be chosen counts as a miss, -1.
int itemAt(int screen, int x, int y) {
    const MenuScreenItems& s = menuScreen(screen);
    for (int i = 0; i < s.count; ++i) {
        const MenuBox b = menuItemBox(screen, i);
        if (selectable(s.items[i]) && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
            return i;
    }
    return -1;
}

}  // namespace

const MenuScreenItems& menuScreen(int screen) {
    build();
    // An unknown screen number gives the pause menu rather than an index outside the table.
    return screens[screen >= 0 && screen < kMenuScreens ? screen : SCREEN_PAUSE];
}

int menuTop(const Menu& m) { return m.depth > 0 ? m.screens[m.depth - 1] : SCREEN_PAUSE; }
int menuCursor(const Menu& m) { return m.depth > 0 ? m.cursors[m.depth - 1] : 0; }

MenuBox menuPanel() { return {kPanelX, kPanelY, kPanelW, kPanelH}; }

MenuBox menuItemBox(int screen, int i) {
    const MenuScreenItems& s = menuScreen(screen);
    // Short screens sit lower, nearer the middle.
    const int spare = kMenuMaxItems - 2 - s.count;
    // A full screen packs its rows a little closer, clear of the keys at the panel's foot.
    const int h = s.count > kMenuMaxItems - 2 ? kItemH - 2 : kItemH;
    // Five items leave 14 - 5 = 9 spare rows, so the list starts 9 * 26 / 2 = 117 pixels lower, at
    // 257. Sixteen items start at 140 with rows of 24 and end at 524; rows of 26 would reach 556,
    // past the hints at 540.
    const int top = kPanelY + kItemsTop + (spare > 0 ? spare * h / 2 : 0);
    return {kPanelX + 20, top + i * h, kPanelW - 40, h};
}

void menuOpen(Menu& m, int root) {
    m = Menu();
    push(m, root);
}

MenuOutcome menuUpdate(Menu& m, const MenuInput& in) {
    // With at most one press the input goes through as it is, so pointer movement without a press
    // is still seen.
    if (in.queued <= 1) return menuStep(m, in);
    // One step per press, in order; the pointer goes with the first.
    MenuInput one = in;
    for (int i = 0; i < in.queued && i < kMenuQueue; ++i) {
        one.presses = in.queue[i];
        one.queued = 1;
        // Otherwise the pointer would pull the cursor back before each press. Resting on row 2
        // with two DOWN presses, it would end on row 3 twice over instead of reaching row 4.
        if (i > 0) one.pointerMoved = false;
        const MenuOutcome o = menuStep(m, one);
        // An outcome other than Stay ends the frame's input; the presses left in the queue are
        // dropped.
        if (o != MenuOutcome::Stay) return o;
    }
    return MenuOutcome::Stay;
}

MenuOutcome menuStep(Menu& m, const MenuInput& in) {
    if (m.depth == 0) return MenuOutcome::Closed;
    if (m.capturing) return capture(m);
    const int screen = menuTop(m);
    const MenuScreenItems& s = menuScreen(screen);
    int& cursor = m.cursors[m.depth - 1];
    const bool bindings = screen == SCREEN_KEYS || screen == SCREEN_BUTTONS;
    if (in.pointerMoved || (in.presses & MENU_CLICK)) {
        const int at = itemAt(screen, in.pointerX, in.pointerY);
        if (at >= 0 && at != cursor) cursor = at;
        if (at >= 0 && bindings) {
            const MenuBox b = menuItemBox(screen, at);
            // The right slot begins 6 pixels before its text, at 100 + 400 - 6 = 494, the same
            // edge at which menuDraw's highlight for it starts.
            m.column = in.pointerX >= b.x + kMenuSlotX[1] - 6 ? 1 : 0;
        }
        if (at >= 0 && (in.presses & MENU_CLICK)) return activate(m, s.items[cursor]);
    }
    const int step = (in.presses & MENU_DOWN) ? 1 : (in.presses & MENU_UP) ? -1 : 0;
    if (step && s.count > 0) {
        int next = cursor;
        for (int tries = 0; tries < s.count; ++tries) {
            // Adding the count keeps the remainder from going negative: from row 0 of 5, a step up
            // gives (0 - 1 + 5) % 5 = 4. The loop passes over rows that cannot be chosen and ends
            // after one full round.
            next = (next + step + s.count) % s.count;
            if (selectable(s.items[next])) break;
        }
        cursor = next;
        play(cursorSound, "sound/Cursor.wav");
    }
    // Read after the cursor has moved, so DOWN and OK in the same step act on the new row.
    const MenuItem& item = s.items[cursor];
    const int side = (in.presses & MENU_RIGHT) ? 1 : (in.presses & MENU_LEFT) ? -1 : 0;
    if (side && item.kind == MenuItemKind::Setting) adjust(item.arg, side, false);
    if (side && item.kind == MenuItemKind::Binding) m.column = side > 0 ? 1 : 0;
    if (in.presses & MENU_OK) return activate(m, item);
    if (in.presses & MENU_BACK) return pop(m);
    return MenuOutcome::Stay;
}
