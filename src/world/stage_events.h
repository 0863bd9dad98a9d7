// stage_events.h -- pass-through blocks from band markers, marker clearing and position-triggered
// tile removal.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "sprite/actor.h"
#include "world/stage_map.h"

// Every frame right after the map is drawn: in a band's first frame (flag already cleared by the
// enemy spawner) starts one block per 266 marker; outside bands 2 and 3 it empties all 500 slots.
void spawnPassBlocks(uint8_t stageSetupPending, StageMap& map, int band,
                     Actor (&blockActors)[kBlockSlots]);

// A tile group that vanishes, with a sound, once the player's position meets its trigger.
struct StageEventGroup {
    int band;
    TileCode code;
    bool (*trigger)(float x, float y);  // the player's top-left corner
};
// Band 3's group, then band 4's, in the order their triggers are tested.
extern const StageEventGroup kStageEventGroups[6];

// Every frame after the signs: clears the band's markers once the spawners have read them, then
// removes the event tile groups of bands 3 and 4 whose trigger the player meets.
void runStageEvents(uint8_t stageSetupPending, StageMap& map, int band, const Actor& player,
                    const SoundBank& soundBank);
