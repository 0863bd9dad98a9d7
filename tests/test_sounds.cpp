// test_sounds.cpp -- game sounds exist, decode, fit their length, loop cleanly and never clip.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sound_names.h"

namespace {

enum class SoundKind {
    Effect,  // played once
    Repeat,  // an effect the game restarts back to back (the charging hum, every 30 frames)
    Loop,    // music played with an endless repeat
    Jingle,  // music played once
};

struct SoundCase {
    const char* file;
    SoundKind kind;
    // Loops: the piece as written, so its decoded length is checked to the sample.
    double bpm = 0;
    int bars = 0;
    double minSeconds = 15;  // a stage piece must outlast a stage's first minute
};

// How gtest shows a case in test lists and failures.
void PrintTo(const SoundCase& c, std::ostream* os) {
    static const char* const kKinds[] = {"effect", "repeat", "loop", "jingle"};
    *os << c.file << " (" << kKinds[(int)c.kind];
    if (c.kind == SoundKind::Loop) *os << ", " << c.bpm << " bpm, " << c.bars << " bars";
    *os << ")";
}

// Every file under sound/ that the game loads.
const SoundCase kSounds[] = {
    {"sound/Jump.mp3", SoundKind::Effect},
    {"sound/Hit0.wav", SoundKind::Effect},
    {"sound/Explosion14.wav", SoundKind::Effect},
    {"sound/Hit_map20.wav", SoundKind::Effect},
    {"sound/Tovak_Throw.wav", SoundKind::Effect},
    {"sound/Damage.wav", SoundKind::Effect},
    {"sound/Explosion21.wav", SoundKind::Effect},
    {"sound/Item_PickUp02.wav", SoundKind::Effect},
    {"sound/Iron_Effect_SE.mp3", SoundKind::Effect},
    {"sound/Iron_beam04.wav", SoundKind::Effect},
    {"sound/REflect_Bullet.mp3", SoundKind::Effect},
    {"sound/Barrier_On.mp3", SoundKind::Effect},
    {"sound/Barrier_Off.mp3", SoundKind::Effect},
    {"sound/Thunder.wav", SoundKind::Effect},
    {"sound/Wheel_Shot.mp3", SoundKind::Effect},
    {"sound/gamma_shot.wav", SoundKind::Effect},
    {"sound/Iron_Move.mp3", SoundKind::Effect},
    {"sound/Wheel_Cry.mp3", SoundKind::Effect},
    {"sound/Wheel_End.mp3", SoundKind::Effect},
    {"sound/Iron_Cry.wav", SoundKind::Effect},
    {"sound/Gamma_Move.wav", SoundKind::Effect},
    {"sound/Disappear_Block.wav", SoundKind::Effect},
    {"sound/Sword.wav", SoundKind::Effect},
    {"sound/bomb_fire02.wav", SoundKind::Effect},
    {"sound/bomb_explosion02.wav", SoundKind::Effect},
    {"sound/magic-reflection1.mp3", SoundKind::Effect},
    {"sound/magic-charge01.wav", SoundKind::Repeat},
    {"sound/Charge_OK.wav", SoundKind::Effect},
    {"sound/Cursor.wav", SoundKind::Effect},
    {"sound/OK.wav", SoundKind::Effect},
    {"sound/hit02.mp3", SoundKind::Effect},
    {"sound/Title_Vell02.wav", SoundKind::Loop, 120, 24, 45},
    {"sound/Tutrial_Select.wav", SoundKind::Loop, 100, 8},
    {"sound/Stage_1.mp3", SoundKind::Loop, 140, 36, 60},
    {"sound/Stage_2.wav", SoundKind::Loop, 112, 30, 60},
    {"sound/Stage_3.mp3", SoundKind::Loop, 150, 38, 60},
    {"sound/Stage_4.wav", SoundKind::Loop, 128, 36, 60},
    {"sound/Boss.wav", SoundKind::Loop, 165, 44, 60},
    {"sound/End_Stage.mp3", SoundKind::Loop, 100, 16},
    {"sound/GameOver_BGM.mp3", SoundKind::Loop, 76, 8},
    {"sound/ClearSound.mp3", SoundKind::Jingle},
    {"sound/GameOver.wav", SoundKind::Jingle},
};

// Decoded sound as floats -1..1 per channel, at the mixer's rate.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    float at(size_t frame, int ch) const { return samples[frame * size_t(channels) + size_t(ch)]; }
};

