// title_choice.cpp -- the title's CONTINUE / NEW GAME choice: its input, its drawing, its scenes.
#include "app/title_choice.h"

#include "app/globals.h"
#include "app/hand_cursor.h"
#include "app/menu_text.h"
#include "app/scenes.h"
#include "platform/platform.h"

namespace {

const int kCell = 4;
const int kRowY[2] = {378, 426};  // tops of the two rows; the prompt's picture centres on 400
const char* const kWords[2] = {"CONTINUE", "NEW GAME"};
// The panel's middle, (238 + 562) / 2 = 400, is the x on which titleChoiceDraw centres the words.
const int kPanelX1 = 238, kPanelX2 = 562, kPanelY1 = 364, kPanelY2 = 470;
const int kMarkerGap = 18;  // between the chosen row's marks and its word

}  // namespace

void titleChoiceStart(TitleChoice& c) {
    // Resets the choice to CONTINUE and Enter to held; without a save the sounds stay at -1 and
    // titleChoiceStep does nothing.
    c = TitleChoice();
    c.offered = loadSave(c.save);
    if (!c.offered) return;
    c.cursorSound = PlatLoadSound("sound\\Cursor.wav", 3);
    c.okSound = PlatLoadSound("sound\\OK.wav", 3);
}

bool titleChoiceStep(TitleChoice& c, int32_t input, int32_t prevInput, bool ready) {
    if (!c.offered) return false;
    const bool enterDown = PlatKeyDown(KEY_ENTER) != 0;
    const bool enterPressed = enterDown && !c.enterWasDown;
    // Kept up to date even while not ready, so an Enter pressed early and still held is no fresh
    // press once ready turns true.
    c.enterWasDown = enterDown;
    if (!ready) return false;
    if (moveMenuChoice(input, prevInput, c.chosen)) PlatPlaySound(c.cursorSound, PLAY_ONCE);
    // Only bits set now and clear a frame ago count, so holding the throw button does not choose
    // again.
    if (!((input & ~prevInput) & PAD_X) && !enterPressed) return false;
    PlatPlaySound(c.okSound, PLAY_ONCE);
    if (c.chosen == 0) {
        // Fills the weapon and sequence singletons before the game scene is made current.
        applySave(c.save);
        currentScene = GameScene;
    } else {
        currentScene = TutorialPromptScene;
    }
    return true;
}

void titleChoiceDraw(const TitleChoice& c) {
    PlatDrawBox(kPanelX1, kPanelY1, kPanelX2, kPanelY2, PlatColor(18, 12, 44), 1);
    PlatDrawBox(kPanelX1, kPanelY1, kPanelX2, kPanelY2, PlatColor(120, 100, 200), 0);
    PlatDrawBox(kPanelX1 + 3, kPanelY1 + 3, kPanelX2 - 3, kPanelY2 - 3, PlatColor(70, 56, 140), 0);
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == c.chosen;
        const int w = menuTextWidth(kWords[i], kCell);
        // A word 200 wide starts at 400 - 100 = 300.
        const int x = 400 - w / 2, y = kRowY[i];
        if (chosen) {
            PlatDrawBox(kPanelX1 + 8, y - 6, kPanelX2 - 8, y + kGlyphH * kCell + 6,
                        PlatColor(60, 44, 120), 1);
            const int32_t mark = PlatColor(255, 200, 80);
            // The left mark moves out by its own glyph width besides the gap, leaving 18 pixels on
            // both sides: for that word, the right one starts at 300 + 200 + 18 = 518.
            menuDrawShadowed(">", x - kMarkerGap - kGlyphW * kCell, y, kCell, 2, mark);
            menuDrawShadowed("<", x + w + kMarkerGap, y, kCell, 2, mark);
        }
        menuDrawShadowed(kWords[i], x, y, kCell, 3,
                         chosen ? PlatColor(255, 240, 176) : PlatColor(150, 146, 190));
    }
}
