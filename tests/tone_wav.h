// tone_wav.h -- a sound fixture for the tests: a 16-bit mono WAV of a sine tone.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

// Writes `seconds` of a tone at `amplitude` (of 32767) at 22,050 Hz; false when it cannot.
inline bool writeToneWav(const char* path, double seconds, int amplitude) {
    const int rate = 22050, n = (int)(rate * seconds);
    std::vector<int16_t> s(n);
    for (int i = 0; i < n; ++i) s[i] = (int16_t)(amplitude * std::sin(i * 0.05));
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(n * 2);
    std::fwrite(s.data(), 2, n, f);
    return std::fclose(f) == 0;
}
