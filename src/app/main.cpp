// main.cpp -- process start: the singletons, then the game's entry.
#include <cstdio>

#include "app/entry.h"
#include "app/singletons.h"
#include "platform/asset_folder.h"

int main() {
    if (!platEnterAssetFolder()) return 1;
    if (!createSingletons()) {
        std::fprintf(stderr, "sevenarms: out of memory\n");
        return 1;
    }
    return gameEntry();
}
