// synth.cpp -- instrument voices, synthesised drums and the reverb used by the sequencer.
#include <array>

#include "music.h"

namespace snd {

namespace {

// Equal-power panning over -1 to 1: the squares of the two gains sum to 1, so loudness holds as a
// sound moves. At pan 0 both are about 0.707, and at -1 the left gets 1 and the right 0. Beyond
// that range one gain turns negative.
double panLeft(double pan) { return std::cos((pan + 1) * kPi / 4); }
double panRight(double pan) { return std::sin((pan + 1) * kPi / 4); }

}  // namespace

void renderNote(Mix& out, const Patch& p, double midi, size_t start, size_t gate, double vel,
                double pan) {
    const double freq = midiToHz(midi);
    const double gateSec = double(gate) / kRate;
    // An upper bound in samples: p.r = 0.2 leaves room for 1.41 s after the gate, though the loop
    // stops sooner once the envelope has faded.
    const size_t len = gate + size_t((p.r * 7 + 0.01) * kRate);
    // 1200 cents make an octave, so 12 cents give a ratio of about 1.007.
    const double detune = std::pow(2.0, p.detuneCents / 1200.0);
    const bool two = p.detuneCents != 0;
    Phasor o1, o2, mod;
    Svf f1, f2;
    const double gl = panLeft(pan) * vel * p.gain, gr = panRight(pan) * vel * p.gain;
    // Pitch and filter move at a control rate of one update per 16 samples (about 2.8 kHz).
    constexpr size_t kControl = 16;
    double f = freq, cut = p.cutoff;
    for (size_t n = 0; n < len; ++n) {
        const double t = double(n) / kRate;
        const double env = adsr(t, gateSec, p.a, p.d, p.s, p.r);
        // The gate test matters because a slow attack also starts with a tiny envelope, which must
        // not end the note.
        if (t > gateSec && env < 1e-3) break;
        // True at n = 0, so both filters are tuned before their first step.
        if (n % kControl == 0) {
            f = freq;
            if (p.vibDepth > 0) {
                // Vibrato fades in over a quarter second after vibDelay. Depth is in semitones:
                // 0.5 swings the pitch by a factor of up to about 1.029.
                const double depth = p.vibDepth * clamp01((t - p.vibDelay) / 0.25);
                f *= std::exp2(depth * tableSin(p.vibRate * t) / 12.0);
            }
            // The sweep starts at cutoff + envCut and settles towards cutoff. cutDecay must not be
            // zero, or the first sample computes 0/0.
            cut = p.cutoff + p.envCut * std::exp(-t / p.cutDecay);
            f1.tune(cut, p.q);
            f2.tune(cut, p.q);
        }
        double v1 = 0, v2 = 0;
        switch (p.wave) {
            case Wave::Saw:
                o1.set(f), v1 = o1.saw();
                if (two) o2.set(f * detune), v2 = o2.saw();
                break;
            case Wave::Square:
                o1.set(f), v1 = o1.pulse(p.pw);
                if (two) o2.set(f * detune), v2 = o2.pulse(p.pw);
                break;
            case Wave::Tri:
                o1.set(f), v1 = o1.tri();
                if (two) o2.set(f * detune), v2 = o2.tri();
                break;
            case Wave::Sine:
                o1.set(f), v1 = tableSin(o1.phase);
                if (two) o2.set(f * detune), v2 = tableSin(o2.phase);
                break;
            case Wave::Organ: {
                o1.set(f);
                const double ph = o1.phase;
                // The partials share one phase and so stay locked together. Their weights sum to
                // 2.05, which the 0.6 below limits to 1.23.
                v1 = tableSin(ph) + 0.5 * tableSin(2 * ph) + 0.3 * tableSin(3 * ph) +
                     0.15 * tableSin(4 * ph) + 0.1 * tableSin(6 * ph);
                v1 *= 0.6;
                if (two) {
                    o2.set(f * detune);
                    v2 = tableSin(o2.phase) + 0.5 * tableSin(2 * o2.phase);
                }
                break;
            }
            case Wave::Fm: {
                mod.set(f * p.fmRatio);
                const double index = p.fmIndex * std::exp(-t / p.fmDecay);
                o1.set(f);
                // Phase counts in cycles, so the index in radians is divided by 2 pi: an index of
                // 2 shifts it by at most 0.32 of a cycle. As the index decays, the tone loses its
                // overtones.
                v1 = tableSin(o1.phase + index * tableSin(mod.phase) / (2 * kPi));
                mod.advance();
                if (two) o2.set(f * detune), v2 = tableSin(o2.phase);
                break;
            }
        }
        o1.advance();
        if (two) o2.advance();
        double sl, sr;
        // Wide voices filter each oscillator separately, then cross-mix them: the left gets 0.64
        // of the first and 0.24 of the second, the right the reverse. Otherwise one filter serves
        // both sides.
        if (p.wide && two) {
            f1.step(v1);
            f2.step(v2);
            sl = (f1.lp * 0.8 + f2.lp * 0.3) * 0.8;
            sr = (f1.lp * 0.3 + f2.lp * 0.8) * 0.8;
        } else {
            f1.step(two ? (v1 + v2) * 0.6 : v1);
            sl = sr = f1.lp;
        }
        out.add(start + n, sl * env * gl, sr * env * gr);
    }
}

void renderDrum(Mix& out, char kind, size_t start, double vel, double pan) {
    // Seeding from position and kind makes a hit's noise repeat exactly on every render, while
    // different drums on the same sample get different seeds.
    Rng rng(uint64_t(start) * 31 + uint64_t(kind));
    Svf f, g;
    Phasor body, body2;
    const double gl = panLeft(pan) * vel, gr = panRight(pan) * vel;
    // Rendering stops at len seconds whatever the envelope is doing, so a longer decay below needs
    // a longer len here.
    double len = 0.3;
    switch (kind) {
        case 'k':
            len = 0.45;
            break;
        case 'c':
            len = 1.6;
            break;
        case 'o':
            len = 0.35;
            break;
        case 't':
        case 'u':
            len = 0.45;
            break;
        default:
            break;
    }
    const size_t n = size_t(len * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double noise = rng.bipolar();
        double v = 0;
        switch (kind) {
            case 'k':  // kick: a falling sine with a click
                // The pitch drops from 158 Hz towards 48 Hz and passes about 88 Hz after 35 ms.
                body.set(48 + 110 * std::exp(-t / 0.035));
                v = body.sine() * hit(t, 0.001, 0.16) * 1.2 + noise * hit(t, 0.0005, 0.003) * 0.4;
                break;
            case 's':  // snare: two tones and a bright noise burst
                body.set(185);
                body2.set(330);
                f.run(noise, 1500, 0.7);
                v = (body.sine() * 0.5 + body2.sine() * 0.3) * hit(t, 0.001, 0.05) +
                    f.hp * hit(t, 0.001, 0.11) * 0.9;
                break;
            case 'r':  // rim click
                f.run(noise, 2200, 3);
                body.set(820);
                v = f.bp * hit(t, 0.0005, 0.01) * 1.5 + body.sine() * hit(t, 0.0005, 0.015) * 0.5;
                break;
            case 'x':  // clap: three quick bursts and a tail
                f.run(noise, 1200, 1.5);
                v = f.bp *
                    (hit(t, 0.001, 0.006) + hit(t - 0.012, 0.001, 0.006) +
                     hit(t - 0.024, 0.001, 0.05)) *
                    1.6;
                break;
            case 'h':
                f.run(noise, 8000, 0.7);
                v = f.hp * hit(t, 0.0005, 0.022) * 0.55;
                break;
            case 'o':
                f.run(noise, 7000, 0.7);
                v = f.hp * hit(t, 0.001, 0.12) * 0.45;
                break;
            case 'c':  // crash
                f.run(noise, 4500, 0.7);
                // A second filter is needed because each one carries its own state from sample to
                // sample.
                g.run(noise, 9000, 2);
                v = (f.hp * 0.5 + g.bp * 0.4) * hit(t, 0.002, 0.45);
                break;
            case 't':
            case 'u': {  // toms
                const double base = kind == 't' ? 90 : 140;
                body.set(base * (1 + 0.5 * std::exp(-t / 0.04)));
                f.run(noise, 900, 0.8);
                v = body.sine() * hit(t, 0.001, 0.18) + f.lp * hit(t, 0.001, 0.02) * 0.3;
                break;
            }
            case 'm': {  // metal clank for the machine stage
                // Non-integer ratios keep the partials from fusing into one pitch. Higher ones die
                // faster: the last has a time constant of about 26 ms against 50 ms for the first.
                static const double ratios[] = {1.0, 1.34, 1.87, 2.71};
                for (int k = 0; k < 4; ++k)
                    v += std::sin(2 * kPi * 560 * ratios[k] * t) *
                         std::exp(-t / (0.05 / (1 + k * 0.3)));
                f.run(noise, 3000, 2);
                v = v * 0.3 + f.bp * hit(t, 0.0005, 0.01) * 0.6;
                break;
            }
            default:
                // An unknown kind leaves on the first sample, before anything is added to the mix.
                return;
        }
        body.advance();
        body2.advance();
        out.add(start + i, v * gl, v * gr);
    }
}

namespace {

// Freeverb-style network: parallel damped combs into series all-passes.
struct Comb {
    // Must be sized before run, which indexes it and takes a remainder by its size.
    std::vector<float> buf;
    size_t pos = 0;
    double store = 0;
    double run(double x, double fb, double damp) {
        const double y = buf[pos];
        // A one-pole low-pass inside the feedback loop, so high frequencies fade faster than low
        // ones. fb must stay below 1 for the echoes to die away.
        store = y * (1 - damp) + store * damp;
        buf[pos] = float(x + store * fb);
        pos = (pos + 1) % buf.size();
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    double run(double x) {
        const double b = buf[pos];
        buf[pos] = float(x + b * 0.5);
        pos = (pos + 1) % buf.size();
        // A single 1 comes out as -1 at once, then 1 after one buffer length, 0.5 after two, and
        // so on.
        return b - x;
    }
};

struct Reverb {
    std::array<Comb, 4> combs;
    std::array<Allpass, 2> passes;
    // spread lengthens every delay line, so two reverbs with different spreads echo at different
    // times and the sides sound less alike.
    explicit Reverb(int spread) {
        static const int combLen[] = {1116, 1188, 1277, 1356};
        static const int passLen[] = {556, 441};
        for (int i = 0; i < 4; ++i) combs[size_t(i)].buf.assign(size_t(combLen[i] + spread), 0.0f);
        for (int i = 0; i < 2; ++i) passes[size_t(i)].buf.assign(size_t(passLen[i] + spread), 0.0f);
    }
    double run(double x) {
        double y = 0;
        for (auto& c : combs) y += c.run(x, 0.82, 0.3);
        for (auto& a : passes) y = a.run(y);
        return y * 0.25;
    }
};

}  // namespace

// Adds only the wet signal, so the dry sound must reach out separately. out needs at least as many
// samples as send.
void addReverb(Mix& out, const Mix& send, double wet) {
    Reverb rl(0), rr(23);
    const size_t n = send.size();
    // A loop runs through once to fill the tails, so its start already hears its own end.
    const int passes = send.wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Only the last pass is written, since adding both would double the echoes. The reverbs
        // live outside the loop, so their tails carry over between passes.
        const bool keep = pass == passes - 1;
        for (size_t i = 0; i < n; ++i) {
            // Blending in some mono gives the left input 0.85 of its own side and 0.15 of the
            // other.
            const double m = (send.l[i] + send.r[i]) * 0.5;
            const double yl = rl.run(send.l[i] * 0.7 + m * 0.3);
            const double yr = rr.run(send.r[i] * 0.7 + m * 0.3);
            if (keep) {
                out.l[i] += float(yl * wet);
                out.r[i] += float(yr * wet);
            }
        }
    }
}

}  // namespace snd
