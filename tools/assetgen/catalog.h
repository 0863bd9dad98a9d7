// The list of every picture the game loads: file name, size the game needs, and its generator.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

struct Picture {
    std::string name;  // path below the game folder, forward slashes
    int w, h;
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

// Shared by the tileset and the pass-through block, which must look the same.
Image drawTile(int code);
