// scenery.cpp -- what stands behind and around the play: backgrounds, lightning, signs, music.
#include "world/scenery.h"

#include "core/globals.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "world/stage_map.h"

namespace {

// Draws the picture behind each band and the guide signs, and picks the music that plays. The
// singleton scenery holds the image handles and the counters behind the lightning, the sky and the
// boss music. resetScenery and loadSceneryImages fill it and must run before drawing. After that
// drawBackground moves the animations one step per call, so their speed follows the call rate,
// while updateStageMusic swaps the caller's music handle.
const PictureId kGuidePictures[11] = {PIC_DESCRIPTION1,
                                      PIC_DESCRIPTION2,
                                      PIC_ITEM_DESCRIPTION1,
                                      PIC_ITEM_DESCRIPTION2,
                                      PIC_HP,
                                      PIC_WEAPON_NOW,
                                      PIC_PROFICIENCY,
                                      PIC_ENEMY_DESCRIPTION,
                                      PIC_BOSS_DESCRIPTION,
                                      PIC_TUTRIAL_SPECIAL,
                                      PIC_SECRET};

// The kStage and kLightning constants below index this order: 3 is the lightning picture and 4 to
// 8 are the sky pictures of band 4.
const PictureId kBackgroundPictures[9] = {PIC_STAGE_1,   PIC_STAGE_2,   PIC_STAGE_3,
                                          PIC_STAGE_3_2, PIC_STAGE_4,   PIC_STAGE_4_2,
                                          PIC_STAGE_4_3, PIC_STAGE_4_4, PIC_STAGE_4_5};

// Each value indexes guideImages, so the order must match kGuidePictures.
enum Guide {
    GUIDE_DESCRIPTION1,
    GUIDE_DESCRIPTION2,
    GUIDE_ITEMS1,
    GUIDE_ITEMS2,
    GUIDE_HP,
    GUIDE_WEAPON,
    GUIDE_PROFICIENCY,
    GUIDE_ENEMIES,
    GUIDE_BOSSES,
    GUIDE_SPECIAL,
    GUIDE_SECRET
};

// The boss music starts once a boss stands less than a tile beyond the screen's right edge.
const float kBossMusicReach = (float)(kScreenWidth + kTile);

// Band 3's lightning: a flash every kFlashPeriod frames, fading by 2 alpha a frame; the thunder
// follows when the fade passes kThunderAlpha, and the lit scene darkens to kFlashDim and recovers.
const int kFlashPeriod = 500;
const int kFlashDim = 100;
// This has to be an odd number. The alpha runs 255, 253, 251 and so on and is compared for
// equality, so an even value would never sound the thunder. 205 is reached on the 25th frame of a
// flash.
const int kThunderAlpha = 205;
// Band 4's sky shows each of its five pictures this many frames.
const int kSkyFrameTime = 100;

const int kStage1 = 0, kStage2 = 1, kStage3 = 2, kLightning = 3, kStage4First = 4, kStage4Last = 8;

// With o between minus and plus one screen width, the copies on either side fill the gap that the
// middle one leaves, whichever way it has shifted.
void drawThree(int32_t image, int o) {
    PlatDrawImage(o, 0, image, 1);
    PlatDrawImage(o - kScreenWidth, 0, image, 1);
    PlatDrawImage(o + kScreenWidth, 0, image, 1);
}

// A flash lasts 128 calls, as 255 - 2 * 128 is the first alpha at or below 0. Meanwhile the
// scene's brightness climbs from 100 to 228. The flash picture is drawn first and the stage
// picture goes over it.
void drawLightning(int o, const SoundBank& soundBank) {
    Scenery& s = *scenery;
    if (s.flashTimer >= kFlashPeriod) {
        // Equality dims the scene just once, on the first frame of the flash; the timer keeps
        // counting past the period while the fade runs.
        if (s.flashTimer == kFlashPeriod) s.flashBrightness = kFlashDim;
        // The player may want the flash softer or gone; its timing, and the thunder, stay.
        const int alpha = PlatFlashAlpha(s.flashAlpha);
        if (PlatFlashPercent() > 0) {
            PlatSetBlend(1, alpha);
            drawThree(s.backgroundImages[kLightning], o);
            PlatSetBlend(0, 0);
        }
        s.flashAlpha -= 2;
        s.flashBrightness += 1;
        if (s.flashAlpha == kThunderAlpha) playBankSound(soundBank, SND_THUNDER, 255);
        if (s.flashAlpha <= 0) {
            // The increment at the end of this call makes it 1, so 499 calls without a flash
            // follow.
            s.flashTimer = 0;
            s.flashAlpha = 255;
        }
    }
    const int lit = PlatFlashBrightness(s.flashBrightness);
    PlatSetBrightness(lit, lit, lit);
    drawThree(s.backgroundImages[kStage3], o);
    // Brightness stays in force for later drawing, so it goes back to full here.
    PlatSetBrightness(255, 255, 255);
    s.flashTimer += 1;
}

}  // namespace

