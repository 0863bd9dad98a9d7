// effects.cpp -- synthesis recipes for every sound effect (weapons, hits, enemies, bosses, menus).
#include "effects.h"

namespace snd {
namespace {

// Synthesizes the game's sound effects as mono audio, one sample at a time, and lists them in a
// table with mastering levels. A typical recipe sets up local oscillators, filters and a
// fixed-seed noise source, then hands mono() a lambda that computes the sample for time t. The
// lambdas carry state from sample to sample: an oscillator gets its frequency, is read, and is
// then advanced, in that order. State that changes is local to a call, so recipes can render on
// two threads at once and repeated renders do not affect one another. Levels inside a recipe
// matter for balance and saturation, since mastering rescales the finished peak.
template <class F>
Audio mono(double seconds, F&& f) {
    Audio a;
    a.channels = 1;
    // Rounded rather than truncated: a product such as 0.15 * kRate can land a hair below a whole
    // number, and truncation would then lose a sample.
    const size_t n = size_t(std::lround(seconds * kRate));
    a.data.resize(n);
    // Calls f exactly once per sample in rising time order, which the stateful lambdas rely on.
    // Time comes from the index instead of a running sum, so rounding errors do not pile up.
    for (size_t i = 0; i < n; ++i) a.data[i] = float(f(double(i) / kRate));
    return a;
}

// Soft saturation: adds grit to impacts without hard clipping.
double drive(double x, double amount) { return std::tanh(x * amount) / std::tanh(amount); }

// A short decaying cluster of inharmonic partials: the ring of struck metal.
double metal(double t, double base, double tau) {
    // The upper ratios are not whole multiples of the base, so the partials do not fuse into one
    // musical pitch.
    static const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.31};
    double v = 0;
    // Higher partials start weaker and die sooner: k = 4 begins at 1/5 of the level and decays
    // with tau / 2.6. For t >= 0 the sum stays below 1 + 1/2 + 1/3 + 1/4 + 1/5, about 2.28. A
    // negative t would make the exponentials grow, so callers must pass t from zero up.
    for (int k = 0; k < 5; ++k)
        v += std::sin(2 * kPi * base * ratios[k] * t) * std::exp(-t / (tau / (1 + 0.4 * k))) /
             (1 + k);
    return v;
}

Audio jump() {
    Phasor o;
    Svf f;
    return mono(0.24, [&](double t) {
        o.set(glide(t, 0.16, 280, 920));
        double v = o.pulse(0.25) * 0.6 + o.tri() * 0.4;
        // Advanced after both waveforms have been read, so pulse and triangle share one phase and
        // blend as a single voice.
        o.advance();
        f.run(v, 5000, 0.7);
        return f.lp * hit(t, 0.004, 0.07);
    });
}

// A weapon landing: a bright crack over a short thump, denser than the throw's swish.
Audio hit0() {
    Rng r(11);
    Svf bp, hp;
    Phasor body;
    return mono(0.2, [&](double t) {
        // One noise draw feeds both filters, so the crack and the hiss are two bands of the same
        // burst.
        const double n = r.bipolar();
        bp.run(n, glide(t, 0.05, 5200, 1600), 1.0);
        hp.run(n, 6500, 0.7);
        body.set(glide(t, 0.06, 260, 80));
        double v = bp.bp * 2.2 * hit(t, 0.0005, 0.04) + hp.hp * 0.9 * hit(t, 0.0003, 0.012) +
                   body.sine() * hit(t, 0.002, 0.07) * 0.9;
        body.advance();
        // The layers can add up to well over 1. drive() maps 1 to 1 and levels off at 1 /
        // tanh(3.2), about 1.003, so the excess becomes density instead of height.
        return drive(v, 3.2);
    });
}

// Shared body of the blasts. tau stretches the layers together: with tau = 0.14 the main noise
// gets 0.14, the low rumble 0.252 and the boom 0.112. len sets the duration and also the time of
// the noise filter's sweep, which takes 60% of it.
Audio explosion(uint64_t seed, double len, double boomHz, double tau, double crackle) {
    Rng r(seed);
    Svf lp, lp2;
    OnePole dc;
    Phasor boom;
    double crack = 0;
    return mono(len, [&](double t) {
        const double n = r.bipolar();
        lp.run(n, glide(t, len * 0.6, 5000, 180), 0.8);
        lp2.run(n, 260, 0.7);
        boom.set(glide(t, 0.25, boomHz, boomHz * 0.4));
        // crackle is a chance per sample, not per second, so the density of pops follows the
        // sample rate. The second draw happens just when a pop fires, so changing crackle also
        // shifts the noise sequence that follows for the same seed.
        if (r.uniform() < crackle * std::exp(-t / (tau * 1.5))) crack = r.bipolar();
        // A pop halves in about 10 samples. A new one replaces the old value instead of adding to
        // it, so a quick run of pops cannot build up.
        crack *= 0.93;
        double v = lp.lp * 1.4 * hit(t, 0.002, tau) + lp2.lp * 2.2 * hit(t, 0.01, tau * 1.8) +
                   boom.sine() * hit(t, 0.003, tau * 0.8) * 0.9 + crack * 0.5;
        boom.advance();
        // The high-pass comes before the saturation because a slow offset would push the signal to
        // one side of the tanh curve and distort the two halves unequally.
        return drive(dc.highpass(v, 25), 1.6);
    });
}

// The recipe table holds pointers to functions without arguments, so each set of blast parameters
// needs its own wrapper.
Audio explosion14() { return explosion(14, 0.75, 110, 0.14, 0.02); }
Audio bombExplosion() { return explosion(2, 1.2, 85, 0.26, 0.03); }

Audio explosion21() {
    // A boss goes down in three blasts over two seconds.
    Audio a = explosion(21, 2.6, 70, 0.5, 0.04);
    const Audio b = explosion(22, 1.4, 90, 0.25, 0.03);
    const Audio c = explosion(23, 1.2, 120, 0.2, 0.03);
    auto mix = [&](const Audio& s, double at, double g) {
        // Adds a later blast in place, starting at sample at * kRate. The loop bound cuts off
        // whatever would run past the end of the first blast, which fixes the total length. With
        // the present values nothing is cut: b ends at 0.45 + 1.4 = 1.85 s and c at 0.95 + 1.2 =
        // 2.15 s, inside 2.6 s.
        const size_t off = size_t(at * kRate);
        for (size_t i = 0; i < s.data.size() && off + i < a.data.size(); ++i)
            a.data[off + i] += float(s.data[i] * g);
    };
    mix(b, 0.45, 0.8);
    mix(c, 0.95, 0.7);
    // The sum is not saturated again, so overlaps may exceed 1 here; mastering scales the result
    // by its measured peak.
    return a;
}

Audio hitMap() {
    Rng r(20);
    Svf hp;
    Phasor thunk;
    return mono(0.25, [&](double t) {
        hp.run(r.bipolar(), 4000, 0.7);
        thunk.set(glide(t, 0.03, 420, 260));
        // The layers peel away in turn: the noise tick is given 8 ms, the thunk 30 ms and the ring
        // 100 ms, which leaves the metal as the tail.
        const double v = metal(t, 1180, 0.1) * 0.8 + hp.hp * hit(t, 0.0005, 0.008) * 1.2 +
                         thunk.sine() * hit(t, 0.001, 0.03) * 0.6;
        thunk.advance();
        return drive(v, 2.0);
    });
}

Audio throwSwish() {
    Rng r(4);
    Svf bp;
    return mono(0.17, [&](double t) {
        bp.run(r.bipolar(), glide(t, 0.15, 700, 3400), 1.5);
        // A half sine across the whole 0.17 s: silent at both ends and loudest at 0.085 s. Its
        // 0.17 must match the length passed to mono().
        const double env = std::sin(kPi * clamp01(t / 0.17));
        return drive(bp.bp * env * 2.0, 1.5);
    });
}

Audio damage() {
    Rng r(5);
    Phasor a, b, thud;
    Svf lp;
    return mono(0.42, [&](double t) {
        // A 32 Hz wobble of 4% either way, fast enough to sound rough rather than sung: around 520
        // Hz it swings between about 499 and 541.
        const double f = glide(t, 0.35, 520, 120) * (1 + 0.04 * std::sin(2 * kPi * 32 * t));
        a.set(f);
        b.set(f * 1.5);
        thud.set(glide(t, 0.08, 180, 60));
        double v = a.pulse(0.3) * 0.5 + b.saw() * 0.3 + r.bipolar() * 0.15;
        a.advance();
        b.advance();
        lp.run(v, 3000, 0.9);
        double s = lp.lp * hit(t, 0.003, 0.16) + thud.sine() * hit(t, 0.002, 0.05);
        thud.advance();
        return drive(s, 2.5);
    });
}

Audio pickup() {
    static const double notes[] = {83, 88, 95};  // B5, E6, B6
    Phasor o;
    return mono(0.4, [&](double t) {
        // Steps to the next note every 55 ms and holds the last one. At t = 0.08 k is 1 and local
        // is 0.025; at t = 0.3 the quotient 5 is capped to 2, which keeps the index inside notes,
        // and local is 0.19.
        const int k = std::min(2, int(t / 0.055));
        const double local = t - k * 0.055;
        o.set(midiToHz(notes[k]));
        double v =
            (o.pulse(0.5) * 0.35 + o.sine() * 0.65) * hit(local, 0.002, k == 2 ? 0.12 : 0.05);
        o.advance();
        return v;
    });
}

Audio ironCharge() {
    Rng r(8);
    Phasor a, b;
    Svf bp;
    return mono(0.55, [&](double t) {
        const double f = glide(t, 0.45, 160, 1300);
        a.set(f);
        // Slightly sharp of a, by an amount that grows with pitch: 164.6 against 160 Hz, then 1316
        // against 1300, so the beating speeds up as the charge rises.
        b.set(f * 1.01 + 3);
        bp.run(r.bipolar(), f * 2, 3);
        // The rate is multiplied by t instead of being accumulated, so while the glide climbs, the
        // tremolo heard runs faster than the glide's own value. The gain moves between 0.2 and 1.
        const double trem = 0.6 + 0.4 * std::sin(2 * kPi * glide(t, 0.45, 8, 40) * t);
        double v = (a.saw() * 0.35 + b.sine() * 0.5 + bp.bp * 0.8) * trem;
        a.advance();
        b.advance();
        // Rises in a straight line until 0.35 s, holds, then falls from 0.47 s. The remaining 0.08
        // s is four time constants, which brings the level to about 2% at the end.
        const double env = clamp01(t / 0.35) * (t > 0.47 ? std::exp(-(t - 0.47) / 0.02) : 1.0);
        return drive(v * env, 2.0);
    });
}

Audio ironBeam() {
    Rng r(9);
    Phasor a, b, c, whine;
    Svf lp;
    return mono(0.8, [&](double t) {
        // One wobble multiplies all three beam voices, so their intervals hold while the pitch
        // shakes. The voices sit slightly off 1 : 1.5 : 2 (165.5 for 165, 221 for 220), which
        // makes them beat slowly.
        const double wob = 1 + 0.03 * std::sin(2 * kPi * 22 * t);
        a.set(110 * wob);
        b.set(165.5 * wob);
        c.set(221 * wob);
        whine.set(glide(t, 0.6, 2600, 900));
        double v = a.saw() * 0.4 + b.pulse(0.4) * 0.3 + c.saw() * 0.25 + r.bipolar() * 0.2;
        lp.run(v, glide(t, 0.5, 6000, 800), 1.5);
        double s = lp.lp * hit(t, 0.004, 0.3) + whine.sine() * hit(t, 0.002, 0.15) * 0.35;
        a.advance();
        b.advance();
        c.advance();
        whine.advance();
        return drive(s, 1.8);
    });
}

Audio reflectBullet() {
    Phasor car, mod;
    return mono(0.32, [&](double t) {
        const double f = glide(t, 0.03, 1700, 2300);
        mod.set(f * 1.41);
        // Frequency modulation whose depth fades with a 50 ms time constant: the attack clangs and
        // the tail settles to a nearly pure sine. A depth of 0.6 keeps the frequency positive, for
        // example 680 to 2720 Hz around 1700.
        car.set(f * (1 + 0.6 * mod.sine() * std::exp(-t / 0.05)));
        double v = car.sine() * hit(t, 0.001, 0.08) + metal(t, 3100, 0.04) * 0.3;
        car.advance();
        mod.advance();
        return v;
    });
}

Audio barrierOn() {
    static const double notes[] = {72, 76, 79, 84, 88};
    Rng r(11);
    Svf bp;
    Phasor o[5], d[5];
    return mono(0.7, [&](double t) {
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            const double start = k * 0.045;
            // A voice that has not started is not advanced either, so it enters from its initial
            // phase. The last of the five enters at 4 * 0.045 = 0.18 s.
            if (t < start) continue;
            o[k].set(midiToHz(notes[k]));
            d[k].set(midiToHz(notes[k]) * 1.006);
            v += (o[k].sine() + d[k].tri() * 0.5) * hit(t - start, 0.01, 0.25) * 0.3;
            o[k].advance();
            d[k].advance();
        }
        bp.run(r.bipolar(), glide(t, 0.4, 800, 6000), 2);
        return v + bp.bp * 0.25 * hit(t, 0.2, 0.1);
    });
}

