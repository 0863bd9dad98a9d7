// item_timers.h -- the per-item timers singleton, one entry per item slot.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"

extern int32_t* itemTimers;
