// dsp.h -- sample buffers, oscillators, envelopes, filters and a seeded noise source for soundgen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved float samples in -1..1.
struct Audio {
    int channels = 1;
    std::vector<float> data;
    size_t frames() const { return data.size() / size_t(channels); }
};

// xorshift64*: fixed seeds keep every file identical from run to run.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint32_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return uint32_t((s_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    double uniform() { return next() / 4294967296.0; }
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    uint64_t s_;
};

inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Sine of a phase in cycles (any real), from a table: the voices need many of them per sample.
inline double tableSin(double cycles) {
    constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[size_t(i)] = std::sin(2.0 * kPi * i / kSize);
        return t;
    }();
    const double x = (cycles - std::floor(cycles)) * kSize;
    const int i = int(x);
    const double f = x - i;
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * f;
}

// Band-limited step correction; keeps saw and pulse edges from aliasing into hiss.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase accumulator; read the wave at `phase`, then advance.
struct Phasor {
    double phase = 0.0;
    double dt = 0.0;
    void set(double freq) { dt = std::min(std::abs(freq) / kRate, 0.49); }
    void advance() {
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
    }
    double sine() const { return std::sin(2.0 * kPi * phase); }
    double saw() const { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }
    double tri() const { return 4.0 * std::abs(phase - 0.5) - 1.0; }
    double pulse(double width) const {
        double v = phase < width ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        double p2 = phase - width;
        if (p2 < 0) p2 += 1.0;
        return v - polyBlep(p2, dt);
    }
};

// Zero-delay state-variable filter: low, band and high outputs from one step.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;
    double a1 = 0, a2 = 0, a3 = 0, k = 1;
    void tune(double cutoff, double q) {
        cutoff = std::clamp(cutoff, 20.0, kRate * 0.45);
        const double g = std::tan(kPi * cutoff / kRate);
        k = 1.0 / std::max(q, 0.3);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void step(double x) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
    void run(double x, double cutoff, double q) {
        if (cutoff != lastCut || q != lastQ) tune(cutoff, q), lastCut = cutoff, lastQ = q;
        step(x);
    }
    double lastCut = -1, lastQ = -1;
};

struct OnePole {
    double z = 0;
    double lowpass(double x, double cutoff) {
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        z += a * (x - z);
        return z;
    }
    double highpass(double x, double cutoff) { return x - lowpass(x, cutoff); }
};

// Attack-decay-sustain-release level at time t for a note held for `gate` seconds.
inline double adsr(double t, double gate, double a, double d, double s, double r) {
    auto held = [&](double u) {
        if (u < a) return u / a;
        u -= a;
        return s + (1.0 - s) * std::exp(-u / std::max(d, 1e-4));
    };
    if (t < gate) return held(t);
    return held(gate) * std::exp(-(t - gate) / std::max(r, 1e-4));
}

// Rises in `a` seconds, then decays exponentially with time constant `tau`.
inline double hit(double t, double a, double tau) {
    if (t < 0) return 0;
    if (t < a) return t / a;
    return std::exp(-(t - a) / tau);
}

// Exponential glide from f0 to f1 over `dur` seconds, then holds f1.
inline double glide(double t, double dur, double f0, double f1) {
    const double u = clamp01(t / dur);
    return f0 * std::pow(f1 / f0, u);
}

inline double peakOf(const Audio& a) {
    double p = 0;
    for (float v : a.data) p = std::max(p, double(std::abs(v)));
    return p;
}

inline double rmsOf(const Audio& a) {
    double s = 0;
    for (float v : a.data) s += double(v) * v;
    return a.data.empty() ? 0.0 : std::sqrt(s / a.data.size());
}

inline void scale(Audio& a, double g) {
    for (float& v : a.data) v = float(v * g);
}

}  // namespace snd
