// compose_row.h -- one row of a picture tinted, faded and blended onto the screen's pixels, as
// SDL's software blitters blend (within a level), several pixels at a time.
#pragma once

#include <cstdint>

struct Compose {
    int rgb;        // brightness as 0xRRGGBB; 0xffffff leaves colours alone
    int fade;       // 0..255; 255 = not faded
    bool useAlpha;  // blend by the picture's own alpha too
    // The screen under the row is known to be all `under` (and is not read): every pixel of
    // the row is written.
    bool overColour = false;
    uint32_t under = 0;
};

// Pixels are 0xAARRGGBB; what lands on the screen is always opaque.
using ComposeRow = void (*)(const uint32_t* in, uint32_t* out, int n, const Compose& c);

enum ComposeIsa { COMPOSE_SCALAR, COMPOSE_SSE2, COMPOSE_AVX2 };

// The row function for these choices, on the widest vectors this processor runs.
ComposeRow composeRowFor(const Compose& c);
// The one for a given instruction set, or null where it is not built or not supported: lets
// tests hold every set to the same pixels.
ComposeRow composeRowWith(ComposeIsa isa, const Compose& c);