Audio barrierOff() {
    Rng r(12);
    Svf hp;
    Phasor fall;
    double shard = 0;
    return mono(0.6, [&](double t) {
        hp.run(r.bipolar(), 3500, 0.8);
        // A random trigger that becomes rarer with time. It resets the gain to 1 instead of
        // adding, and the gain halves in about 230 samples, so the 3700 Hz ring flickers. That
        // ring keeps its own decay from t = 0, so late shards are quieter.
        if (r.uniform() < 0.004 * std::exp(-t / 0.15)) shard = 1.0;
        shard *= 0.997;
        fall.set(glide(t, 0.5, 1400, 200));
        double v = hp.hp * hit(t, 0.001, 0.05) * 0.9 + metal(t, 2200, 0.12) * 0.4 +
                   metal(t, 3700, 0.07) * 0.3 * shard + fall.tri() * hit(t, 0.005, 0.2) * 0.35;
        fall.advance();
        return v;
    });
}

Audio thunder() {
    Rng r(13);
    Svf crack, rumble, slowMod;
    OnePole brown, dc;
    return mono(2.9, [&](double t) {
        const double n = r.bipolar();
        crack.run(n, 2500, 0.6);
        const double b = brown.lowpass(n, 90) * 6.0;
        rumble.run(b, glide(t, 2.0, 400, 120), 0.8);
        // Takes a fresh draw instead of n, so the swell does not follow the noise it shapes.
        slowMod.run(r.bipolar(), 6, 0.7);  // slow random swell of the rumble
        const double swell = 0.7 + 6.0 * slowMod.lp;
        double v =
            crack.lp * 1.6 * hit(t, 0.002, 0.08) + rumble.lp * 3.5 * swell * hit(t, 0.15, 0.9);
        // The rumble is still sounding near the end because its decay is long. From 2.6 s this
        // brings it down to about 2% by 2.9 s, so the cut is not heard.
        v *= (t > 2.6 ? std::exp(-(t - 2.6) / 0.08) : 1.0);
        return drive(dc.highpass(v, 20), 1.5);
    });
}