class SoundFileTest : public ::testing::TestWithParam<SoundCase> {
protected:
    static void SetUpTestSuite() {
        int freq = 0, ch = 0;
        Uint16 fmt = 0;
        if (Mix_QuerySpec(&freq, &fmt, &ch)) return;  // another test left the mixer open
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            // No sound device: the dummy driver decodes the same way.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            SDL_InitSubSystem(SDL_INIT_AUDIO);
            Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
        }
        openedHere_ = true;
    }
    static void TearDownTestSuite() {
        if (!openedHere_) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openedHere_ = false;
    }

    static bool decode(const char* file, Decoded& out) {
        int freq = 0, ch = 0;
        Uint16 fmt = 0;
        if (!Mix_QuerySpec(&freq, &fmt, &ch)) return false;
        // The game's name for the sound, resolved as the game resolves it.
        char present[160];
        if (!PlatResolveSound(file, present, sizeof present)) return false;
        Mix_Chunk* chunk = Mix_LoadWAV(present);
        if (!chunk) return false;
        out.rate = freq;
        out.channels = ch;
        if (fmt == AUDIO_S16SYS) {
            const Sint16* p = reinterpret_cast<const Sint16*>(chunk->abuf);
            out.samples.resize(chunk->alen / 2);
            for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = p[i] / 32768.0f;
        } else if (fmt == AUDIO_F32SYS) {
            const float* p = reinterpret_cast<const float*>(chunk->abuf);
            out.samples.assign(p, p + chunk->alen / 4);
        }
        Mix_FreeChunk(chunk);
        return !out.samples.empty();
    }

    static inline bool openedHere_ = false;
};

// Largest step between neighbouring samples near either end: how much a join may move.
float edgeStep(const Decoded& d, int ch) {
    const size_t n = size_t(d.rate / 200);
    float step = 0;
    for (size_t f = 0; f + 1 < n; ++f) {
        step = std::max(step, std::abs(d.at(f + 1, ch) - d.at(f, ch)));
        step =
            std::max(step, std::abs(d.at(d.frames() - 1 - f, ch) - d.at(d.frames() - 2 - f, ch)));
    }
    return step;
}

double rmsOver(const Decoded& d, size_t from, size_t count) {
    double s = 0;
    for (size_t f = from; f < from + count; ++f)
        for (int c = 0; c < d.channels; ++c) s += double(d.at(f, c)) * d.at(f, c);
    return std::sqrt(s / double(count * size_t(d.channels)));
}

TEST_P(SoundFileTest, DecodesWithFittingLengthAndCleanEdgesWithoutClipping) {
    const SoundCase& sc = GetParam();
    Decoded d;
    ASSERT_TRUE(decode(sc.file, d)) << sc.file << ": " << Mix_GetError();
    const double seconds = double(d.frames()) / d.rate;

    switch (sc.kind) {
        case SoundKind::Effect:
        case SoundKind::Repeat:
            EXPECT_GT(seconds, 0.03);
            EXPECT_LT(seconds, 3.0);
            break;
        case SoundKind::Loop: {
            EXPECT_GE(seconds, sc.minSeconds);
            EXPECT_LE(seconds, 90.0);
            // Compressed pieces must decode to exactly the length written, or the loop would
            // carry a gap or lose its last notes.
            const long step = std::lround(d.rate * 60.0 / sc.bpm / 4.0);
            EXPECT_EQ(d.frames(), size_t(sc.bars) * 16 * size_t(step));
            break;
        }
        case SoundKind::Jingle:
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 8.0);
            break;
    }

    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.89f) << "peak above -1 dBFS";
    EXPECT_GT(peak, 0.05f) << "nearly silent";

    const size_t last = d.frames() - 1;
    if (sc.kind == SoundKind::Loop || sc.kind == SoundKind::Repeat) {
        // The repeat joins the last sample to the first: no silent padding on either side, and no
        // jump larger than the waveform makes anyway between neighbouring samples there.
        const size_t edge = size_t(d.rate / 50);
        EXPECT_GT(rmsOver(d, 0, edge), 0.003) << "silence at the start";
        EXPECT_GT(rmsOver(d, d.frames() - edge, edge), 0.003) << "silence before the end";
        for (int c = 0; c < d.channels; ++c)
            EXPECT_LE(std::abs(d.at(0, c) - d.at(last, c)), 1.5f * edgeStep(d, c) + 0.01f)
                << "channel " << c;
    } else {
        // One-shot sounds start and end at rest (within what MP3 coding adds), so neither end
        // clicks.
        for (int c = 0; c < d.channels; ++c) {
            EXPECT_LT(std::abs(d.at(0, c)), 0.05f);
            EXPECT_LT(std::abs(d.at(last, c)), 0.05f);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<SoundCase>& info) {
    std::string n = info.param.file + 6;  // past "sound/"
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundFileTest, ::testing::ValuesIn(kSounds), caseName);

}  // namespace
