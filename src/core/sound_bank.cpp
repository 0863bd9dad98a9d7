// sound_bank.cpp -- loading and playing the game scene's shared effect sounds.
#include "core/sound_bank.h"

#include "platform/platform.h"

// Loads the files listed here into a SoundBank and plays them by SoundId. Entries match the enum
// by position, so a new sound goes at the same place in both; a missing entry would compile and
// leave a null name at the end.
const char* const soundBankFiles[SOUND_BANK_SIZE] = {
    "sound\\Jump.mp3",           "sound\\Hit0.wav",
    "sound\\Explosion14.wav",    "sound\\Hit_map20.wav",
    "sound\\Tovak_Throw.wav",    "sound\\Damage.wav",
    "sound\\Explosion21.wav",    "sound\\Item_PickUp02.wav",
    "sound\\Iron_Effect_SE.mp3", "sound\\Iron_beam04.wav",
    "sound\\REflect_Bullet.mp3", "sound\\Barrier_On.mp3",
    "sound\\Barrier_Off.mp3",    "sound\\Thunder.wav",
    "sound\\Wheel_Shot.mp3",     "sound\\gamma_shot.wav",
    "sound\\Iron_Move.mp3",      "sound\\Wheel_Cry.mp3",
    "sound\\Wheel_End.mp3",      "sound\\Iron_Cry.wav",
    "sound\\Gamma_Move.wav",     "sound\\Disappear_Block.wav",
};

void loadSoundBank(SoundBank& bank) {
    for (int i = 0; i < SOUND_BANK_SIZE; ++i)
        bank.sounds[i] = PlatLoadSound(soundBankFiles[i], 3);
}

void playBankSound(const SoundBank& bank, SoundId id, int volume) {
    // SOUND_BANK_SIZE is itself a SoundId value but no sound, so it is turned away like a negative
    // id.
    if (id < 0 || id >= SOUND_BANK_SIZE) return;
    PlatPlaySound(bank.sounds[id], PLAY_ONCE);
    PlatSetVolume(volume, bank.sounds[id]);
}
