// item_timers.h -- the per-item timers singleton, one entry per item slot.
#pragma once

#include <cstdint>

const int kItemSlots = 100;

extern int32_t* itemTimers;