Audio wheelShot() {
    Rng r(14);
    Phasor a, ring;
    Svf lp;
    return mono(0.45, [&](double t) {
        a.set(glide(t, 0.35, 1500, 260));
        ring.set(47);
        double v =
            a.pulse(0.5) * (0.5 + 0.5 * ring.sine()) + r.bipolar() * 0.25 * hit(t, 0.001, 0.03);
        a.advance();
        ring.advance();
        lp.run(v, 4500, 0.8);
        return lp.lp * hit(t, 0.002, 0.16);
    });
}

Audio gammaShot() {
    Phasor a;
    return mono(0.16, [&](double t) {
        a.set(glide(t, 0.12, 1900, 480));
        double v = a.pulse(0.5) * 0.5 + a.sine() * 0.5;
        a.advance();
        return v * hit(t, 0.001, 0.045);
    });
}

Audio ironMove() {
    // Two heavy footfalls of a machine with a servo whine between them.
    Rng r(16);
    Svf thudLp, servoLp, rattle;
    Phasor servo, boom;
    return mono(1.3, [&](double t) {
        const double n = r.bipolar();
        // Clock of the second footfall, negative until 0.55 s.
        const double t2 = t - 0.55;
        // The second step restarts the pitch drop, but the same oscillator runs on, so its phase
        // does not jump.
        boom.set(t2 < 0 ? glide(t, 0.1, 110, 45) : glide(t2, 0.1, 95, 40));
        const double thudEnv = hit(t, 0.002, 0.14) + hit(t2, 0.002, 0.18);
        thudLp.run(n, 500, 0.7);
        servo.set(glide(t, 1.0, 85, 150) * (1 + 0.01 * std::sin(2 * kPi * 9 * t)));
        servoLp.run(servo.saw(), 900, 1.5);
        rattle.run(n, 2600, 4);
        // Window for the servo and rattle: silent until 0.05 s, fullest at 0.6 s between the
        // steps, and silent again from 1.15 s.
        const double mid = std::sin(kPi * clamp01((t - 0.05) / 1.1));
        // The clang belongs to the second step. Until then its gain is 0 and its time is clamped
        // to 0, because metal() grows exponentially for negative times.
        double v =
            boom.sine() * thudEnv * 0.9 + thudLp.lp * thudEnv * 0.6 + servoLp.lp * 0.35 * mid +
            metal(std::max(t2, 0.0), 420, 0.12) * (t2 > 0 ? 0.35 : 0) + rattle.bp * 0.2 * mid;
        boom.advance();
        servo.advance();
        return drive(v, 1.5);
    });
}

