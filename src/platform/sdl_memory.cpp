// sdl_memory.cpp -- SDL's large blocks paged in up front. SDL clears every picture it makes a
// texture of; on a virtual machine each page's first fault is dear, and asking for all of a
// block's pages at once costs about half as much.
#include "platform/sdl_memory.h"

#include <SDL.h>

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

SDL_malloc_func nextMalloc;
SDL_calloc_func nextCalloc;
SDL_realloc_func nextRealloc;
SDL_free_func nextFree;

// Below this, a block's few pages cost little either way.
const size_t kLargeBlock = 64 * 1024;

void pageIn(void* p, size_t n) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    if (!p || n < kLargeBlock || page == 0 || (page & (page - 1)) != 0) return;
    uintptr_t first = ((uintptr_t)p + page - 1) & ~(page - 1);
    uintptr_t end = ((uintptr_t)p + n) & ~(page - 1);
    // A kernel without it refuses: the pages then come a fault at a time, as they would anyway.
    if (end > first) madvise((void*)first, end - first, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}

void* pagedMalloc(size_t n) {
    void* p = nextMalloc(n);
    pageIn(p, n);
    return p;
}

}  // namespace

void sdlPageInLargeBlocks() {
    static bool installed = false;
    if (installed) return;
    SDL_GetMemoryFunctions(&nextMalloc, &nextCalloc, &nextRealloc, &nextFree);
    // Only malloc: SDL makes a picture's pixels with it and clears them at once. Fresh calloc
    // memory is zero already and may never be touched whole.
    installed = SDL_SetMemoryFunctions(pagedMalloc, nextCalloc, nextRealloc, nextFree) == 0;
}
