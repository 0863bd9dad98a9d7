// sound_bank.h -- the game scene's 22 shared effect sounds, in load order.
#pragma once

#include <cstdint>

enum SoundId {
    SND_JUMP,
    SND_HIT_ENEMY,
    SND_ENEMY_KILLED,
    SND_HIT_TILE,
    SND_THROW,
    SND_DAMAGE,
    SND_BOSS_KILLED,
    SND_PICK_UP,
    SND_IRON_CHARGE,
    SND_IRON_BEAM,
    SND_REFLECT,
    SND_BARRIER_ON,
    SND_BARRIER_OFF,
    SND_THUNDER,
    SND_WHEEL_SHOT,
    SND_GAMMA_SHOT,
    SND_IRON_MOVE,
    SND_WHEEL_CRY,
    SND_WHEEL_END,
    SND_IRON_CRY,
    SND_GAMMA_MOVE,
    SND_DISAPPEAR_BLOCK,
    SOUND_BANK_SIZE
};

struct SoundBank {
    int32_t sounds[SOUND_BANK_SIZE];
};

// File of each sound, indexed by SoundId.
extern const char* const soundBankFiles[SOUND_BANK_SIZE];

void loadSoundBank(SoundBank& bank);
// Plays a bank sound once from its start at the given volume.
void playBankSound(const SoundBank& bank, SoundId id, int volume);
