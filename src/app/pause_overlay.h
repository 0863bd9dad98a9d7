// pause_overlay.h -- the menu over a held scene: the pause menu over play, the options over the
// title, the quit question anywhere; the last picture dimmed once under it.
#pragma once

#include "app/menu.h"

struct Overlay {
    Menu menu;
    bool dimmed = false;
};

// TimeAttack: the records screen chose a band (menu.chosenBand).
enum class OverlayOutcome { Stay, Resume, QuitToTitle, Quit, TimeAttack };

// Opens the overlay on `root` (a MenuScreen).
void overlayOpen(Overlay& o, int root);
// One held frame: dims the back buffer the first time (it keeps the picture for every later
// present), runs the menu on the player's input and draws it; `opened`: the overlay opened this
// frame, on a press the menu must not take as well. `escapePressed`: Escape went down
// this frame; on the pause menu itself it quits as it always has, or asks first when the player
// wants to be asked. Leaves the blend mode off.
OverlayOutcome overlayFrame(Overlay& o, bool opened, bool escapePressed);
