// item_slots.h -- the item state several passes share: slots, kinds, the active flags and sheets.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"

// Views of the game scene's item arrays and sheets, built once per frame by the scene.
struct ItemSlots {
    Actor (&items)[kItemSlots];
    int32_t (&itemKinds)[kItemSlots];
    uint8_t (&itemActive)[kItemSlots];
    SpriteSheet* heartItemSheet;  // also shows the secret weapon's item
    // The weapon item sheets by kind: knife, lance, sword, bomb, (heart: null), reflector, bow.
    SpriteSheet* weaponItemSheets[7];
};

// Leaves a random weapon item where enemy slot i stands, in item slot i.
void dropRandomItem(int enemySlot, const Actor (&enemies)[kEnemySlots], ItemSlots& items);
// What a beaten enemy leaves: dropRandomItem three times in six (one PlatRandom draw).
void maybeDropItem(int enemySlot, const Actor (&enemies)[kEnemySlots], ItemSlots& items);
