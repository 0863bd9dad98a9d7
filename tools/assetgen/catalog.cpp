// The list of every picture the game loads, gathered from the generator modules in a fixed order.
#include "catalog.h"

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
