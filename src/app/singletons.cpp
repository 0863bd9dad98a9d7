// singletons.cpp -- the seven process-wide records, created once before the entry and never
// destroyed.
#include "app/singletons.h"

#include <new>

#include "app/end_sequence.h"
#include "app/tutorial_prompt.h"
#include "enemies/enemy_system.h"
#include "player/player_graphics.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"
#include "world/scenery.h"

// These pointers start null and are filled together by one call, after which code such as the
// enemy passes dereferences them without a test, so that call must come first.
PlayerGraphics* playerGraphics = nullptr;
WeaponSystem* weaponSystem = nullptr;
EnemySystem* enemySystem = nullptr;
Scenery* scenery = nullptr;
int32_t* itemTimers = nullptr;
EndSequence* endSequence = nullptr;
TutorialPrompt* tutorialPrompt = nullptr;

bool createSingletons() {
    // The first record marks the set as made, so a repeat call allocates nothing and pointers
    // already in use stay valid.
    if (playerGraphics) return true;
    playerGraphics = new (std::nothrow) PlayerGraphics();
    weaponSystem = new (std::nothrow) WeaponSystem();
    enemySystem = new (std::nothrow) EnemySystem();
    scenery = new (std::nothrow) Scenery();
    // The trailing () zeroes the timers; without it they would start with indeterminate values.
    itemTimers = new (std::nothrow) int32_t[kItemSlots]();
    endSequence = new (std::nothrow) EndSequence();
    if (endSequence) endSequence->savedBand = 0;
    tutorialPrompt = new (std::nothrow) TutorialPrompt();
    return playerGraphics && weaponSystem && enemySystem && scenery && itemTimers && endSequence &&
           tutorialPrompt;
}
