// recording.h -- counting what the headless backend recorded (draws of a picture, sound starts),
// and the hero's pictures it needs to set up the player.
#pragma once

#include <string>

#include "picture_fixture.h"
#include "platform/headless.h"

// Sound starts recorded so far, of one handle or (handle -1) of any.
inline int countPlays(int32_t sound = -1) {
    int n = 0, plays = 0;
    const HeadlessSound* s = headlessSounds(&n);
    for (int i = 0; i < n; ++i)
        plays += s[i].op == HSOUND_PLAY && (sound == -1 || s[i].sound == sound);
    return plays;
}

// The files of the sound starts recorded so far, each followed by ';'.
inline std::string playedFiles() {
    int n = 0;
    const HeadlessSound* s = headlessSounds(&n);
    std::string out;
    for (int i = 0; i < n; ++i)
        if (s[i].op == HSOUND_PLAY) out += std::string(s[i].path) + ";";
    return out;
}

// The file of the last sound start, or "" when none.
inline std::string lastPlayedFile() {
    int n = 0;
    const HeadlessSound* s = headlessSounds(&n);
    for (int i = n - 1; i >= 0; --i)
        if (s[i].op == HSOUND_PLAY) return s[i].path;
    return "";
}

// Draws recorded so far of any of the given pictures.
inline int countDrawsOf(std::initializer_list<int32_t> images) {
    int n = 0, count = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    for (int i = 0; i < n; ++i)
        for (int32_t image : images) count += d[i].image == image;
    return count;
}

inline int countDraws() {
    int n = 0;
    headlessDraws(&n);
    return n;
}

// The hero's pictures at their real sizes, for tests that set up the player on the headless
// backend.
inline void defineHeroPictures() {
    definePictures({PIC_STAND_MAN, PIC_JAMP_MAN, PIC_DAMAGE_MAN, PIC_KORRIN});
}
