// tile_codes.h -- every tile code that the stage files, the game's rules, the asset generator and
// the tests name: one list, so that a legend, a rule and a tile picture never disagree on a number.
#pragma once

#include <cstdint>
#include <cstring>

// X(name in a stage file's legend, constant, code). Markers are the codes that spawn something
// (an enemy, a boss, an item) where they stand and are cleared from the map at the band's start.
#define SEVENARMS_TILE_CODES(X)                         \
    X(empty, TILE_EMPTY, 0)                             \
    X(pyramid_stone, TILE_PYRAMID_STONE, 3)             \
    X(door_wall, TILE_DOOR_WALL, 6)                     \
    X(frame, TILE_FRAME, 33)                            \
    X(roof, TILE_ROOF, 35)                              \
    X(brick, TILE_BRICK, 36)                            \
    X(high_door_wall, TILE_HIGH_DOOR_WALL, 38)          \
    X(iron_boss, TILE_IRON_BOSS, 45)                    \
    X(wheel_boss, TILE_WHEEL_BOSS, 46)                  \
    X(hidden_weapon_item, TILE_HIDDEN_WEAPON_ITEM, 47)  \
    X(knife_item, TILE_KNIFE_ITEM, 48)                  \
    X(floating_platform, TILE_FLOATING_PLATFORM, 66)    \
    X(diagonal_stroke, TILE_DIAGONAL_STROKE, 69)        \
    X(pen_floor, TILE_PEN_FLOOR, 70)                    \
    X(edge_stone, TILE_EDGE_STONE, 97)                  \
    X(slab, TILE_SLAB, 98)                              \
    X(lintel, TILE_LINTEL, 99)                          \
    X(ledge, TILE_LEDGE, 101)                           \
    X(fill_stone, TILE_FILL_STONE, 102)                 \
    X(stair, TILE_STAIR, 129)                           \
    X(stepping_stone, TILE_STEPPING_STONE, 134)         \
    X(moai, TILE_MOAI, 141)                             \
    X(pillar, TILE_PILLAR, 161)                         \
    X(crossbeam, TILE_CROSSBEAM, 162)                   \
    X(gate_block, TILE_GATE_BLOCK, 166)                 \
    X(gamma, TILE_GAMMA, 173)                           \
    X(malphas, TILE_MALPHAS, 174)                       \
    X(grenade, TILE_GRENADE, 175)                       \
    X(wall, TILE_WALL, 193)                             \
    X(main_block, TILE_MAIN_BLOCK, 194)                 \
    X(keep_ledge, TILE_KEEP_LEDGE, 195)                 \
    X(outer_wall, TILE_OUTER_WALL, 196)                 \
    X(keep_roof, TILE_KEEP_ROOF, 197)                   \
    X(pyramid_fill, TILE_PYRAMID_FILL, 198)             \
    X(lamp, TILE_LAMP, 200)                             \
    X(floor_stud, TILE_FLOOR_STUD, 205)                 \
    X(tower, TILE_TOWER, 226)                           \
    X(hazard_floor, TILE_HAZARD_FLOOR, 233)             \
    X(floating_tile, TILE_FLOATING_TILE, 259)           \
    X(common_block, TILE_COMMON_BLOCK, 265)             \
    X(pass_through_block, TILE_PASS_THROUGH_BLOCK, 266) \
    X(cube, TILE_CUBE, 267)                             \
    X(floating_crate, TILE_FLOATING_CRATE, 291)         \
    X(heart_item, TILE_HEART_ITEM, 425)

enum TileCodeName : int32_t {
#define SEVENARMS_TILE_ENUM(name, constant, code) constant = code,
    SEVENARMS_TILE_CODES(SEVENARMS_TILE_ENUM)
#undef SEVENARMS_TILE_ENUM
};

struct TileCodeRow {
    const char* name;  // as a stage file's legend writes it
    int32_t code;
};

const TileCodeRow kTileCodes[] = {
#define SEVENARMS_TILE_ROW(name, constant, code) {#name, code},
    SEVENARMS_TILE_CODES(SEVENARMS_TILE_ROW)
#undef SEVENARMS_TILE_ROW
};
const int kTileCodeCount = (int)(sizeof kTileCodes / sizeof kTileCodes[0]);

// The code a legend names (the first `length` characters of `name`); false for an unknown name.
inline bool tileCodeNamed(const char* name, size_t length, int32_t* code) {
    for (const TileCodeRow& row : kTileCodes) {
        if (std::strlen(row.name) == length && std::strncmp(row.name, name, length) == 0) {
            *code = row.code;
            return true;
        }
    }
    return false;
}

// The legend's name of a code, or null for a code no stage uses.
inline const char* tileCodeName(int32_t code) {
    for (const TileCodeRow& row : kTileCodes)
        if (row.code == code) return row.name;
    return nullptr;
}
