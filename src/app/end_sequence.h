// end_sequence.h -- the EndSequence singleton and the stage-clear and game-over sequences it runs.
#pragma once

#include <cstdint>

#include "weapons/weapon_system.h"

struct GameSceneState;

struct EndSequence : WeaponSystem {
    int32_t textX = 0, textY = 0;  // centre of the clear text and of the game-over picture
    int32_t gameOverFade = 0;
    double drawScale = 0.0;  // scale of the last centred picture
    double textAngle = 0.0;
    double clearZoom = 0.0;
    int32_t sequenceStep = 0;      // steps run since the sequence began
    int32_t nextX = 0, nextY = 0;  // top-left corner of the next-stage banner
    int32_t savedBand = 0;         // band a continue starts in; kept across game scenes
    uint8_t hitPlayed = 0;
    int32_t clearTextImage = 0;
    int32_t goToNextImage = 0;
    int32_t clearSound = 0;
    int32_t hitSound = 0;
    int32_t gameOverImage = 0;
    int32_t gameOverSound = 0;
};

extern EndSequence* endSequence;

// Steps of a sequence the game scene runs per frame.
const int kEndStepsPerFrame = 2;
// The step that finishes a game over: the frame that runs it hands over and runs no step after.
const int32_t kGameOverFinishingStep = 841;

// What one step of a sequence finished.
enum EndSequenceResult {
    kSequenceRunning = 0,
    kStageClearFinished = 1,  // the world is in the next band; the scene restarts the rest
    kGameOverFinished = 2,    // currentScene is GameOverScene
};

// Every field but savedBand back to its start, the pictures and sounds loaded again. At each
// game-scene start and at the end of each stage clear.
void setUpEndSequence();

// One step of the stage clear (stageCleared set) or of the game over (dead set); the game scene
// runs two per frame, after its drawing. Draws the sequence's pictures on top. Reads dead,
// deathTimeMs and musicHandle; a clear's last step moves the player, items, camera, hearts,
// prevY, band, stageSetupPending and stageCleared on to the next band.
EndSequenceResult stepEndSequence(GameSceneState& s);
