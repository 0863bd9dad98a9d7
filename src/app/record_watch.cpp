// record_watch.cpp -- bests checked at each clear and at the ending, and the clear's record line.
#include "app/record_watch.h"

#include <cstdio>
#include <cstring>

#include "app/assists.h"
#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/menu_text.h"
#include "app/player_game.h"
#include "app/records.h"
#include "app/time_attack.h"
#include "platform/platform.h"
#include "platform/saved_file.h"
#include "weapons/weapon_system.h"

namespace {

struct ClearNote {
    bool shown = false;
    bool newRecord = false;
    int64_t frames = 0;
    bool hasDelta = false;
    int64_t delta = 0;  // frames against the best run, negative when faster
};

ClearNote note;
BandStart entered;       // the weapon the band in play was entered with
bool wholeGame = false;  // this game began at the title's NEW GAME, so its time is the game's
int64_t pendingRun = 0;  // a time attack best whose movie is written when the run ends

int currentLevel() {
    const int slot = proficiencySlot(weaponSystem->currentKind);
    return slot >= 0 ? weaponSystem->proficiencyLevels[slot] : 0;
}

void keepBestRun(int band) {
    char name[32], path[1024];
    if (!timeAttackMovieWhole() || !bestRunName(band, name, sizeof name) ||
        !playerFilePath(PlayerFolder::Data, name, path, sizeof path))
        return;
    if (!writeBestRun(path, timeAttackMovie(), band, pendingRun)) return;
    BandRecord& r = records.band[band];
    r.hasRun = true;
    r.runFrames = pendingRun;
    storeRecords();
}

void bandCleared(int band) {
    BandRecord& r = records.band[band];
    const bool assisted = assistsOn(activeAssists);
    note = ClearNote();
    note.shown = true;
    note.frames = gameClock.bandFrames;
    note.newRecord = offerBest(r.best, note.frames, weaponSystem->currentKind, assisted);
    if (!r.cleared) {
        r.cleared = true;
        r.start = entered;
    }
    if (timeAttackBand() == band) {
        note.hasDelta = r.hasRun;
        note.delta = note.frames - r.runFrames;
        if (!r.hasRun || note.frames < r.runFrames) pendingRun = note.frames;
    }
    storeRecords();
}

}  // namespace

void watchRecordsAnyBody(const char* scene) {
    if (!scene) return;
    // The tutorial question comes only after NEW GAME, before the clock has begun.
    if (!std::strcmp(scene, "title")) wholeGame = false;
    if (!std::strcmp(scene, "prompt")) wholeGame = gameClock.gameFrames == 0;
}

void watchRecordsBefore(const GameSceneState& s) {
    if (!playerGame) return;
    if (s.band != gameClock.band) entered = {weaponSystem->currentKind, currentLevel()};
}

void watchRecordsAfter(const GameSceneState& s) {
    if (!playerGame) return;
    if (!s.stageCleared) note.shown = false;
    const int band = gameClock.clearedBand;
    if (band >= 0 && band < kTimedBands) bandCleared(band);
    if (gameClock.reachedEnd && wholeGame && !timeAttackActive()) {
        offerBest(records.game, gameClock.gameFrames, weaponSystem->currentKind,
                  assistsOn(activeAssists));
        storeRecords();
        wholeGame = false;
    }
    const int attacked = timeAttackBand();
    if (pendingRun && attacked >= 0 && s.band != attacked) {
        keepBestRun(attacked);
        pendingRun = 0;
    }
}

void drawClearNote(const GameSceneState& s) {
    if (!note.shown || !s.stageCleared) return;
    char time[24], line[64];
    formatClock(note.frames, time, sizeof time);
    const int cell = 3;
    int y = 470;
    if (note.newRecord) {
        std::snprintf(line, sizeof line, "NEW RECORD  %s", time);
        menuDrawShadowed(line, 400 - menuTextWidth(line, cell) / 2, y, cell, 2,
                         PlatColor(255, 216, 96));
        y += 30;
    }
    if (note.hasDelta) {
        char delta[24];
        const int64_t d = note.delta < 0 ? -note.delta : note.delta;
        formatClock(d, delta, sizeof delta);
        // "0:01.25" against the best run reads as seconds: the minutes go when there are none.
        const char* shown = !std::strncmp(delta, "0:", 2) ? delta + 2 : delta;
        std::snprintf(line, sizeof line, "%s  %s%s", time, note.delta < 0 ? "-" : "+", shown);
        menuDrawShadowed(line, 400 - menuTextWidth(line, cell) / 2, y, cell, 2,
                         note.delta < 0 ? PlatColor(120, 240, 140) : PlatColor(240, 130, 120));
    }
}
