// hand_cursor.h -- the bobbing hand that points at the chosen entry of a two-entry menu.
#pragma once

#include <cstdint>

struct HandCursor {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    uint8_t visible = 0;
};
