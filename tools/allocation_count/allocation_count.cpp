// allocation_count.cpp -- the counting allocator: operator new replaced, SDL's functions wrapped.
#include "allocation_count.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts heap allocations made through operator new and, once countSdlAllocations has run, through
// SDL's allocator. Each thread switches its own counting on, but all add to one atomic total.
std::atomic<long> allocations{0};
thread_local bool counted = false;

SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

void* countedMalloc(size_t n) {
    if (counted) ++allocations;
    return sdlMalloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    if (counted) ++allocations;
    return sdlCalloc(n, size);
}
// A resize counts as one allocation even when the block stays where it is.
void* countedRealloc(void* p, size_t n) {
    if (counted) ++allocations;
    return sdlRealloc(p, n);
}

}  // namespace

void countAllocationsOnThisThread(bool on) { counted = on; }

void countSdlAllocations() {
    static bool installed = false;
    // A second install would save the wrappers as SDL's own functions, and they would then call
    // themselves without end.
    if (installed) return;
    SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    installed = SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, sdlFree) == 0;
}

long countedAllocations() { return allocations; }
void resetCountedAllocations() { allocations = 0; }

// Replacing the global allocator is the point here; GCC mistakes the pairing for a bug.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    if (counted) ++allocations;
    // malloc(0) may return null, which would be taken for lack of memory, so an empty request asks
    // for one byte.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
// Forwards without counting, so an array counts once.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
