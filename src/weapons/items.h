// items.h -- weapon and heart items: placing them from the map, cycling their kinds, picking up.
#pragma once

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "player/player_state.h"
#include "sprite/actor.h"
#include "weapons/item_slots.h"
#include "world/stage_map.h"

// Frames a weapon item lies before it turns into the next kind.
const int kItemCycleFrames = 180;

// The band's first frame (while stageSetupPending is set): its heart (425), secret weapon (47)
// and knife (48) markers become items in slots 0, 1, 2, ... in scan order. Changes the map: the
// markers it read are cleared at once, so the band's first drawing never shows them as tiles.
void placeMapItems(int band, StageMap& map, ItemSlots& items);

// Every frame after the weapon hits: every slot's timer counts, empty or not, and a weapon item
// whose timer has reached 180 frames turns into the next kind of the cycle.
void cycleItemKinds(ItemSlots& items);

// Every frame after the throw: the items the player touches, each through the five checks in
// order (barrier at level 3, point, barrier at full health, heart, weapon change). Then the
// barrier (effects slot kBarrierEffectSlot) is moved with the player.
void pickUpItems(ItemSlots& items, const Actor& player, PlayerState& state,
                 Actor (&thrownWeapons)[kThrownSlots], Actor (&effects)[kEffectSlots],
                 const SoundBank& soundBank);