// flashAlpha must start at 255: from the struct's default of 0 the first flash would end after one
// frame, without thunder.
void resetScenery() {
    Scenery& s = *scenery;
    s.blockSheet = buildSheet({PIC_THROUGH_BLOCK, nullptr, 1, 0, 0, 0, 0, 0});
    s.flashTimer = 0;
    s.flashAlpha = 255;
    s.flashBrightness = 255;
    s.bossMusicOn = 0;
    s.stage4Frame = kStage4First;
    s.stage4FrameTimer = 0;
}

void loadSceneryImages() {
    for (int i = 0; i < 11; ++i)
        scenery->guideImages[i] = PlatLoadImage(pictureFile(kGuidePictures[i]));
    for (int i = 0; i < 9; ++i)
        scenery->backgroundImages[i] = PlatLoadImage(pictureFile(kBackgroundPictures[i]));
}

const char* bandMusicFile(int band) {
    switch (band) {
        case 2:
            return "sound\\Stage_2.wav";
        case 3:
            return "sound\\Stage_3.mp3";
        case 4:
            return "sound\\Stage_4.wav";
        case 5:
            return "sound\\End_Stage.mp3";
        default:
            return nullptr;
    }
}

void updateStageMusic(int band, int32_t& musicHandle, uint8_t stageSetupPending,
                      const uint8_t (&bossFlags)[kEnemySlots],
                      const Actor (&enemies)[kEnemySlots]) {
    Scenery& s = *scenery;
    if (stageSetupPending) {
        s.bossMusicOn = 0;
        // With no file for the band the handle stays the same, and that piece is still started
        // below.
        if (const char* file = bandMusicFile(band)) musicHandle = PlatLoadSound(file, 3);
        PlatPlaySound(musicHandle, PLAY_LOOP);
        PlatSetVolume(200, musicHandle);
    }
    // bossMusicOn keeps the boss piece from being loaded again every frame; the next stage set-up
    // clears it.
    if (s.bossMusicOn || band == 0) return;
    for (int i = 0; i < kEnemySlots; ++i) {
        // There is no left limit, so a boss behind the camera counts too.
        if (!bossFlags[i] || !(enemies[i].x < cameraX + kBossMusicReach)) continue;
        // The old piece must stop before its handle is overwritten below.
        PlatStopSound(musicHandle);
        musicHandle = PlatLoadSound("sound\\Boss.wav", 3);
        PlatPlaySound(musicHandle, PLAY_LOOP);
        PlatSetVolume(200, musicHandle);
        s.bossMusicOn = 1;
        return;
    }
}

void drawBackground(int band, int32_t backgroundOffset, const SoundBank& soundBank) {
    Scenery& s = *scenery;
    // The remainder keeps the sign of the offset: five pixels past one screen width to the left
    // gives -5.
    int o = backgroundOffset % kScreenWidth;
    switch (band) {
        case 2:
            drawThree(s.backgroundImages[kStage2], o);
            break;
        case 3:
            drawLightning(o, soundBank);
            break;
        case 4:
            // Keeps the index within the sky pictures, since the struct's default of 0 would show
            // stage 1.
            if (s.stage4Frame < kStage4First || s.stage4Frame > kStage4Last)
                s.stage4Frame = kStage4First;
            drawThree(s.backgroundImages[s.stage4Frame], o);
            if (++s.stage4FrameTimer >= kSkyFrameTime) {
                s.stage4Frame += 1;
                s.stage4FrameTimer = 0;
            }
            if (s.stage4Frame > kStage4Last) s.stage4Frame = kStage4First;
            break;
        default:
            drawThree(s.backgroundImages[kStage1], o);
            break;
    }
}

// World signs shift with signOffset, which followCamera moves against the camera: at -300 the sign
// at x 448 is drawn at 148. The others stay fixed on the screen.
void drawSigns(int32_t signOffset) {
    const int32_t* g = scenery->guideImages;
    const struct {
        int guide, x, y;
        bool world;
    } signs[] = {
        {GUIDE_HP, 32, 64, false},           {GUIDE_WEAPON, 320, 96, false},
        {GUIDE_PROFICIENCY, 512, 64, false}, {GUIDE_DESCRIPTION1, 64, 32, true},
        {GUIDE_DESCRIPTION2, 64, 288, true}, {GUIDE_ITEMS1, 448, 256, true},
        {GUIDE_ITEMS2, 736, 256, true},      {GUIDE_ENEMIES, 1120, 256, true},
        {GUIDE_BOSSES, 1536, 256, true},     {GUIDE_SPECIAL, 160, 560, false},
        {GUIDE_SECRET, 3840, 32, true},
    };
    for (const auto& s : signs) PlatDrawImage(s.world ? signOffset + s.x : s.x, s.y, g[s.guide], 1);
}
