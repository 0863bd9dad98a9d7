// menu.h -- the menus' model: the screens (pause, options, key and button bindings, controls,
// the quit question, assists), their items built from the settings table, a stack of open screens, and
// what each press does. Drawing is menu_draw.cpp; the frame loop runs it over a held picture.
#pragma once

#include "platform/menu_input.h"

enum MenuScreen : int {
    SCREEN_PAUSE,
    SCREEN_OPTIONS,
    SCREEN_KEYS,      // keyboard bindings
    SCREEN_BUTTONS,   // controller bindings
    SCREEN_CONTROLS,  // what each action is on the device in use
    SCREEN_QUIT_ASK,
    SCREEN_ASSIST,  // assists and accessibility
    SCREEN_RECORDS,  // best times; a cleared band's row starts its time attack
    kMenuScreens
};

enum class MenuItemKind {
    Resume,
    Open,  // arg: the MenuScreen
    QuitToTitle,
    Quit,
    Setting,  // arg: the settings row
    Binding,  // arg: the action; the slot is the menu's column
    ResetBindings,
    Back,
    Note,  // a line of text that cannot be chosen (the controls screen's rows)
    TimeAttack,  // arg: the band; its label is the band's record
    Record,      // a record that cannot be chosen (the whole game's)
};

struct MenuItem {
    MenuItemKind kind;
    int arg;
    const char* label;
};

const int kMenuMaxItems = 16;
const int kMenuDepth = 4;

struct MenuScreenItems {
    const char* title;
    MenuItem items[kMenuMaxItems];
    int count;
};
// The items of a screen, built once from the settings table.
const MenuScreenItems& menuScreen(int screen);

enum class MenuOutcome { Stay, Resume, QuitToTitle, Quit, Closed, TimeAttack };

struct Menu {
    int screens[kMenuDepth];
    int cursors[kMenuDepth];
    int depth = 0;   // 0: closed
    int column = 0;  // the binding slot chosen on a bindings screen
    bool capturing = false;
    int captureFrames = 0;
    int chosenBand = -1;  // after MenuOutcome::TimeAttack
};

// Opens `m` on `root`, the cursor on its first item.
void menuOpen(Menu& m, int root);
// One frame of the player's input; changes settings through the platform as it goes.
MenuOutcome menuUpdate(Menu& m, const MenuInput& in);
// One press (the queue left aside): what menuUpdate does for each.
MenuOutcome menuStep(Menu& m, const MenuInput& in);
// The screen on top and its chosen item.
int menuTop(const Menu& m);
int menuCursor(const Menu& m);

// Where a screen's item i sits, in picture pixels; the drawing and the pointer use the same.
struct MenuBox {
    int x, y, w, h;
};
MenuBox menuItemBox(int screen, int i);
// Where a binding's two slots begin, from the left of its item's box.
const int kMenuSlotX[2] = {200, 400};
MenuBox menuPanel();
