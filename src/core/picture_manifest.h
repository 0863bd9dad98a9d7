// picture_manifest.h -- every picture of the game: id, file, size and, for sheets, the cell grid.
// Pure data: the game, the asset generator (tools/assetgen) and the tests all read this one list.
#pragma once

#include <cstdint>

// One row per picture, in the order the generator writes them. Columns:
//   id      PictureId the game and the generator name the picture by
//   file    path below the game folder, forward slashes (the platform reads a backslash as a slash)
//   w, h    the picture's size in pixels
//   cw, ch  a grid sheet's cell size; 0 for a strip or a single picture
//   cols    a grid's columns (a strip repeats its frame count here)
//   fr      frames of a grid or a strip; 0 for a single picture, drawn whole or cut by its owner
// A strip (cw 0, frames > 0) is cut when loaded into `frames` cells side by side, sized from the
// picture as loaded, so a picture that failed to load leaves empty cells.
// clang-format off
#define PICTURE_MANIFEST(X) \
    /* id                    file                                      w    h   cw   ch cols fr */\
    /* The hero */ \
    X(PIC_STAND_MAN,          "graphics/Stand_Man.png",                 32,  32,   0,   0,  1,  1) \
    X(PIC_JAMP_MAN,           "graphics/Jamp_Man.png",                  32,  32,   0,   0,  1,  1) \
    X(PIC_KORRIN,             "graphics/Korrin.png",                    96,  32,  32,  32,  3,  3) \
    X(PIC_DAMAGE_MAN,         "graphics/Damage_Man.png",                32,  32,   0,   0,  1,  1) \
    X(PIC_DAMAGE_MAN_FLASH,   "graphics/Damage_Man_Flash.png",          32,  32,   0,   0,  0,  0) \
    X(PIC_DEATH_MAN_ANIME,    "graphics/Death_Man_Anime.png",          128,  64,  32,  32,  4,  8) \
    X(PIC_DEATH_MAN_END,      "graphics/Death_Man_End.png",             32,  32,   0,   0,  1,  1) \
    X(PIC_HERO_THROW,         "graphics/Hero_Throw.png",                96,  96,  32,  32,  3,  9) \
    /* Enemies and their shots */ \
    X(PIC_MOAI,               "graphics/moai.png",                      64,  32,   0,   0,  2,  2) \
    X(PIC_CUBE_ANIME,         "graphics/cube_anime.png",               320, 128,  64,  64,  5, 10) \
    X(PIC_GAMMA,              "graphics/Gamma.png",                    128,  32,  32,  32,  4,  4) \
    X(PIC_MALPHAS03,          "graphics/Malphas03.png",                384,  64,  64,  64,  6,  6) \
    X(PIC_GRENADE,            "graphics/grenade.png",                   32,  32,  32,  32,  1,  1) \
    X(PIC_JAMP_GRENADE,       "graphics/Jamp_grenade.png",              32,  46,  32,  46,  1,  1) \
    X(PIC_IRON_ANIME,         "graphics/Iron_Anime.png",              1024, 512, 256, 256,  4,  8) \
    X(PIC_BOSS_WHEEL02,       "graphics/Boss_wheel02.png",             256, 128, 128, 128,  2,  2) \
    X(PIC_ENEMY_BULLET02,     "graphics/enemy_bullet02.png",            64, 256,  64,  64,  1,  4) \
    X(PIC_WHEEL_SHOT,         "graphics/Wheel_Shot.png",                26,  36,  26,  18,  1,  2) \
    X(PIC_GAMMA_SHOT,         "graphics/Gamma_Shot.png",                50,  10,  10,  10,  5,  5) \
    X(PIC_IRON_BULLET_EFFECT, "graphics/Iron_Bullet_Effect.png",       512,  64,  64,  64,  8,  8) \
    /* Weapons, items, hearts and the weapon window */ \
    X(PIC_KNIFE,              "graphics/Knife.png",                     32,   8,  32,   8,  1,  1) \
    X(PIC_LANCE,              "graphics/Lance.png",                     32,   8,  32,   8,  1,  1) \
    X(PIC_SWORD,              "graphics/Sword.png",                    480, 154,  96,  77,  5, 10) \
    X(PIC_SWORD_BEAM,         "graphics/Sword_Beam.png",                32,  32,  32,   8,  1,  4) \
    X(PIC_BOMB02,             "graphics/Bomb02.png",                   160,  64,  32,  32,  5, 10) \
    X(PIC_REFLECTOR03,        "graphics/Reflector03.png",              875, 350, 175, 175,  5, 10) \
    X(PIC_ARROW02,            "graphics/Arrow02.png",                   32,   7,  32,   7,  1,  1) \
    X(PIC_HIMITU,             "graphics/Himitu.png",                   512, 192,  64,  96,  8, 16) \
    X(PIC_KNIFE_ANIME,        "graphics/Knife_Anime.png",              100,  20,  20,  20,  5,  5) \
    X(PIC_LANCE_ANIME,        "graphics/Lance_Anime.png",              100,  20,  20,  20,  5,  5) \
    X(PIC_SWORD_ANIME02,      "graphics/Sword_Anime02.png",            100,  20,  20,  20,  5,  5) \
    X(PIC_BOMB_ANIME,         "graphics/Bomb_Anime.png",               100,  20,  20,  20,  5,  5) \
    X(PIC_REFLECTOR_ANIME,    "graphics/Reflector_Anime.png",          100,  20,  20,  20,  5,  5) \
    X(PIC_BOW_ANIME,          "graphics/Bow_Anime.png",                100,  20,  20,  20,  5,  5) \
    X(PIC_KNIFE_ITEM,         "graphics/Knife_Item.png",                32,  32,   0,   0,  0,  0) \
    X(PIC_LANCE_ITEM,         "graphics/Lance_Item.png",                32,  32,   0,   0,  0,  0) \
    X(PIC_SWORD_ITEM02,       "graphics/Sword_Item02.png",              32,  32,   0,   0,  0,  0) \
    X(PIC_BOMB_ITEM,          "graphics/Bomb_Item.png",                 32,  32,   0,   0,  0,  0) \
    X(PIC_REFLECTOR_ITEM,     "graphics/Reflector_Item.png",            32,  32,   0,   0,  0,  0) \
    X(PIC_BOW_ITEM,           "graphics/Bow_Item.png",                  32,  32,   0,   0,  0,  0) \
    X(PIC_HEART00_02,         "graphics/Heart00-02.png",               192,  32,  32,  32,  6,  6) \
    X(PIC_HEART00,            "graphics/Heart00.png",                   32,  32,   0,   0,  0,  0) \
    X(PIC_HEART02,            "graphics/heart02.png",                   32,  32,   0,   0,  0,  0) \
    X(PIC_HEART_BROKEN,       "graphics/Heart_Broken.png",             128,  32,  32,  32,  4,  4) \
    X(PIC_GLOW,               "graphics/Glow.png",                      64,  64,   0,   0,  0,  0) \
    X(PIC_STAR,               "graphics/Star.png",                      18,  18,   0,   0,  0,  0) \
    X(PIC_TOVAK_WINDOW3,      "graphics/Tovak_Window3.png",             58,  58,   0,   0,  0,  0) \
    X(PIC_PRO_GAUGE,          "graphics/Pro_Gauge.png",                150,  15,   0,   0,  0,  0) \
    X(PIC_PRO_GAUGE_FULL,     "graphics/Pro_Gauge_Full.png",           150,  15,   0,   0,  0,  0) \
    X(PIC_PRO_GAUGE_OUT,      "graphics/Pro_Gauge_Out.png",            160,  25,   0,   0,  0,  0) \
    X(PIC_HAND02,             "graphics/Hand02.png",                    48,  48,   0,   0,  0,  0) \
    /* Blasts, sparks, charge and barrier effects */ \
    X(PIC_BMB02,              "graphics/bmb02.png",                     64,  32,  16,  16,  4,  8) \
    X(PIC_B_BMB,              "graphics/B_bmb.png",                    512, 256, 128, 128,  4,  8) \
    X(PIC_BIG_BOMB_EFFECT,    "graphics/Big_Bomb_Effect.png",          512, 256, 128, 128,  4,  8) \
    X(PIC_LARGE_BOMB_EFFECT,  "graphics/Large_Bomb_Effect.png",        768, 384, 192, 192,  4,  8) \
    X(PIC_EFFECT_HIT,         "graphics/effect_hit.png",               320, 128,  64,  64,  5, 10) \
    X(PIC_CHARGE_EFFECT02,    "graphics/Charge_Effect02.png",          640,  64,  64,  64, 10, 10) \
    X(PIC_CHARGE_OK03,        "graphics/Charge_OK03.png",              320, 256,  64,  64,  5, 20) \
    X(PIC_BLUE_BARRIER_2,     "graphics/Blue_Barrier_2.png",           320, 128,  64,  64,  5, 10) \
    /* The tileset and the pass-through block */ \
    X(PIC_ZATU0001,           "map/Zatu0001.png",                     1024, 448,   0,   0,  0,  0) \
    X(PIC_THROUGH_BLOCK,      "map/Through_Block.png",                  32,  32,   0,   0,  1,  1) \
    /* Backgrounds, one 800 x 600 screen each */ \
    X(PIC_STAGE_1,            "graphics/Stage_1.png",                  800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_2,            "graphics/Stage_2.png",                  800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_3,            "graphics/Stage_3.png",                  800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_3_2,          "graphics/Stage_3-2.png",                800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_4,            "graphics/Stage_4.png",                  800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_4_2,          "graphics/Stage_4-2.png",                800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_4_3,          "graphics/Stage_4-3.png",                800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_4_4,          "graphics/Stage_4-4.png",                800, 600,   0,   0,  0,  0) \
    X(PIC_STAGE_4_5,          "graphics/Stage_4-5.png",                800, 600,   0,   0,  0,  0) \
    X(PIC_MENU_BACKDROP,      "graphics/\xE2\x80\xBB\xE2\x80\xBB.png", 800, 600,   0,   0,  0,  0) \
    /* Words, signs and HUD frames */ \
    X(PIC_TITLE02,            "graphics/Title02.png",                  680, 230,   0,   0,  0,  0) \
    X(PIC_PRESS_X_KEY,        "graphics/Press_X_Key.png",              300,  56,   0,   0,  0,  0) \
    X(PIC_PRESS_A_BUTTON,     "graphics/Press_A_Button.png",           340,  56,   0,   0,  0,  0) \
    X(PIC_SKIP_KEY,           "graphics/Skip_Key.png",                 300,  36,   0,   0,  0,  0) \
    X(PIC_SKIP_B_BUTTON,      "graphics/Skip_B_Button.png",            160,  36,   0,   0,  0,  0) \
    X(PIC_YES,                "graphics/YES.png",                      328,  80,   0,   0,  0,  0) \
    X(PIC_NO,                 "graphics/NO.png",                       328,  80,   0,   0,  0,  0) \
    X(PIC_CONTINUE_2,         "graphics/Continue_2.png",               500,  80,   0,   0,  0,  0) \
    X(PIC_EXIT_2,             "graphics/Exit_2.png",                   500,  80,   0,   0,  0,  0) \
    X(PIC_OK_KEY,             "graphics/OK_Key.png",                   240,  36,   0,   0,  0,  0) \
    X(PIC_OK_B_BUTTON,        "graphics/OK_B_Button.png",              140,  36,   0,   0,  0,  0) \
    X(PIC_TUTRIALING,         "graphics/Tutrialing.png",               560,  80,   0,   0,  0,  0) \
    X(PIC_GAMEOVER,           "graphics/GameOver.png",                 520, 120,   0,   0,  0,  0) \
    X(PIC_CLEAR_TEXT,         "graphics/clear_text.png",               440, 100,   0,   0,  0,  0) \
    X(PIC_GOTONEXT,           "graphics/GoToNext.png",                 835, 600,   0,   0,  0,  0) \
    X(PIC_HP,                 "graphics/HP.png",                        40,  24,   0,   0,  0,  0) \
    X(PIC_WEAPON_NOW,         "graphics/Weapon_now.png",               168,  24,   0,   0,  0,  0) \
    X(PIC_PROFICIENCY,        "graphics/Proficiency.png",              120,  24,   0,   0,  0,  0) \
    X(PIC_HUD_LIFE,           "graphics/Hud_Life.png",                 212,  62,   0,   0,  0,  0) \
    X(PIC_HUD_ARMS,           "graphics/Hud_Arms.png",                 254,  90,   0,   0,  0,  0) \
    X(PIC_MENU_SELECT,        "graphics/Menu_Select.png",              440,  64,   0,   0,  0,  0) \
    X(PIC_THANKS,             "graphics/Thanks.png",                   640, 180,   0,   0,  0,  0) \
    X(PIC_DESCRIPTION1,       "graphics/Description1.png",             400, 256,   0,   0,  0,  0) \
    X(PIC_DESCRIPTION2,       "graphics/Description2.png",             400, 256,   0,   0,  0,  0) \
    X(PIC_ITEM_DESCRIPTION1,  "graphics/Item_Description1.png",        280, 288,   0,   0,  0,  0) \
    X(PIC_ITEM_DESCRIPTION2,  "graphics/Item_Description2.png",        376, 288,   0,   0,  0,  0) \
    X(PIC_ENEMY_DESCRIPTION,  "graphics/Enemy_Description.png",        400, 288,   0,   0,  0,  0) \
    X(PIC_BOSS_DESCRIPTION,   "graphics/Boss_Description.png",         400, 288,   0,   0,  0,  0) \
    X(PIC_TUTRIAL_SPECIAL,    "graphics/Tutrial_Special.png",          480,  36,   0,   0,  0,  0) \
    X(PIC_SECRET,             "graphics/Secret.png",                   400, 256,   0,   0,  0,  0) \
    X(PIC_BANNER_TUTORIAL,    "graphics/Banner_Tutorial.png",          560, 104,   0,   0,  0,  0) \
    X(PIC_BANNER_STAGE1,      "graphics/Banner_Stage1.png",            560, 104,   0,   0,  0,  0) \
    X(PIC_BANNER_STAGE2,      "graphics/Banner_Stage2.png",            560, 104,   0,   0,  0,  0) \
    X(PIC_BANNER_STAGE3,      "graphics/Banner_Stage3.png",            560, 104,   0,   0,  0,  0) \
    X(PIC_BANNER_STAGE4,      "graphics/Banner_Stage4.png",            560, 104,   0,   0,  0,  0) \
    X(PIC_BANNER_ENDING,      "graphics/Banner_Ending.png",            560, 104,   0,   0,  0,  0) \
    X(PIC_LEVEL_UP,           "graphics/Level_Up.png",                 184,  48,   0,   0,  0,  0) \
    /* The window, desktop and web app icons */ \
    X(PIC_SEVENARMS_16,       "icons/sevenarms-16.png",                 16,  16,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_32,       "icons/sevenarms-32.png",                 32,  32,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_64,       "icons/sevenarms-64.png",                 64,  64,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_128,      "icons/sevenarms-128.png",               128, 128,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_192,      "icons/sevenarms-192.png",               192, 192,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_256,      "icons/sevenarms-256.png",               256, 256,   0,   0,  0,  0) \
    X(PIC_SEVENARMS_512,      "icons/sevenarms-512.png",               512, 512,   0,   0,  0,  0)

