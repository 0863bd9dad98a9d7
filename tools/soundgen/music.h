// music.h -- the sequencer behind the game's music: instruments, parts written as text, songs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

enum class Wave { Saw, Square, Tri, Sine, Organ, Fm };

// One instrument: two oscillators, an amplitude envelope and a low-pass filter with its own
// envelope.
struct Patch {
    Wave wave = Wave::Saw;
    double pw = 0.5;         // pulse width for Square
    double detuneCents = 0;  // second oscillator; 0 = single oscillator
    bool wide = false;       // the two oscillators go to opposite sides
    double a = 0.005, d = 0.25, s = 0.7, r = 0.15;
    double cutoff = 4000, envCut = 0, cutDecay = 0.2, q = 0.7;
    double vibDepth = 0, vibRate = 5.5, vibDelay = 0.2;  // semitones, Hz, seconds
    double fmRatio = 2, fmIndex = 0, fmDecay = 0.3;
    double gateFrac = 0.92;  // share of the written length the key is held
    double gain = 1;
};

// Stereo float buffer that wraps writes around its end when it holds a loop.
struct Mix {
    std::vector<float> l, r;
    bool wrap = false;
    size_t size() const { return l.size(); }
    void add(size_t i, double vl, double vr) {
        if (i >= l.size()) {
            if (!wrap) return;
            i %= l.size();
        }
        l[i] += float(vl);
        r[i] += float(vr);
    }
};

void renderNote(Mix& out, const Patch& p, double midi, size_t start, size_t gate, double vel,
                double pan);
void renderDrum(Mix& out, char kind, size_t start, double vel, double pan);
// Plate-like reverb over `send`, added into `out`; loops are processed as a cycle.
void addReverb(Mix& out, const Mix& send, double wet);

enum class PartKind {
    Notes,   // note names: C4, F#5, Bb3; '-' holds, '.' rests
    Chords,  // sustained chords of the progression, voiced around `octave`
    Bass,    // digits pick chord tones from the root in `octave` (0 root, 1 third, 2 fifth, 3
             // octave...)
    Arp,     // as Bass, each digit one note
    Drums,   // one character per step: k s h o c t u x m r; capitals accented
};

struct Part {
    PartKind kind;
    Patch patch;
    std::string text;  // repeats from its start until the song ends
    int stepLen = 2;   // sixteenth notes per token (drums: per character)
    int octave = 4;
    double gain = 1;
    double pan = 0;
    double send = 0.15;  // reverb send
};

struct Song {
    const char* file;
    double bpm;
    int bars;
    bool loop;
    std::string chords;  // one token per `chordStep` sixteenths: "Am", "F#m7", "Bb", '-' holds
    int chordStep = 16;
    std::vector<Part> parts;
    double rmsDb;  // loudness of the master
    double reverb = 0.25;
    double tail = 1.5;  // seconds after the last bar (jingles only)
};

const std::vector<Song>& songs();
Audio renderSong(const Song& song);

}  // namespace snd
