// items.cpp -- placing, dropping, cycling and picking up weapon and heart items.
#include "weapons/items.h"

#include "platform/platform.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"

namespace {

// The map codes that mark items, and the kind each one lies as.
const struct {
    TileCode code;
    int32_t kind;
} kItemMarkers[] = {
    {TILE_HEART_ITEM, Heart},
    {TILE_HIDDEN_WEAPON_ITEM, Secret},
    {TILE_KNIFE_ITEM, Knife},
};

// The next kind of the cycle, by kind; hearts and the hidden weapon never change (-1).
const int32_t kNextKind[] = {
    Lance,      // Knife
    Sword,      // Lance
    Bomb,       // Sword
    Reflector,  // Bomb
    -1,         // Heart
    Bow,        // Reflector
    Knife,      // Bow
    -1,         // Secret
};
const int kKindCount = sizeof kNextKind / sizeof kNextKind[0];

// The random drop's kinds in the order they are drawn; a later success replaces an earlier one.
const int32_t kDropKinds[] = {Knife, Lance, Sword, Bomb, Reflector, Bow};

const int kPickUpVolume = 200;
const int kMaxHearts = 12;
const int kMaxPointsBeforeLevel = 20;  // the level rises at 20, so a 21st point is never kept
const int kBarrierLevel = 3;
const int kFreshCooldown = 110;

const int kItemSheetKinds = sizeof(ItemSlots::weaponItemSheets) / sizeof(SpriteSheet*);

bool validKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }

SpriteSheet* weaponItemSheet(const ItemSlots& items, int32_t kind) {
    return kind >= 0 && kind < kItemSheetKinds ? items.weaponItemSheets[kind] : nullptr;
}

void removeItem(ItemSlots& items, int n) {
    items.items[n].sheet = nullptr;
    items.itemActive[n] = 0;
}

// The 64-pixel barrier centred on the player's 32-pixel cell.
const int kBarrierOffset = (64 - 32) / 2;

void raiseBarrier(Actor& barrier, const Actor& player, const SoundBank& soundBank) {
    playBankSound(soundBank, SND_PICK_UP, kPickUpVolume);
    PlatPlaySound(soundBank.sounds[SND_BARRIER_ON], PLAY_ONCE);
    placeActor(barrier, &weaponSystem->barrierSheet, (int)player.x - kBarrierOffset,
               (int)player.y - kBarrierOffset);
}

// Frees everything in flight and hands the player the item's weapon, ready to throw at once.
void changeWeapon(int32_t kind, PlayerState& state, Actor (&thrownWeapons)[kThrownSlots]) {
    for (Actor& a : thrownWeapons) a.sheet = nullptr;
    state.throwCooldown = kFreshCooldown;
    for (int32_t& c : weaponSystem->chargeCounters) c = 0;
    weaponSystem->proficiencyPoints = 0;
    weaponSystem->currentKind = kind;
}

// The five checks, all on the same item: an earlier one that takes the item does not stop the
// later ones (a barrier at level 3 also brings a point).
void pickUp(ItemSlots& items, int n, const Actor& player, PlayerState& state,
            Actor (&thrownWeapons)[kThrownSlots], Actor& barrier, const SoundBank& soundBank) {
    WeaponSystem& w = *weaponSystem;
    const int32_t kind = items.itemKinds[n];
    if (kind == w.currentKind && w.currentLevel >= kBarrierLevel && !barrier.sheet) {
        raiseBarrier(barrier, player, soundBank);
        removeItem(items, n);
    }
    if (kind == w.currentKind && w.proficiencyPoints < kMaxPointsBeforeLevel) {
        playBankSound(soundBank, SND_PICK_UP, kPickUpVolume);
        w.proficiencyPoints += 1;
        removeItem(items, n);
    }
    if (kind == Heart && state.hearts >= kMaxHearts && !barrier.sheet) {
        raiseBarrier(barrier, player, soundBank);
        removeItem(items, n);
    }
    if (kind == Heart && state.hearts < kMaxHearts) {
        playBankSound(soundBank, SND_PICK_UP, kPickUpVolume);
        state.hearts += 1;
        removeItem(items, n);
    }
    if (kind != w.currentKind && !w.charged) {
        if (!PlatSoundPlaying(soundBank.sounds[SND_PICK_UP]))
            playBankSound(soundBank, SND_PICK_UP, kPickUpVolume);
        if (kind != Heart && validKind(kind)) changeWeapon(kind, state, thrownWeapons);
        removeItem(items, n);
    }
}

}  // namespace

void placeMapItems(int band, StageMap& map, ItemSlots& items) {
    if (band < 0 || band >= kBandCount) return;
    int32_t* cells = map.cells + band * kBandCells;
    int n = 0;
    for (int i = 0; i < kBandCells && n < kItemSlots; ++i) {
        for (const auto& m : kItemMarkers) {
            if (cells[i] != m.code) continue;
            SpriteSheet* sheet =
                m.kind == Knife ? items.weaponItemSheets[Knife] : items.heartItemSheet;
            items.itemKinds[n] = m.kind;
            placeActor(items.items[n], sheet, kTile * (i % kMapColumns), kTile * (i / kMapColumns));
            items.itemActive[n] = 1;
            cells[i] = 0;
            ++n;
        }
    }
}

void maybeDropItem(int enemySlot, const Actor (&enemies)[kEnemySlots], ItemSlots& items) {
    if (PlatRandom() % 6 <= 2) dropRandomItem(enemySlot, enemies, items);
}

void dropRandomItem(int enemySlot, const Actor (&enemies)[kEnemySlots], ItemSlots& items) {
    static_assert(kItemSlots == kEnemySlots, "an enemy drops its item into its own slot");
    if (enemySlot < 0 || enemySlot >= kEnemySlots) return;
    Actor& item = items.items[enemySlot];
    if (item.sheet) return;
    item.x = enemies[enemySlot].x;
    item.y = enemies[enemySlot].y;
    // Six separate draws, so the later kinds of the list come up more often.
    for (int d = 0; d < 6; ++d) {
        if (PlatRandom() % 6 != d) continue;
        const int32_t kind = kDropKinds[d];
        items.itemKinds[enemySlot] = kind;
        launchActor(item, weaponItemSheet(items, kind), (int)item.x, (int)item.y, 0.0f, 0.0f);
    }
    items.itemActive[enemySlot] = 1;
}

void cycleItemKinds(ItemSlots& items) {
    for (int n = 0; n < kItemSlots; ++n) {
        // Empty slots count too: a drop into a long-empty slot turns at the first pass.
        itemTimers[n] += 1;
        const int32_t kind = items.itemKinds[n];
        if (!validKind(kind) || kNextKind[kind] < 0 || !items.items[n].sheet) continue;
        if (itemTimers[n] < kItemCycleFrames) continue;
        const int32_t next = kNextKind[kind];
        items.itemKinds[n] = next;
        itemTimers[n] = 0;
        items.items[n].sheet = weaponItemSheet(items, next);
    }
}

void pickUpItems(ItemSlots& items, const Actor& player, PlayerState& state,
                 Actor (&thrownWeapons)[kThrownSlots], Actor (&effects)[kEffectSlots],
                 const SoundBank& soundBank) {
    Actor& barrier = effects[kBarrierEffectSlot];
    for (int n = 0; n < kItemSlots; ++n) {
        if (actorsOverlap(items.items[n], player) && items.itemActive[n])
            pickUp(items, n, player, state, thrownWeapons, barrier, soundBank);
    }
    barrier.x = player.x - (float)kBarrierOffset;
    barrier.y = player.y - (float)kBarrierOffset;
}
