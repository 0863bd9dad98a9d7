// handles.h -- the one encoding of image and sound handles that every backend hands out.
#pragma once

#include <cstdint>

// A handle holds a slot index in its low bits and the slot's generation above them, so a handle
// kept past a release never reaches the slot's next occupant. Negative handles are never valid.
const int kImageSlots = 4096;
const int kSoundSlots = 8192;

constexpr int handleSlotBits(int slots) { return slots <= 1 ? 0 : 1 + handleSlotBits(slots / 2); }

static_assert((kImageSlots & (kImageSlots - 1)) == 0, "slot counts are powers of two");
static_assert((kSoundSlots & (kSoundSlots - 1)) == 0, "slot counts are powers of two");

inline int32_t makeHandle(int slot, int generation, int slots) {
    return (int32_t)(((uint32_t)generation << handleSlotBits(slots)) | (uint32_t)slot);
}

inline int handleIndex(int32_t handle, int slots) {
    return handle < 0 ? 0 : (int)(handle & (slots - 1));
}

// True when handle names a slot in use whose generation is still the handle's.
inline bool handleMatches(int32_t handle, int slots, bool slotUsed, int generation) {
    return handle >= 0 && slotUsed && (handle >> handleSlotBits(slots)) == generation;
}

// Generations run 1..max and wrap, keeping every handle positive.
inline int nextGeneration(int generation, int slots) {
    const int max = (int)(0x7fffffffu >> handleSlotBits(slots));
    return generation >= max || generation < 1 ? 1 : generation + 1;
}
