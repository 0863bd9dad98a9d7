// end_sequence.cpp -- the stage-clear and game-over sequences, counted in steps (two per frame).
#include "app/end_sequence.h"

#include "app/game_scene.h"
#include "app/scenes.h"
#include "core/picture_manifest.h"
#include "platform/platform.h"
#include "player/player_movement.h"

namespace {

// The clear timeline, in steps.
const int32_t kClearTextFrom = 360;   // the text shows, from zoom 0, with the jingle
const int32_t kClearZoomUntil = 720;  // ... and grows until here
const int32_t kBannerFrom = 960;      // the next-stage banner slides in
const int32_t kBannerRestsAt = 1080;  // ... stops, and thumps
const int32_t kClearFinishes = 1320;  // the next band starts after this step
const double kClearZoomStep = 0.005;
const int32_t kBannerSpeed = 7;

// The game-over timeline, in steps; the pose alone counts real time.
const int32_t kGameOverFrom = 120;
const int32_t kGameOverFadeUntil = 600;
const int32_t kGameOverFinishes = kGameOverFinishingStep - 1;
const int32_t kDeadPoseAfterMs = 1000;
const double kGameOverScale = 1.5;

const int32_t kLastBand = 5;  // the ending area: nothing clears it
const int32_t kClearHearts = 6;
const int kSequenceVolume = 200;

void playAt(int32_t sound, int volume) {
    PlatPlaySound(sound, PLAY_ONCE);
    PlatSetVolume(volume, sound);
}

// The player back at the start, the items gone, the camera home, the hearts topped up, and the
// next band waiting for its first frame.
void moveToNextBand(GameSceneState& s) {
    EndSequence& e = *endSequence;
    // The sequence keeps its own copy of the poses; PlayerGraphics (its timers and the tutorial
    // choice) must not be reset here.
    PlayerGraphics poses;
    setUpPlayer(poses, s.playerActors[0], &s.runSheet, s.playerState.prevY);
    e.playerSheets = poses;
    for (Actor& item : s.items) item.sheet = nullptr;
    cameraX = cameraY = 0.0f;
    if (s.playerState.hearts < kClearHearts) s.playerState.hearts = kClearHearts;
    s.stageSetupPending = 1;
    e.hitPlayed = 0;
    setUpEndSequence();
    if (s.band < kLastBand) s.band += 1;
    s.stageCleared = 0;
}

EndSequenceResult clearStep(GameSceneState& s) {
    EndSequence& e = *endSequence;
    e.sequenceStep += 1;
    PlatStopSound(s.musicHandle);
    if (e.sequenceStep > kClearTextFrom) {
        e.drawScale = e.clearZoom;
        PlatDrawImageRotated(e.textX, e.textY, e.clearZoom, e.textAngle, e.clearTextImage, 1, 0);
        if (e.drawScale == 0.0) playAt(e.clearSound, kSequenceVolume);
    }
    if (e.sequenceStep > kClearTextFrom && e.sequenceStep < kClearZoomUntil)
        e.clearZoom += kClearZoomStep;
    if (e.sequenceStep > kBannerFrom) PlatDrawImage(e.nextX, e.nextY, e.goToNextImage, 1);
    if (e.sequenceStep > kBannerRestsAt && !e.hitPlayed) {
        PlatPlaySound(e.hitSound, PLAY_ONCE);
        e.hitPlayed = 1;
    }
    if (e.sequenceStep > kBannerFrom && e.sequenceStep < kBannerRestsAt) {
        e.nextX += kBannerSpeed;
        return kSequenceRunning;
    }
    if (e.sequenceStep <= kClearFinishes) return kSequenceRunning;
    moveToNextBand(s);
    return kStageClearFinished;
}

EndSequenceResult gameOverStep(GameSceneState& s) {
    EndSequence& e = *endSequence;
    e.sequenceStep += 1;
    PlatStopSound(s.musicHandle);
    e.savedBand = s.band;

    Actor& player = s.playerActors[0];
    SpriteSheet* pose =
        PlatNowMs() - s.playerState.deathTimeMs > kDeadPoseAfterMs ? &s.deadSheet : &s.deathSheet;
    if (player.sheet != pose) {
        player.sheet = pose;
        player.birthFrame = FrameCounter;
    }

    if (e.sequenceStep > kGameOverFrom) {
        e.drawScale = kGameOverScale;
        PlatSetBlend(1, e.gameOverFade / 2);
        PlatDrawImageRotated(e.textX, e.textY, kGameOverScale, e.textAngle, e.gameOverImage, 1, 0);
        PlatSetBlend(0, 0);
        if (e.gameOverFade == 0) playAt(e.gameOverSound, kSequenceVolume);
    }
    if (e.sequenceStep > kGameOverFrom && e.sequenceStep < kGameOverFadeUntil) e.gameOverFade += 1;
    if (e.sequenceStep > kGameOverFinishes) {
        currentScene = GameOverScene;
        return kGameOverFinished;
    }
    return kSequenceRunning;
}

}  // namespace

void setUpEndSequence() {
    EndSequence& e = *endSequence;
    e.textX = 400;
    e.textY = 300;
    e.gameOverFade = 0;
    e.drawScale = 0.0;
    e.textAngle = 0.0;
    e.clearZoom = 0.0;
    e.sequenceStep = 0;
    e.nextX = -835;
    e.nextY = 0;
    e.hitPlayed = 0;
    e.clearTextImage = PlatLoadImage(pictureFile(PIC_CLEAR_TEXT));
    e.goToNextImage = PlatLoadImage(pictureFile(PIC_GOTONEXT));
    e.clearSound = PlatLoadSound("sound\\ClearSound.mp3", 3);
    e.hitSound = PlatLoadSound("sound\\hit02.mp3", 3);
    e.gameOverImage = PlatLoadImage(pictureFile(PIC_GAMEOVER));
    e.gameOverSound = PlatLoadSound("sound\\GameOver.wav", 3);
}

EndSequenceResult stepEndSequence(GameSceneState& s) {
    // A weapon still in flight can kill the boss after the hero has died. The death wins: the
    // game over runs, instead of neither sequence running and the game hanging on a dead hero.
    if (s.playerState.dead) return gameOverStep(s);
    if (s.stageCleared) return clearStep(s);
    return kSequenceRunning;
}
