// The generator's catalogue: which function draws each picture of the game's manifest.
#pragma once

#include <vector>

#include "canvas.h"
#include "core/picture_manifest.h"

// One catalogue row; the picture's file and size come from the manifest.
struct Picture {
    PictureId id;
    Image (*make)();
};

// Each module appends its pictures; the catalog keeps them in one fixed order.
void addHeroPictures(std::vector<Picture>& out);
void addEnemyPictures(std::vector<Picture>& out);
void addWeaponPictures(std::vector<Picture>& out);
void addEffectPictures(std::vector<Picture>& out);
void addTilePictures(std::vector<Picture>& out);
void addBackgroundPictures(std::vector<Picture>& out);
void addTextPictures(std::vector<Picture>& out);
void addOverlayTextPictures(std::vector<Picture>& out);
void addIconPictures(std::vector<Picture>& out);

const std::vector<Picture>& allPictures();
// Checks that every manifest picture has exactly one maker; prints one line and returns false
// when one has none or two.
bool catalogMatchesManifest();

// Shared by the tileset and the pass-through block, which must look the same.
Image drawTile(int code);
