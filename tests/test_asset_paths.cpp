// test_asset_paths.cpp -- every picture and sound the game asks for exists in the generated
// folders. A failed load is silent by design, so a misspelt name would otherwise go unnoticed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "core/globals.h"
#include "core/picture_manifest.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sound_names.h"
#include "player/player_graphics.h"
#include "world/scenery.h"

namespace {

// Forwards everything to the headless backend and notes every file asked for.
class RecordingLoads final : public PlatBackend {
public:
    explicit RecordingLoads(PlatBackend* inner) : in(inner) {}
    std::set<std::string> files;
    std::set<std::string> pictures;

    int init() override { return in->init(); }
    void end() override { in->end(); }
    int flip() override { return in->flip(); }
    int pumpMessages() override { return in->pumpMessages(); }
    int clearScreen() override { return in->clearScreen(); }
    int keyDown(int k) override { return in->keyDown(k); }
    int padCount() override { return in->padCount(); }
    int32_t readInput() override { return in->readInput(); }
    int32_t nowMs() override { return in->nowMs(); }
    void waitMs(int ms) override { in->waitMs(ms); }
    int32_t loadImage(const char* path) override {
        pictures.insert(note(path));
        return in->loadImage(path);
    }
    void imageSize(int32_t image, int* w, int* h) override { in->imageSize(image, w, h); }
    void releaseAllImages() override { in->releaseAllImages(); }
    void drawImage(int32_t image, int sx, int sy, int sw, int sh, float dx, float dy, float dw,
                   float dh, double angle, int transparent, int flip) override {
        in->drawImage(image, sx, sy, sw, sh, dx, dy, dw, dh, angle, transparent, flip);
    }
    void drawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled) override {
        in->drawBox(x1, y1, x2, y2, colour, filled);
    }
    void setBlend(int mode, int param) override { in->setBlend(mode, param); }
    void setBrightness(int r, int g, int b) override { in->setBrightness(r, g, b); }
    int32_t loadSound(const char* path, int buffers) override {
        note(path);
        return in->loadSound(path, buffers);
    }
    int32_t duplicateSound(int32_t sound, int buffers) override {
        return in->duplicateSound(sound, buffers);
    }
    void playSound(int32_t sound, int playType) override { in->playSound(sound, playType); }
    void stopSound(int32_t sound) override { in->stopSound(sound); }
    int soundPlaying(int32_t sound) override { return in->soundPlaying(sound); }
    void setVolume(int volume, int32_t sound) override { in->setVolume(volume, sound); }
    void releaseAllSounds() override { in->releaseAllSounds(); }
    void pauseSounds(bool paused) override { in->pauseSounds(paused); }
    const char* soundFile(int32_t sound) override { return in->soundFile(sound); }

private:
    std::string note(const char* path) {
        char normal[512];
        if (!PlatNormalisePath(path, normal, sizeof normal)) return "";
        files.insert(normal);
        return normal;
    }
    PlatBackend* in;
};

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a real file counts, while a folder with the right name does
    // not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A sound counts as generated when its name resolves to a file as the platform resolves it.
bool generated(const std::string& path) {
    char file[160];
    if (path.compare(0, 6, "sound/") == 0) return PlatResolveSound(path.c_str(), file, sizeof file);
    return isRegularFile(path);
}

TEST(AssetPathsTest, EveryFileTheGameLoadsWasGenerated) {
    headlessStart();
    createSingletons();
    RecordingLoads loads(PlatHeadlessBackend());
    PlatUseBackend(&loads);

    // Every band's set-up and first frames, with a boss in reach so that the boss music loads.
    auto s = std::make_unique<GameSceneState>();
    for (int band = 0; band < kBandCount; ++band) {
        endSequence->savedBand = band;
        playerGraphics->skipTutorial = 0;
        setUpGameScene(*s);
        for (int f = 0; f < 3; ++f) {
            PlatClearScreen();
            gameSceneFrame(*s);
            ++FrameCounter;
        }
        s->bossFlags[0] = 1;
        s->enemies[0].x = cameraX;
        updateStageMusic(band, s->musicHandle, 0, s->bossFlags, s->enemies);
    }
    // The scenes outside play, each for a few frames, with and without a pad: the prompts name
    // the keys or the buttons.
    for (int pads : {0, 1}) {
        headlessSetPadCount(pads);
        for (SceneFunction scene : {TitleScene, TutorialPromptScene, GameOverScene}) {
            headlessSetFlipLimit(headlessFlipCount() + 3);
            currentScene = scene;
            scene();
        }
    }
    headlessSetPadCount(0);
    headlessSetFlipLimit(-1);
    PlatUseBackend(PlatHeadlessBackend());

    EXPECT_GT(loads.files.size(), 50u);
    for (const std::string& file : loads.files)
        EXPECT_TRUE(generated(file)) << file << " is loaded but was not generated";
    // The generator draws what the manifest lists: a picture loaded by any other name is drawn
    // by nobody.
    std::set<std::string> listed;
    for (int id = 0; id < PIC_COUNT; ++id) listed.insert(pictureFile(id));
    for (PictureId reached : {PIC_TUTRIALING, PIC_CONTINUE_2, PIC_OK_B_BUTTON, PIC_PRESS_A_BUTTON})
        EXPECT_EQ(loads.pictures.count(pictureFile(reached)), 1u) << pictureFile(reached);
    for (const std::string& file : loads.pictures)
        EXPECT_EQ(listed.count(file), 1u) << file << " is loaded but is not in the manifest";
}

}  // namespace
