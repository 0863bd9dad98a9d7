// sequencer.cpp -- turns a song's text parts into notes on a timeline and mixes them to stereo.
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "music.h"

namespace snd {

namespace {

// A bar line may touch a token, as in "-|A5", so it becomes a space before the split on
// whitespace. Blank text gives an empty list.
std::vector<std::string> tokens(const std::string& text) {
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), '|', ' ');  // bar lines are only for the reader
    std::vector<std::string> out;
    std::istringstream in(spaced);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Reads one letter and at most one accidental at i, then leaves i just past them so the caller can
// go on with the octave or chord quality. The result is not wrapped: "Cb" gives -1 and "B#" gives
// 12.
int pitchClass(const std::string& s, size_t& i) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char c = char(std::toupper(static_cast<unsigned char>(s.at(i))));
    if (c < 'A' || c > 'G') throw std::runtime_error("bad note: " + s);
    int pc = base[c - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#')
        pc += 1, ++i;
    else if (i < s.size() && s[i] == 'b')
        pc -= 1, ++i;
    return pc;
}

// "F#5" -> 78; a trailing '!' accents, '~' softens.
double noteMidi(const std::string& s, double& vel) {
    size_t i = 0;
    const int pc = pitchClass(s, i);
    size_t used = 0;
    // stoi reports how many characters it used, so for "C6!" i ends up on the '!'. A note with no
    // octave throws here.
    const int octave = std::stoi(s.substr(i), &used);
    i += used;
    vel = 0.8;
    if (i < s.size() && s[i] == '!') vel = 1.0;
    if (i < s.size() && s[i] == '~') vel = 0.55;
    // This needs the unwrapped pitch class: "Cb5" is 72 - 1 = 71, just below C5, where a wrapped
    // 11 would land an octave too high.
    return 12.0 * (octave + 1) + pc;
}

struct Chord {
    int root = 0;            // pitch class
    std::vector<int> tones;  // semitones above the root, ascending
};

Chord parseChord(const std::string& s) {
    size_t i = 0;
    Chord c;
    // Chord roots are wrapped into 0..11, so "Cb" goes from -1 to 11 and "B#" from 12 to 0.
    c.root = (pitchClass(s, i) + 12) % 12;
    const std::string q = s.substr(i);
    if (q == "")
        c.tones = {0, 4, 7};
    else if (q == "m")
        c.tones = {0, 3, 7};
    else if (q == "7")
        c.tones = {0, 4, 7, 10};
    else if (q == "m7")
        c.tones = {0, 3, 7, 10};
    else if (q == "maj7")
        c.tones = {0, 4, 7, 11};
    else if (q == "sus4")
        c.tones = {0, 5, 7};
    else if (q == "sus2")
        c.tones = {0, 2, 7};
    else if (q == "dim")
        c.tones = {0, 3, 6};
    else if (q == "aug")
        c.tones = {0, 4, 8};
    else if (q == "5")
        c.tones = {0, 7};
    else if (q == "add9")
        c.tones = {0, 4, 7, 14};
    else
        throw std::runtime_error("bad chord: " + s);
    return c;
}

// An event covers `step` up to but not including `step + steps`; ties in sequence() depend on that
// end.
struct Event {
    double midi;
    size_t step, steps;  // in sixteenths
    double vel;
    char drum;  // 0 for pitched notes
};

// Splits a part's text into note events; the text repeats until `total` steps are filled.
template <class Pitch>
std::vector<Event> sequence(const std::vector<std::string>& toks, int stepLen, size_t total,
                            Pitch pitchOf) {
    std::vector<Event> ev;
    if (toks.empty()) return ev;
    size_t step = 0;
    // The loop moves on by stepLen alone, so stepLen must be positive.
    for (size_t k = 0; step < total; ++k, step += size_t(stepLen)) {
        const std::string& t = toks[k % toks.size()];
        if (t == "-") {
            // A tie lengthens the last note only if that note ends exactly here. With stepLen 2,
            // "C5 - . -" holds C5 for steps 0 to 3; the last '-' follows a rest and stays silent.
            if (!ev.empty() && ev.back().step + ev.back().steps == step)
                ev.back().steps += size_t(stepLen);
            continue;
        }
        if (t == ".") continue;
        double vel = 0.8;
        // The pitch is chosen from the onset step, so a tied note keeps it even when the chord
        // changes underneath.
        const double midi = pitchOf(t, step, vel);
        ev.push_back({midi, step, size_t(stepLen), vel, 0});
    }
    return ev;
}

}  // namespace

