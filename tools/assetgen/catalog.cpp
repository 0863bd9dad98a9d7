// The list of every picture the game loads, gathered from the generator modules in a fixed order.
#include "catalog.h"

#include <cstdio>

// Builds the list of picture makers once, on the first call, and returns that same list
// afterwards; catalogMatchesManifest walks it to compare the rows with the manifest's ids.
const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> list = [] {
        std::vector<Picture> v;
        addHeroPictures(v);
        addEnemyPictures(v);
        addWeaponPictures(v);
        addEffectPictures(v);
        addTilePictures(v);
        addBackgroundPictures(v);
        addTextPictures(v);
        addOverlayTextPictures(v);
        addIconPictures(v);
        return v;
    }();
    return list;
}

bool catalogMatchesManifest() {
    int makers[PIC_COUNT] = {};
    for (const Picture& p : allPictures()) {
        // The id indexes makers below, so one outside 0 to PIC_COUNT - 1 must be turned away
        // before the count.
        if (p.id < 0 || p.id >= PIC_COUNT) {
            std::fprintf(stderr,
                         "assetgen: a catalogue row names picture %d, not in the manifest\n",
                         (int)p.id);
            return false;
        }
        ++makers[p.id];
    }
    for (int id = 0; id < PIC_COUNT; ++id) {
        // A picture added twice counts 2 and one never added stays 0; either ends the check at the
        // lowest such id.
        if (makers[id] == 1) continue;
        const PictureInfo& info = pictureInfo(id);
        std::fprintf(stderr, "assetgen: %s (%s) has %s in the catalogue\n", info.id, info.file,
                     makers[id] ? "more than one maker" : "no maker");
        return false;
    }
    return true;
}