Audio wheelCry() {
    Rng r(17);
    Phasor a, b, mod;
    Svf bp;
    return mono(1.15, [&](double t) {
        // Both halves meet at 950 Hz, so the cry turns from rising to falling without a jump in
        // pitch. Change the two values together.
        const double contour = t < 0.4 ? glide(t, 0.4, 380, 950) : glide(t - 0.4, 0.7, 950, 420);
        const double f = contour * (1 + 0.03 * std::sin(2 * kPi * 7 * t));
        mod.set(f * 2.01);
        a.set(f * (1 + 0.3 * mod.sine()));
        b.set(f * 1.498);
        double v = a.pulse(0.35) * 0.6 + b.saw() * 0.3 + r.bipolar() * 0.12;
        a.advance();
        b.advance();
        mod.advance();
        // The filter follows the voice at 2.5 times its pitch (2375 Hz at the 950 Hz top), so the
        // tone colour moves with the cry.
        bp.run(v, f * 2.5, 1.2);
        const double env = clamp01(t / 0.05) * (t > 0.9 ? std::exp(-(t - 0.9) / 0.08) : 1.0);
        return drive((bp.bp * 1.2 + v * 0.3) * env, 1.8);
    });
}

Audio wheelEnd() {
    // Rendered beforehand and read back one sample per call. Its length must be no shorter than
    // the 2.3 s passed to mono(), or boom.data[i++] would read past the end.
    const Audio boom = explosion(18, 2.3, 60, 0.45, 0.05);
    Phasor a, b;
    size_t i = 0;
    return mono(2.3, [&](double t) {
        const double f = glide(t, 1.6, 900, 55);
        a.set(f * (1 + 0.05 * std::sin(2 * kPi * 11 * t)));
        b.set(f * 1.26);
        const double wail =
            (a.pulse(0.3) * 0.5 + b.saw() * 0.3) * clamp01(t / 0.03) * std::exp(-t / 0.9);
        a.advance();
        b.advance();
        // The blast is held back to 0.3 for the first quarter second so that the wail is heard
        // first, then raised to 0.9.
        return wail * 0.6 + boom.data[i++] * (t > 0.25 ? 0.9 : 0.3);
    });
}