// Works out the chord for every step first, because bass, arpeggio and chord parts look it up.
// Each part is then rendered alone, added to the two buses, and the sum gets reverb and filtering.
Audio renderSong(const Song& song) {
    // Rounding once to whole samples puts every step on an exact multiple and makes the loop
    // length exact, at the cost of a tiny tempo error.
    const size_t stepSamples = size_t(std::lround(kRate * 60.0 / song.bpm / 4.0));
    const size_t steps = size_t(song.bars) * 16;
    const size_t body = steps * stepSamples;
    const size_t length = song.loop ? body : body + size_t(song.tail * kRate);

    std::vector<Chord> chordAt(steps);
    {
        const auto toks = tokens(song.chords);
        // Empty chord text throws here, and so does a leading '-', which has no earlier chord to
        // hold.
        Chord current = parseChord(toks.at(0));
        for (size_t s = 0; s < steps; ++s) {
            const std::string& t = toks[(s / size_t(song.chordStep)) % toks.size()];
            if (s % size_t(song.chordStep) == 0 && t != "-") current = parseChord(t);
            chordAt[s] = current;
        }
    }

    Mix dry, send;
    for (Mix* m : {&dry, &send}) {
        m->l.assign(length, 0.0f);
        m->r.assign(length, 0.0f);
        m->wrap = song.loop;
    }

    // A loop's text that does not fit its length a whole number of times would restart mid-phrase
    // at the loop point.
    auto fits = [&](size_t textSteps, const char* what) {
        // The zero test must come first, as it guards the remainder. Jingles skip the check, and
        // their text is simply cut off or repeated.
        if (song.loop && (textSteps == 0 || steps % textSteps != 0))
            throw std::runtime_error(std::string(song.file) + ": " + what + " lasts " +
                                     std::to_string(textSteps) + " of " + std::to_string(steps) +
                                     " steps");
    };
    fits(tokens(song.chords).size() * size_t(song.chordStep), "the chords");
    for (const Part& part : song.parts) {
        std::vector<Event> ev;
        if (part.kind == PartKind::Drums) {
            size_t n = 0;
            // In drum text each character is one step, rests included; this filter must match the
            // one that builds `chars` below.
            for (char c : part.text) n += !std::isspace(static_cast<unsigned char>(c)) && c != '|';
            fits(n * size_t(part.stepLen), "a drum part");
        } else if (part.kind != PartKind::Chords) {
            fits(tokens(part.text).size() * size_t(part.stepLen), "a part");
        }
        const int baseC = 12 * (part.octave + 1);  // MIDI number of C in the part's octave
        switch (part.kind) {
            case PartKind::Notes:
                ev = sequence(
                    tokens(part.text), part.stepLen, steps,
                    [](const std::string& t, size_t, double& vel) { return noteMidi(t, vel); });
                break;
            case PartKind::Bass:
            case PartKind::Arp:
                ev = sequence(
                    tokens(part.text), part.stepLen, steps,
                    [&](const std::string& t, size_t step, double& vel) {
                        const Chord& c = chordAt[step];
                        const int idx = std::stoi(t);
                        const int n = int(c.tones.size());
                        vel = t.back() == '!' ? 1.0 : 0.8;
                        // Indices past the last tone climb by octaves. On a triad "3" is the root
                        // an octave up, but on a seventh chord it is the seventh. Indices must not
                        // be negative.
                        return double(baseC + c.root + c.tones[size_t(idx % n)] + 12 * (idx / n));
                    });
                break;
            case PartKind::Chords: {
                // Each chord tone sits within half an octave of the centre, so the voicing moves
                // little.
                const int centre = baseC + 4;
                // One pass covers one chord: e runs on to the next chord boundary whose token is
                // not '-', so held chords become a single long event.
                for (size_t s = 0; s < steps;) {
                    size_t e = s + 1;
                    while (e < steps && (e % size_t(song.chordStep) != 0 ||
                                         tokens(song.chords)[(e / size_t(song.chordStep)) %
                                                             tokens(song.chords).size()] == "-"))
                        ++e;
                    for (int tone : chordAt[s].tones) {
                        // For octave 4 the centre is 64 and tones fold into 58..69: B-flat major
                        // (10, 14, 17) becomes 58, 62, 65.
                        int m = chordAt[s].root + tone;
                        while (m < centre - 6) m += 12;
                        while (m >= centre + 6) m -= 12;
                        ev.push_back({double(m), s, e - s, 0.7, 0});
                    }
                    s = e;
                }
                break;
            }
            case PartKind::Drums: {
                std::string chars;
                for (char c : part.text)
                    if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') chars += c;
                // The empty test protects the remainder below, since a jingle's drum text has not
                // been checked by fits().
                for (size_t k = 0, s = 0; s < steps && !chars.empty();
                     ++k, s += size_t(part.stepLen)) {
                    const char c = chars[k % chars.size()];
                    if (c == '.') continue;
                    const bool accent = std::isupper(static_cast<unsigned char>(c));
                    ev.push_back({0, s, 1, accent ? 1.0 : 0.72,
                                  char(std::tolower(static_cast<unsigned char>(c)))});
                }
                break;
            }
        }
        Mix partMix;
        partMix.l.assign(length, 0.0f);
        partMix.r.assign(length, 0.0f);
        partMix.wrap = song.loop;
        // Parts get their own mix so that gain and send can be applied to the finished sound in
        // one place.
        for (const Event& e : ev) {
            const size_t start = e.step * stepSamples;
            if (e.drum)
                renderDrum(partMix, e.drum, start, e.vel, part.pan);
            else
                renderNote(partMix, part.patch, e.midi, start,
                           size_t(double(e.steps * stepSamples) * part.patch.gateFrac), e.vel,
                           part.pan);
        }
        for (size_t i = 0; i < length; ++i) {
            dry.l[i] += float(partMix.l[i] * part.gain);
            dry.r[i] += float(partMix.r[i] * part.gain);
            // The send is taken after the gain, so turning a part down lowers its reverb too.
            send.l[i] += float(partMix.l[i] * part.gain * part.send);
            send.r[i] += float(partMix.r[i] * part.gain * part.send);
        }
    }
    addReverb(dry, send, song.reverb * 4);

    // Remove any DC offset; a loop passes through twice so the filter has settled at its start.
    OnePole dcl, dcr;
    Audio out;
    out.channels = 2;
    out.data.resize(length * 2);
    for (int pass = song.loop ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < length; ++i) {
            const double l = dcl.highpass(dry.l[i], 15), r = dcr.highpass(dry.r[i], 15);
            if (pass == 1) out.data[2 * i] = float(l), out.data[2 * i + 1] = float(r);
        }
    if (!song.loop) {
        // Jingles end in silence however long the last chord rings.
        const size_t fade = size_t(0.4 * kRate);
        for (size_t i = 0; i < fade && i < length; ++i) {
            // i counts back from the end, so the very last frame is multiplied by 0 and the level
            // reaches full 0.4 seconds earlier.
            const double g = double(i) / fade;
            out.data[2 * (length - 1 - i)] *= float(g);
            out.data[2 * (length - 1 - i) + 1] *= float(g);
        }
    }
    return out;
}

}  // namespace snd
