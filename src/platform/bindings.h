// bindings.h -- keys and controller buttons turned into the game's input bits by the bindings in
// the settings, compiled into lookup tables the backend reads every frame.
#pragma once

#include <cstdint>

#include "platform/settings.h"

const int kBindingKeys = 512;    // SDL_NUM_SCANCODES
const int kBindingButtons = 21;  // SDL_CONTROLLER_BUTTON_MAX

// What each key and button gives. A bound key gives its action's bit for its slot (jump: Z's bit
// for the first, C's for the second, as today's keys do); keys that are no action (A S D Q W,
// Escape) and buttons that are none keep today's bits; jump's spares, Space and Start, give
// Space's bit while no action takes them.
struct BindingTable {
    int32_t keyBits[kBindingKeys];
    int32_t buttonBits[kBindingButtons];
    bool keyPauses[kBindingKeys];
    bool buttonPauses[kBindingButtons];
};

void bindingsCompile(const Settings& s, BindingTable& t);

// The key and button jump keeps beyond its two slots while no action binds them.
extern const int kSpareJumpKey;
extern const int kSpareJumpButton;