Audio ironCry() {
    Rng r(19);
    Phasor a, b, growl;
    Svf f1, f2;
    return mono(2.3, [&](double t) {
        const double f = glide(t, 2.0, 92, 38);
        growl.set(28);
        const double am = 0.65 + 0.35 * growl.sine();
        growl.advance();
        a.set(f);
        // A fifth above a, 0.4% sharp. At 92 Hz the third harmonic of a is 276 Hz and the second
        // of b about 277.1, so they beat roughly once a second.
        b.set(f * 1.5 * 1.004);
        double v = (a.saw() + b.saw() * 0.7 + r.bipolar() * 0.3) * am;
        a.advance();
        b.advance();
        f1.run(v, glide(t, 2.0, 700, 350), 4);  // vowel-like formants sliding from "aa" to "oo"
        f2.run(v, glide(t, 2.0, 1200, 600), 5);
        const double env = clamp01(t / 0.08) * (t > 1.6 ? std::exp(-(t - 1.6) / 0.22) : 1.0);
        return drive((f1.bp * 1.5 + f2.bp + v * 0.15) * env, 2.0);
    });
}

// One restart period of the hum: the game plays it every 9 frames while a Gamma is in view.
// Restarted every 9 frames while a Gamma moves: a soft hum that swells and dies within each play,
// so that back-to-back restarts never click.
Audio gammaMove() {
    Phasor a, b;
    Svf lp;
    const double len = 9.0 / 60.0;
    return mono(len, [&](double t) {
        a.set(120);
        b.set(180);
        double v = a.sine() * 0.75 + b.sine() * 0.25;
        a.advance();
        b.advance();
        lp.run(v, 500, 0.7);
        // Mastering adds no edge fades to this sound because the table marks it seamless, so the
        // window has to reach zero by itself. Squaring the half sine also flattens its slope at
        // both ends.
        const double swell = std::sin(kPi * clamp01(t / len));
        return lp.lp * swell * swell;
    });
}