// clang-format on

enum PictureId : int32_t {
// Keeps only the first column of a row and adds a comma, so each row of the list becomes one
// enumerator. Values count up from 0 in row order: PIC_STAND_MAN is 0, PIC_JAMP_MAN is 1,
// PIC_KORRIN is 2. Inserting or moving a row renumbers the ones after it, so code should use the
// names and not stored numbers.
#define PICTURE_ID(id, file, w, h, cw, ch, cols, frames) id,
    // The list calls whatever macro it is given once per row, which lets the enum and the table
    // below grow from the same rows. The comma after the last row is what allows PIC_COUNT to
    // follow, and its value is therefore the number of rows. Inside the list only block comments
    // work: the backslashes join the lines before comments are removed, so a double-slash comment
    // would swallow all the rows after it.
    PICTURE_MANIFEST(PICTURE_ID)
#undef PICTURE_ID
    PIC_COUNT
};

// One row of the list as data. PICTURE_INFO and kNoPicture fill the fields by position, so their
// order here must stay that of the columns. Swapping two neighbouring int32_t fields would still
// compile and quietly exchange their values. A new column needs a field here, a parameter in both
// row macros, a value in every row and one more value in kNoPicture.
struct PictureInfo {
    // Made by the preprocessor's # operator from the first column, so it reads exactly as the
    // enumerator is spelled, such as "PIC_KORRIN". It is a string literal and lives as long as the
    // program; nobody has to free it.
    const char* id;  // the PictureId's name, for messages and test names
    // Also a literal, and never null for a listed picture. Where a name is written with hex
    // escapes, each escape runs on until the first character that is not a hex digit. A letter
    // from a to f or a digit placed straight after one would be taken into it.
    const char* file;
    // For a grid sheet these agree with the cells: PIC_DEATH_MAN_ANIME is 128 wide for 4 columns
    // of 32, and 64 high for 2 rows of 32. When a sheet is resized, the cell size or the columns
    // and frames have to change with it.
    int32_t width, height;
    // The two are zero together or set together. isStrip looks at the width alone and relies on
    // that. Code that divides by a cell size must first rule out strips and single pictures.
    int32_t cellWidth, cellHeight;  // 0 for a strip or a single picture
    // Together with frameCount this gives the rows of a grid: PIC_CHARGE_OK03 has 20 frames in 5
    // columns, so 4 rows. Single pictures have 0 here, which makes it unfit as a divisor until the
    // kind of picture is known.
    int32_t columns;
    // One frame is not the same as none. PIC_STAND_MAN has 1 and counts as a strip with a single
    // cell, while PIC_DAMAGE_MAN_FLASH, also 32 x 32, has 0 and counts as a single picture.
    int32_t frameCount;  // 0 for a single picture
};

