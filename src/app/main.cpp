// main.cpp -- process start: the singletons, then the game's entry.
#include <cstdio>

#include "app/entry.h"
#include "app/singletons.h"

int main() {
    if (!createSingletons()) {
        std::fprintf(stderr, "sevenarms: out of memory\n");
        return 1;
    }
    return gameEntry();
}
