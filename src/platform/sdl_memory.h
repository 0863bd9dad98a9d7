// sdl_memory.h -- how the memory SDL asks for is paged in.
#pragma once

// From now on, large blocks SDL allocates (pictures, decoded sounds) are paged in by one call
// each, before SDL fills them, instead of by a fault on every page. Call before SDL starts;
// wraps whatever allocator SDL has (a tool's counting one, say). Only once per process.
void sdlPageInLargeBlocks();