// Indexed by PictureId. Entry i describes id i because both come from the same rows in the same
// order: PIC_KORRIN is the third row, has the value 2 and finds its data in kPictures[2]. Being
// inline, the table is one object shared by every source file that includes this header, and being
// constexpr it can be read at compile time.
inline constexpr PictureInfo kPictures[PIC_COUNT] = {
#define PICTURE_INFO(id, file, w, h, cw, ch, cols, frames) {#id, file, w, h, cw, ch, cols, frames},
    PICTURE_MANIFEST(PICTURE_INFO)
#undef PICTURE_INFO
};

// An id outside the list gets an empty name, which no picture file has: it loads as a failure.
inline constexpr PictureInfo kNoPicture = {"", "", 0, 0, 0, 0, 0, 0};

// Looks a picture up by number and accepts any int32_t, so callers may pass a computed id without
// checking it first. Both possible results are constants that last as long as the program, so the
// returned reference stays valid and can be kept. An unknown id is not reported; the caller sees
// zero sizes and zero frames.
constexpr const PictureInfo& pictureInfo(int32_t id) {
    // The range is tested before the table is touched. Both -1 and PIC_COUNT, which is one past
    // the last row, give kNoPicture. The enum's underlying type is int32_t, so the comparison with
    // PIC_COUNT is signed and a negative id does not turn into a huge positive one.
    return id >= 0 && id < PIC_COUNT ? kPictures[id] : kNoPicture;
}
// The short way from an id to the path that PlatLoadImage takes, as the scenes use it. The result
// is never null: a listed id gives its row's literal and any other id gives the empty one from
// kNoPicture.
constexpr const char* pictureFile(int32_t id) { return pictureInfo(id).file; }
// Tells a strip from the two other kinds. PIC_MOAI has cell width 0 and 2 frames, so it is a
// strip. PIC_KORRIN has cell width 32, so it is a grid. PIC_TITLE02 has no cells and no frames, so
// it is a single picture, and kNoPicture fails the test in the same way.
constexpr bool isStrip(const PictureInfo& p) { return p.cellWidth == 0 && p.frameCount > 0; }