Audio disappearBlock() {
    static const double notes[] = {91, 88, 84, 79, 76, 72};
    Rng r(21);
    Svf lp;
    Phasor o;
    return mono(0.65, [&](double t) {
        // A new, lower note every 50 ms, with the index capped so that the last one rings out from
        // 0.25 s. At t = 0.12, k is 2 and the note's own time is 0.02.
        const int k = std::min(5, int(t / 0.05));
        o.set(midiToHz(notes[k]));
        double v = (o.tri() * 0.6 + o.sine() * 0.4) * hit(t - k * 0.05, 0.002, 0.06) * 0.8;
        o.advance();
        lp.run(r.bipolar(), glide(t, 0.5, 3000, 400), 0.7);
        return v + lp.lp * hit(t, 0.02, 0.18) * 0.6;
    });
}

Audio sword() {
    Rng r(22);
    Svf bp;
    return mono(0.3, [&](double t) {
        const double u = clamp01(t / 0.2);
        // The sweep turns before it ends: it peaks at 4200 Hz when u = 0.625 (0.125 s) and falls
        // back to about 2716 Hz at u = 1.
        bp.run(r.bipolar(), 600 + 3600 * std::sin(kPi * u * 0.8), 4);
        // Relies on u being clamped to 0..1: beyond that the sine turns negative, and a negative
        // base with the power 1.5 gives NaN. After 0.2 s the swish is over and the faint metal
        // ring is left.
        const double env = std::pow(std::sin(kPi * u), 1.5);
        return bp.bp * env * 2.2 + metal(t, 2900, 0.08) * 0.12;
    });
}

