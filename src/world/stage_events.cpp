// stage_events.cpp -- pass-through blocks, marker clearing and the tile groups that vanish at
// trigger positions.
#include "world/stage_events.h"

#include "world/scenery.h"

namespace {

bool validBand(int band) { return band >= 0 && band < kBandCount; }

int32_t* bandCells(StageMap& map, int band) { return map.cells + band * kBandCells; }

// Sets every cell of the band holding code to 0; returns how many were removed.
int removeCode(StageMap& map, int band, TileCode code) {
    int32_t* cells = bandCells(map, band);
    int removed = 0;
    for (int i = 0; i < kBandCells; ++i) {
        if (cells[i] == code) {
            cells[i] = 0;
            ++removed;
        }
    }
    return removed;
}

}  // namespace

// Band 3 loses its group once and for all past x 3,072; band 4's triggers are tested every frame.
const StageEventGroup kStageEventGroups[6] = {
    {3, TILE_STEPPING_STONE, [](float x, float) { return x >= 3072.0f; }},
    {4, TILE_DOOR_WALL, [](float x, float) { return x + 16.0f >= 736.0f; }},
    {4, TILE_HIGH_DOOR_WALL, [](float x, float y) { return x + 16.0f >= 1632.0f && y <= 224.0f; }},
    {4, TILE_GATE_BLOCK,
     [](float x, float y) { return x + 16.0f >= 1856.0f && x + 16.0f <= 1888.0f && y >= 480.0f; }},
    {4, TILE_PEN_FLOOR,
     [](float x, float y) { return x >= 4000.0f && x <= 4032.0f && y >= 288.0f && y <= 352.0f; }},
    {4, TILE_FILL_STONE,
     [](float x, float y) { return x + 16.0f >= 3648.0f && x + 16.0f <= 3680.0f && y <= 160.0f; }},
};

void spawnPassBlocks(uint8_t stageSetupPending, StageMap& map, int band,
                     Actor (&blockActors)[kBlockSlots]) {
    if (stageSetupPending) return;
    if (validBand(band)) {
        const int32_t* cells = bandCells(map, band);
        int slot = 0;
        for (int i = 0; i < kBandCells && slot < kBlockSlots; ++i) {
            if (cells[i] != kPassBlockMarker) continue;
            placeActor(blockActors[slot], &scenery->blockSheet, kTile * (i % kMapColumns),
                       kTile * (i / kMapColumns));
            ++slot;
        }
    }
    if (band != 2 && band != 3) {
        for (int i = 0; i < kBlockSlots; ++i) blockActors[i].sheet = nullptr;
    }
}

void runStageEvents(uint8_t stageSetupPending, StageMap& map, int band, const Actor& player,
                    const SoundBank& soundBank) {
    if (!validBand(band)) return;
    if (!stageSetupPending) {
        int32_t* cells = bandCells(map, band);
        for (int i = 0; i < kBandCells; ++i) {
            if (isMarkerCode(cells[i])) cells[i] = 0;
        }
    }
    int removed = 0;
    for (const StageEventGroup& g : kStageEventGroups) {
        if (g.band == band && g.trigger(player.x, player.y))
            removed += removeCode(map, band, g.code);
    }
    // Each removed cell restarts the same sound, so a whole group is heard once.
    for (int i = 0; i < removed; ++i) playBankSound(soundBank, SND_DISAPPEAR_BLOCK, 255);
}
