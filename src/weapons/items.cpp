// items.cpp -- placing, dropping, cycling and picking up weapon and heart items.
#include "weapons/item_slots.h"

void dropRandomItem(int, const Actor (&)[kEnemySlots], ItemSlots&) {}