Audio bombFuse() {
    Rng r(23);
    Svf hp, flutter;
    double pop = 0;
    return mono(1.6, [&](double t) {
        hp.run(r.bipolar(), 5000, 0.7);
        flutter.run(r.bipolar(), 18, 0.7);
        if (r.uniform() < 0.0012) pop = r.bipolar();
        pop *= 0.9;
        const double env = clamp01(t / 0.03) * (t > 1.45 ? std::exp(-(t - 1.45) / 0.04) : 1.0);
        // Taking the absolute value means the flutter can only raise the hiss above its base of
        // 0.5. The pops are added outside that gain, so they stand out even when the hiss is low.
        return (hp.hp * (0.5 + 3.0 * std::abs(flutter.lp)) * 0.7 + pop) * env;
    });
}

Audio reflectorField() {
    static const double partials[] = {1760, 2217, 2637, 3520, 4435};
    Rng r(24);
    Svf bp;
    return mono(0.7, [&](double t) {
        double v = 0;
        // Phases are computed straight from t, without oscillators. Because the vibrato scales the
        // whole phase, it widens with time: the 1760 Hz partial strays by up to 3.5 cycles at 0.5
        // s.
        for (int k = 0; k < 5; ++k)
            v += std::sin(2 * kPi * partials[k] * t *
                          (1 + 0.004 * std::sin(2 * kPi * (5 + k) * t))) /
                 (1 + 0.5 * k);
        v *= hit(t, 0.02, 0.22) * (0.7 + 0.3 * std::sin(2 * kPi * 14 * t));
        bp.run(r.bipolar(), glide(t, 0.25, 1500, 7000), 3);
        return v * 0.4 + bp.bp * hit(t, 0.05, 0.08) * 0.6;
    });
}

// Exactly half a second that joins onto itself: the game starts a fresh copy every
// 30 frames while the button is held. Rising tones glide one octave per period and
// hand over to the next octave up (an endless rise); every tone ends a period on a
// whole number of cycles, so copies played back to back join without a click.
Audio chargeLoop() {
    const double period = 0.5;
    const double f0 =
        144 * std::log(2.0) / period;  // ~199.6 Hz: each layer's cycles per period are whole
    return mono(period, [&](double t) {
        const double u = t / period;
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            const double octave = k + u;  // 0..5 octaves above f0
            // The integral of a frequency that doubles once per period, counted from the layer's
            // start. It simplifies to 144 * (2^(k+u) - 2^k), so at u = 1 the layers complete 144,
            // 288, 576, 1152 and 2304 cycles. Multiplying the momentary frequency by t would give
            // the wrong pitch and break the join.
            const double cycles =
                f0 * period / std::log(2.0) * (std::pow(2.0, octave) - std::pow(2.0, k));
            // The weight depends on the octave alone, so layer k ends a period at the pitch and
            // loudness where layer k + 1 starts it. It is zero at octaves 0 and 5, where tones
            // enter and leave.
            const double w = std::sin(kPi * octave / 5.0);
            v += std::sin(2 * kPi * cycles) * w * w;
        }
        // Both parts also fit the period: 100 Hz makes 50 cycles in half a second and the 4 Hz
        // swell makes 2. A new rate here must be a multiple of 2 Hz.
        const double hum = std::sin(2 * kPi * 100 * t) * (0.6 + 0.4 * std::cos(2 * kPi * 4 * t));
        return v * 0.3 + hum * 0.35;
    });
}

Audio chargeOk() {
    Phasor c1, m1, c2, m2;
    Rng r(27);
    Svf hp;
    return mono(0.65, [&](double t) {
        m1.set(1568 * 3.5);
        c1.set(1568 * (1 + 0.3 * m1.sine() * std::exp(-t / 0.05)));
        m2.set(2093 * 2.0);
        c2.set(2093 * (1 + 0.2 * m2.sine() * std::exp(-t / 0.08)));
        // The second chime stays silent until 60 ms, though its oscillators run from the start. It
        // therefore enters at an arbitrary phase, and the short attack covers that.
        const double second = t > 0.06 ? hit(t - 0.06, 0.002, 0.2) : 0.0;
        double v = c1.sine() * hit(t, 0.002, 0.12) * 0.6 + c2.sine() * second * 0.6;
        c1.advance();
        m1.advance();
        c2.advance();
        m2.advance();
        hp.run(r.bipolar(), 8000, 0.7);
        return v + hp.hp * hit(t, 0.01, 0.1) * 0.2;
    });
}

