// allocation_count.h -- counts the heap allocations made on the threads that ask for it: through
// C++ new and through SDL's allocator (which SDL_image and SDL_mixer use too). For the bench and
// the tests that hold frames to allocating nothing; linking it replaces the program's operator new.
#pragma once

// Counts this thread's allocations from now on (on), or stops (off). Other threads, such as the
// sound decoder and the mixer, work beside the frames and never count.
void countAllocationsOnThisThread(bool on);
// Lets SDL's allocations count too: call before SDL starts. Once per process; later calls do
// nothing. What SDL allocated before is freed the same way, through SDL's own functions.
void countSdlAllocations();
long countedAllocations();
void resetCountedAllocations();