Audio cursor() {
    Phasor o;
    return mono(0.07, [&](double t) {
        o.set(1320);
        double v = o.pulse(0.5) * 0.4 + o.sine() * 0.6;
        o.advance();
        return v * hit(t, 0.001, 0.018);
    });
}

Audio ok() {
    Phasor o;
    return mono(0.32, [&](double t) {
        const bool second = t >= 0.07;
        // A step up of about a fifth on the same oscillator: the phase carries over while the
        // envelope restarts for the second note.
        o.set(second ? 1318.5 : 880);
        double v = o.pulse(0.25) * 0.4 + o.tri() * 0.6;
        o.advance();
        return v * (second ? hit(t - 0.07, 0.002, 0.09) : hit(t, 0.002, 0.05));
    });
}

// The next-stage banner lands: a heavy drum hit with a short metal ring.
Audio bannerThump() {
    Rng r(28);
    Phasor body;
    Svf bp;
    return mono(0.55, [&](double t) {
        body.set(glide(t, 0.12, 150, 48));
        bp.run(r.bipolar(), 1800, 0.9);
        double v = body.sine() * hit(t, 0.002, 0.16) + bp.bp * hit(t, 0.001, 0.03) * 1.2 +
                   metal(t, 520, 0.15) * 0.25;
        body.advance();
        return drive(v, 1.7);
    });
}

}  // namespace

// The table is built on the first call and the same vector is returned afterwards. Callers keep
// pointers to its entries, so it must not be copied into a temporary or resized. The file name
// matters beyond naming: an .mp3 ending, or a length above half a second, leads to Ogg storage.
// Set the seamless flag just for recipes whose own ends join, as mastering then leaves their edges
// untouched.
const std::vector<EffectRecipe>& effectRecipes() {
    static const std::vector<EffectRecipe> recipes = {
        {"Jump.mp3", -3, false, jump},
        {"Hit0.wav", -1.5, false, hit0},
        {"Explosion14.wav", -1.5, false, explosion14},
        {"Hit_map20.wav", -3, false, hitMap},
        {"Tovak_Throw.wav", -5, false, throwSwish},
        {"Damage.wav", -1.5, false, damage},
        {"Explosion21.wav", -1.5, false, explosion21},
        {"Item_PickUp02.wav", -4, false, pickup},
        {"Iron_Effect_SE.mp3", -2, false, ironCharge},
        {"Iron_beam04.wav", -2, false, ironBeam},
        {"REflect_Bullet.mp3", -3, false, reflectBullet},
        {"Barrier_On.mp3", -5, false, barrierOn},
        {"Barrier_Off.mp3", -3, false, barrierOff},
        {"Thunder.wav", -1.5, false, thunder},
        {"Wheel_Shot.mp3", -5, false, wheelShot},
        {"gamma_shot.wav", -8, false, gammaShot},
        {"Iron_Move.mp3", -3, false, ironMove},
        {"Wheel_Cry.mp3", -4, false, wheelCry},
        {"Wheel_End.mp3", -2, false, wheelEnd},
        {"Iron_Cry.wav", -2, false, ironCry},
        {"Gamma_Move.wav", -18, true, gammaMove},
        {"Disappear_Block.wav", -6, false, disappearBlock},
        {"Sword.wav", -4, false, sword},
        {"bomb_fire02.wav", -7, false, bombFuse},
        {"magic-reflection1.mp3", -5, false, reflectorField},
        {"magic-charge01.wav", -11, true, chargeLoop},
        {"Charge_OK.wav", -5, false, chargeOk},
        {"bomb_explosion02.wav", -1.5, false, bombExplosion},
        {"Cursor.wav", -9, false, cursor},
        {"OK.wav", -7, false, ok},
        {"hit02.mp3", -4, false, bannerThump},
    };
    return recipes;
}

}  // namespace snd
