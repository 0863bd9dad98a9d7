// songs.cpp -- the game's music written as patterns: stage loops, menus, boss, ending and jingles.
#include "music.h"

namespace snd {

namespace {

// Puts a space after each copy, so rep(".", 3) gives ". . . " and the next piece can be appended
// without fusing with the last token; n of zero or less gives an empty string. Drum patterns built
// this way also get a space between bars, so the bar counts worked out below hold only while a
// space takes no step in drum text.
std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s + " ";
    return out;
}

// Rests for `bars` bars in a part whose tokens last `stepLen` sixteenths: a section the part sits
// out.
std::string rests(int bars, int stepLen) { return rep(".", bars * 16 / stepLen); }

// Instruments shared by the songs; each song adjusts a copy where it needs to.
Patch leadSaw() {
    // Fields left unset keep the defaults of Patch, so the key is held for 0.92 of the written
    // length. At 150 beats a minute an eighth lasts 0.2 s and is held for 0.184 s, barely past the
    // 0.18 s vibrato delay: the vibrato belongs to the longer notes.
    Patch p;
    p.wave = Wave::Saw;
    p.detuneCents = 8;
    p.a = 0.01, p.d = 0.3, p.s = 0.7, p.r = 0.12;
    p.cutoff = 2200, p.envCut = 2500, p.cutDecay = 0.15, p.q = 1.0;
    p.vibDepth = 0.15, p.vibRate = 5.5, p.vibDelay = 0.18;
    return p;
}

// No detune is set, so this lead runs on a single oscillator; its body comes from the pulse width
// of 0.3, which brings in even harmonics that an even square of 0.5 lacks.
Patch leadSquare() {
    Patch p;
    p.wave = Wave::Square;
    p.pw = 0.3;
    p.a = 0.005, p.d = 0.25, p.s = 0.6, p.r = 0.1;
    p.cutoff = 3500, p.envCut = 2500, p.cutDecay = 0.1;
    p.vibDepth = 0.12, p.vibDelay = 0.2;
    return p;
}

Patch brass() {
    Patch p;
    p.wave = Wave::Saw;
    p.detuneCents = 10;
    p.a = 0.035, p.d = 0.35, p.s = 0.8, p.r = 0.15;
    p.cutoff = 900, p.envCut = 2600, p.cutDecay = 0.22, p.q = 0.9;
    p.vibDepth = 0.12, p.vibDelay = 0.3;
    return p;
}

Patch flute() {
    Patch p;
    p.wave = Wave::Tri;
    p.detuneCents = 4;
    p.a = 0.05, p.d = 0.4, p.s = 0.85, p.r = 0.2;
    p.cutoff = 3000;
    p.vibDepth = 0.18, p.vibRate = 5, p.vibDelay = 0.25;
    return p;
}

// The sustain level is 0, so a note dies away by itself even while '-' holds it; holds only keep
// the next note back. A ratio that is not whole, such as 3.5, gives inharmonic, metallic partials,
// while 2 or 4 stays in tune with the note. A larger index means stronger partials and a brighter
// strike.
Patch bell(double ratio = 3.5, double index = 2.5) {
    Patch p;
    p.wave = Wave::Fm;
    p.fmRatio = ratio, p.fmIndex = index, p.fmDecay = 0.3;
    p.a = 0.002, p.d = 0.7, p.s = 0.0, p.r = 0.5;
    p.cutoff = 8000;
    return p;
}

// With no sustain and a gate of 0.6, the notes stay separate even when an arpeggio fills
// sixteenths without a rest.
Patch pluck() {
    Patch p;
    p.wave = Wave::Square;
    p.pw = 0.5;
    p.a = 0.002, p.d = 0.12, p.s = 0.0, p.r = 0.08;
    p.cutoff = 900, p.envCut = 3200, p.cutDecay = 0.05, p.q = 1.2;
    p.gateFrac = 0.6;
    return p;
}

// The gate of 1.0 holds the key for the full written length, so the 0.6 s release of one chord
// overlaps the 0.35 s attack of the next and the pad has no gap. That slow attack suits whole
// bars; a part with short notes has to shorten it, as the tremolo of stage 3 does.
Patch strings() {
    Patch p;
    p.wave = Wave::Saw;
    p.detuneCents = 12;
    p.wide = true;
    p.a = 0.35, p.d = 1.0, p.s = 0.85, p.r = 0.6;
    p.cutoff = 1700, p.q = 0.7;
    p.gateFrac = 1.0;
    return p;
}

Patch organ() {
    Patch p;
    p.wave = Wave::Organ;
    p.detuneCents = 6;
    p.wide = true;
    p.a = 0.02, p.d = 0.5, p.s = 0.9, p.r = 0.12;
    p.cutoff = 3000;
    p.gateFrac = 0.98;
    return p;
}

// One oscillator and a release of 0.05 s keep the low notes from running into each other; the
// songs that need them shorter or longer change only gateFrac on their copy.
Patch bassSaw() {
    Patch p;
    p.wave = Wave::Saw;
    p.a = 0.003, p.d = 0.18, p.s = 0.55, p.r = 0.05;
    p.cutoff = 300, p.envCut = 1500, p.cutDecay = 0.07, p.q = 1.3;
    p.gateFrac = 0.85;
    return p;
}

Patch bassSoft() {
    Patch p;
    p.wave = Wave::Tri;
    p.detuneCents = 0;
    p.a = 0.01, p.d = 0.5, p.s = 0.7, p.r = 0.15;
    p.cutoff = 1200;
    return p;
}

std::vector<Song> makeSongs() {
    // Songs and parts are filled by position, so a change in the field order of Song or Part can
    // shift these numbers without a compile error. After the text, a part gives stepLen, octave,
    // gain, pan and send: 2, 5, 0.55, 0.1, 0.25 means eighth-note tokens, octave 5, gain 0.55,
    // slightly off centre, a quarter sent to the reverb. The `{}` in a Song is its part list,
    // filled by the push_backs that follow.
    std::vector<Song> list;

    // Title: broad and heroic, brass over strings, B-flat major.
    {
        // A (16 bars) and a B that turns to G minor and comes home through C (8 bars).
        Song s{"Title_Vell02.wav",
               120,
               24,
               true,
               "Bb F Gm Eb  Bb F Eb F  Gm Eb Bb F  Eb F Gm F  Gm Eb Bb F  Gm Eb C F",
               16,
               {},
               -21};
        // The melody has 24 bars of 8 tokens, and 8 tokens of 2 sixteenths make one bar. A text
        // starts over when it runs out, so a token too many or too few moves all that follows off
        // the chords. Adjacent literals are joined with nothing between them: rows meet as "|F5",
        // so the bar line itself has to separate tokens, and a row broken inside a bar must keep
        // its space.
        Patch lead = brass();
        s.parts.push_back(
            {PartKind::Notes, lead,
             "F5 - - - Bb5 - - - | C6 - - - A5 - F5 - | G5 - - - Bb5 - D6 - | C6 - Bb5 - G5 - - - |"
             "F5 - - - Bb5 - D6 - | F6 - - - C6 - A5 - | Bb5 - G5 - Eb5 - G5 - | F5 - - - - - . . |"
             "D5 - G5 - Bb5 - - - | G5 - Bb5 - Eb6 - - - | D6 - C6 - Bb5 - F5 - | A5 - - - C6 - - "
             "- |"
             "Bb5 - - - G5 - Eb6 - | C6 - - - A5 - F5 - | G5 - A5 - Bb5 - D6 - | C6 - - - - - . . "
             "|"
             "D6 - - - Bb5 - G5 - | G5 - - - Bb5 - Eb6 - | D6 - - - F6 - D6 - | C6 - - - - - . . |"
             "Bb5 - - - D6 - G6 - | G6 - F6 - Eb6 - Bb5 - | C6 - - - E6 - G6 - | F6 - - - - - . . "
             "|",
             2, 5, 0.55, 0.1, 0.25});
        // B only: a flute answers the brass an octave below.
        s.parts.push_back({PartKind::Notes, flute(),
                           rests(16, 2) +
                               "G4 - - - - - - - | Bb4 - - - - - - - | F4 - - - Bb4 - D5 - | "
                               "F5 - - - A4 - C5 - | D5 - - - - - - - | Eb5 - - - - - - - | "
                               "E5 - - - - - G4 - | A4 - - - C5 - - - |",
                           2, 4, 0.3, -0.25, 0.35});
        // This pad, the arpeggio and the bass take their pitches from the song's chords, so a
        // change in the progression moves all three. The brass and flute are written as note names
        // and have to be edited by hand to match.
        s.parts.push_back({PartKind::Chords, strings(), "", 16, 4, 0.22, 0, 0.35});
        // Eight tokens of 2 sixteenths fill one bar, so the figure restarts with each chord. Over
        // the opening Bb it plays Bb D F Bb F D F Bb.
        s.parts.push_back({PartKind::Arp, pluck(), "0 1 2 3 2 1 2 3", 2, 4, 0.16, -0.35, 0.2});
        // Sixteen tokens of one sixteenth make a bar. Over F the 0 is F, the 2 is C and the 3 is
        // the F an octave up, so the same line fits major and minor chords alike.
        s.parts.push_back(
            {PartKind::Bass, bassSaw(), "0 - - 0 . 0 2 - 0 - - 0 . 3 2 .", 1, 2, 0.5, 0, 0.05});
        // Four bars of 16 characters, the second and fourth with a fill at the end; 24 bars hold
        // the pattern exactly six times, so the loop closes on a fill.
        s.parts.push_back({PartKind::Drums,
                           {},
                           "k...s...k.k.s...|k...s...k.k.s.su|k...s...k.k.s...|k...s...k.tts.uu",
                           1,
                           0,
                           0.55,
                           0,
                           0.12});
        // The patch is left at its defaults because renderDrum takes no Patch; for drums the
        // character alone picks the sound, and the gain, pan and send of the part do the
        // balancing.
        s.parts.push_back({PartKind::Drums, {}, "h.h.h.h.h.h.h.h.", 1, 0, 0.35, 0.3, 0.05});
        // One hit and 127 rests make 128 characters, or 8 bars, so the hit falls on bars 1, 9 and
        // 17, the last being the start of B.
        s.parts.push_back({PartKind::Drums,
                           {},
                           "c..............." + std::string(16 * 7, '.'),
                           1,
                           0,
                           0.3,
                           -0.2,
                           0.2});
        list.push_back(s);
    }

    // Tutorial question: light and patient, bells and a soft bass in F major. Played quietly.
    {
        // The level of -14 is 7 dB above the title's -21, a bit more than twice the amplitude,
        // which offsets the quiet playback. Eight chords of 16 sixteenths match the 8 bars; at 100
        // beats a minute a bar takes 2.4 s and the loop 19.2 s.
        Song s{"Tutrial_Select.wav", 100, 8, true, "F Dm Bb C F Am Bb C", 16, {}, -14};
        s.parts.push_back(
            {PartKind::Notes, bell(3.5, 1.8),
             "C5 - F5 - A5 - - - | G5 - F5 - D5 - - - | D5 - F5 - Bb5 - A5 - | G5 - - - - - . . |"
             "A5 - - - C6 - A5 - | G5 - E5 - C5 - E5 - | F5 - D5 - Bb4 - D5 - | E5 - - - G5 - . . "
             "|",
             2, 5, 0.5, 0.15, 0.3});
        // The instrument functions return by value, so this changes a copy and leaves the strings
        // of the other songs as they are.
        Patch pad = strings();
        pad.cutoff = 1100;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 4, 0.16, 0, 0.4});
        s.parts.push_back(
            {PartKind::Arp, bell(2.0, 0.8), "0 2 1 2 3 2 1 2", 2, 4, 0.14, -0.4, 0.3});
        // The 1 picks the third of the current chord, so it lands on A over F and on F over Dm
        // without the line knowing which chords are minor.
        s.parts.push_back(
            {PartKind::Bass, bassSoft(), "0 - - - . . . . 2 - - - 1 - . .", 1, 2, 0.45, 0, 0.05});
        s.parts.push_back(
            {PartKind::Drums, {}, "k.......r.....h.|k.k.....r.....h.", 1, 0, 0.4, 0, 0.1});
        list.push_back(s);
    }

    // Stage 1: bright and adventurous, D major, a running square lead.
    {
        // A (16 bars), B in the subdominant (16), and a turnaround through E major (4).
        Song s{"Stage_1.mp3",
               140,
               36,
               true,
               "D A Bm G  D A G A  Bm G D A  G A D A  G A F#m Bm  G Em A A  G A F#m Bm  Em G A A  "
               "Bm G E A",
               16,
               {},
               -21.5};
        // The written notes follow the progression bar by bar. The turnaround shows it: bar 35 is
        // E major and the lead opens on G#5, its third, before the A chord of bar 36 leads back to
        // D. Changing one of the two without the other gives a clash.
        s.parts.push_back({PartKind::Notes, leadSquare(),
                           "F#5 - A5 - D6 - C#6 B5 | A5 - - - E5 - A5 - | B5 - A5 F#5 D5 - F#5 - | "
                           "G5 - F#5 - E5 - . . |"
                           "F#5 - A5 - D6 - E6 - | C#6 - - - A5 - B5 C#6 | D6 - B5 - G5 - B5 - | "
                           "A5 - - - - - . . |"
                           "D5 - F#5 - B5 - A5 - | G5 - - - B5 - D6 - | F#5 - E5 - D5 - F#5 - | E5 "
                           "- - - A4 - C#5 - |"
                           "D5 - E5 - G5 - B5 - | A5 - G5 - F#5 - E5 - | F#5 - - - A5 - D6 - | C#6 "
                           "- - - E5 - - . |"
                           "B5 - - - D6 - B5 - | C#6 - - - E6 - C#6 - | A5 - F#5 - C#6 - A5 - | "
                           "B5 - - - - - . . |"
                           "G5 - B5 - D6 - G6 - | F#6 - E6 - D6 - B5 - | C#6 - - - A5 - B5 C#6 | "
                           "E6 - - - - - . . |"
                           "D6 - - - B5 - G5 - | A5 - C#6 - E6 - - - | F#6 - E6 - C#6 - A5 - | "
                           "D6 - - - B5 - - - |"
                           "G5 - B5 - E6 - D6 - | B5 - - - G5 - B5 - | A5 - B5 - C#6 - E6 - | "
                           "A5 - - - - - . . |"
                           "F#5 - B5 - D6 - B5 - | G5 - B5 - D6 - E6 - | G#5 - B5 - E6 - D6 - | "
                           "C#6 - B5 - A5 - E5 - |",
                           2, 5, 0.42, 0.05, 0.2});
        Patch pad = strings();
        pad.cutoff = 1400;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 4, 0.17, 0, 0.3});
        // At one sixteenth per token the eight digits last half a bar, so the figure runs twice
        // over each chord. A sixteenth at 140 beats a minute is about 0.107 s, of which pluck
        // holds 0.064 s.
        s.parts.push_back({PartKind::Arp, pluck(), "0 1 2 3 2 1 2 1", 1, 4, 0.13, -0.4, 0.15});
        s.parts.push_back(
            {PartKind::Bass, bassSaw(), "0 . 3 . 0 . 3 . 0 . 3 . 2 . 3 .", 1, 2, 0.5, 0, 0.03});
        // B rides on a busier kick; the turnaround ends in the roll.
        s.parts.push_back({PartKind::Drums,
                           {},
                           rep(rep("k...s...k.k.s...", 7) + "k...s...s.s.sSSS", 2) +
                               rep(rep("k..ks...k.k.s..k", 7) + "k...s...s.s.sSSS", 2) +
                               rep("k...s...k.k.s...", 3) + "k...s.s.sSsSSSSS",
                           1,
                           0,
                           0.55,
                           0,
                           0.1});
        // The capitals sit on characters 7 and 15, the off-beats of the second and fourth beats.
        s.parts.push_back({PartKind::Drums, {}, "h.h.h.H.h.h.h.H.", 1, 0, 0.32, 0.3, 0.05});
        // B only: bells ring the chord over the lead.
        s.parts.push_back({PartKind::Arp, bell(3.0, 1.2),
                           rests(16, 2) + rep("4 . 2 . 3 . 2 .", 16) + rests(4, 2), 2, 4, 0.12, 0.4,
                           0.35});
        // Four blocks of 8 bars plus 4 more give 36 bars, the length of the song, with hits on
        // bars 1, 9, 17, 25 and 33. The last block has 16 * 4 - 1 rests because its "c" already
        // takes one step; without the -1 the text would be a step too long.
        s.parts.push_back({PartKind::Drums,
                           {},
                           rep("c..............." + std::string(16 * 7, '.'), 4) + "c" +
                               std::string(16 * 4 - 1, '.'),
                           1,
                           0,
                           0.28,
                           -0.2,
                           0.2});
        list.push_back(s);
    }

    // Stage 2: the fortress. D minor march, organ and brass, heavy toms.
    {
        // A (14 bars), B in F major (12), and a turnaround back to D minor (4).
        Song s{"Stage_2.wav",
               112,
               30,
               true,
               "Dm Dm Bb A  Dm Gm A A  Gm Dm Bb A  Eb A  F C Dm Am  Bb F Gm A  F C Bb A  "
               "Gm A Bb A",
               16,
               {},
               -21.5};
        Patch lead = brass();
        lead.cutoff = 700;
        s.parts.push_back(
            {PartKind::Notes, lead,
             "D5 - - - - - E5 F5 | E5 - D5 - C#5 - A4 - | D5 - - - F5 - D5 - | E5 - - - - - . . |"
             "A5 - - - F5 - D5 - | G5 - - - Bb5 - A5 G5 | A5 - - - E5 - C#5 - | A4 - - - - - . . |"
             "Bb4 - - - D5 - G5 - | F5 - - - E5 - D5 - | D5 - F5 - Bb5 - A5 - | A5 - - - C#5 - E5 "
             "- |"
             "G5 - - - Bb5 - G5 - | A5 - - - C#5 - . . |"
             "A5 - - - C6 - A5 - | G5 - - - E5 - C5 - | D5 - F5 - A5 - D6 - | C6 - - - - - . . |"
             "Bb5 - - - A5 - G5 - | A5 - F5 - C5 - F5 - | G5 - Bb5 - D6 - - - | C#6 - - - A5 - - - "
             "|"
             "C6 - - - A5 - F5 - | E5 - G5 - C6 - - - | D6 - C6 - Bb5 - A5 - | A5 - - - - - . . |"
             "G5 - - - Bb5 - D6 - | E5 - - - C#5 - E5 - | F5 - - - D5 - Bb4 - | A4 - - - C#5 - E5 "
             "- "
             "|",
             2, 5, 0.5, 0.1, 0.25});
        // B only: high strings hold a chord tone each half bar.
        Patch high = strings();
        high.cutoff = 2400;
        // With 8 sixteenths per token a bar has two tokens: 28 rests for 14 bars, 6 times 4 tokens
        // for 12 bars and 8 rests for 4 bars make 60 tokens, or 30 bars. In each group of two bars
        // the first tone holds a whole bar and the next two take half a bar each.
        s.parts.push_back({PartKind::Arp, high, rests(14, 8) + rep("4 - 3 2", 6) + rests(4, 8), 8,
                           4, 0.12, 0.3, 0.4});
        s.parts.push_back({PartKind::Chords, organ(), "", 16, 4, 0.16, 0, 0.3});
        s.parts.push_back(
            {PartKind::Bass, bassSaw(), "0 - - . 0 . 0 . 2 - - . 0 . 0 .", 1, 2, 0.55, 0, 0.03});
        // Two bars, repeated 15 times in the 30. Changing the song to an odd number of bars would
        // cut the pattern before its fill and spoil the return to the start.
        s.parts.push_back(
            {PartKind::Drums, {}, "K...s.s.k...S.ss|K...s.s.k..tS.uu", 1, 0, 0.55, 0, 0.15});
        s.parts.push_back({PartKind::Drums, {}, "..h...h...h...h.", 1, 0, 0.3, 0.35, 0.05});
        s.parts.push_back({PartKind::Drums, {}, "t.......t.t.....", 1, 0, 0.4, -0.3, 0.2});
        list.push_back(s);
    }

    // Stage 3: the storm. Fast E minor, tremolo strings and a biting saw lead.
    {
        // A (16 bars), B in G major (16), and a turnaround onto B major (6).
        Song s{
            "Stage_3.mp3",
            150,
            38,
            true,
            "Em Em C D  Em Em Am B  C D Em Em  Am C B B  G D Em C  G D C B  Am Em Am Em  C D B B  "
            "C D Em C Am B",
            16,
            {},
            -21.5};
        s.parts.push_back(
            {PartKind::Notes, leadSaw(),
             "E5 - - - G5 - B5 - | A5 - G5 - F#5 - E5 - | G5 - - - E5 - C5 - | D5 - F#5 - A5 - - - "
             "|"
             "B5 - - - A5 - G5 - | F#5 - G5 - A5 - B5 - | C6 - - - B5 - A5 - | B5 - - - D#5 - F#5 "
             "- |"
             "E5 - - - G5 - C6 - | B5 - - - A5 - F#5 - | G5 - F#5 - E5 - B4 - | E5 - - - - - . . |"
             "A5 - - - C6 - E6 - | D6 - C6 - B5 - G5 - | F#5 - - - A5 - D#5 - | B4 - - - - - . . |"
             "G5 - - - B5 - D6 - | F#5 - A5 - D6 - - - | E6 - D6 - B5 - G5 - | E5 - - - - - . . |"
             "D5 - G5 - B5 - D6 - | C6 - B5 - A5 - F#5 - | G5 - - - E5 - C6 - | B5 - - - D#6 - F#6 "
             "- "
             "|"
             "E6 - - - C6 - A5 - | B5 - - - G5 - E5 - | A5 - C6 - E6 - A6 - | G6 - - - E6 - B5 - |"
             "C6 - E6 - G6 - E6 - | D6 - F#6 - A6 - F#6 - | D#6 - - - B5 - F#5 - | B5 - - - - - . "
             ". |"
             "E5 - G5 - C6 - - - | D6 - C6 - A5 - F#5 - | G5 - B5 - E6 - - - | E6 - D6 - C6 - G5 - "
             "|"
             "A5 - C6 - E6 - C6 - | B5 - - - D#5 - F#5 - |",
             2, 5, 0.4, 0.08, 0.22});
        // The pad's own attack cannot serve here: a sixteenth at 150 beats a minute is 0.1 s and a
        // gate of 0.7 holds it for 0.07 s, a fifth of the 0.35 s rise. The short attack, decay and
        // release let each repeated note speak and stop before the next.
        Patch trem = strings();
        trem.a = 0.01, trem.d = 0.08, trem.s = 0.6, trem.r = 0.05, trem.gateFrac = 0.7,
        trem.cutoff = 2200;
        s.parts.push_back({PartKind::Arp, trem, "0 1 2 1 0 1 2 3", 1, 4, 0.16, -0.3, 0.3});
        // The held chords sit an octave below the tremolo and on the other side, so the two string
        // parts do not cover each other.
        s.parts.push_back({PartKind::Chords, strings(), "", 16, 3, 0.12, 0.2, 0.35});
        s.parts.push_back(
            {PartKind::Bass, bassSaw(), "0 . 0 . 0 . 0 . 0 . 0 . 2 . 3 .", 1, 2, 0.5, 0, 0.03});
        // B drives straight fours on the kick; the turnaround ends in the toms.
        s.parts.push_back({PartKind::Drums,
                           {},
                           rep(rep("k.k.s..kk.k.s...", 3) + "k.k.s..ks.uutttt", 4) +
                               rep(rep("k...s.k.k...s.k.", 3) + "k...s.k.s.uutttt", 4) +
                               rep("k.k.s..kk.k.s...", 5) + "k.k.s.s.uuuutttt",
                           1,
                           0,
                           0.55,
                           0,
                           0.15});
        s.parts.push_back({PartKind::Drums, {}, "h.o.h.o.h.o.h.o.", 1, 0, 0.3, 0.3, 0.05});
        // 32 bars in blocks of 8 and a last block of 6 make 38. If the turnaround changes length,
        // the 6 here has to change with it, as do the drum pattern, the melody and the chords.
        s.parts.push_back({PartKind::Drums,
                           {},
                           rep("c..............." + std::string(16 * 7, '.'), 4) + "c" +
                               std::string(16 * 6 - 1, '.'),
                           1,
                           0,
                           0.3,
                           -0.25,
                           0.3});
        list.push_back(s);
    }

    // Stage 4: tense and mechanical. C minor ostinato, pulsing bass, metal on the off-beats.
    {
        // A (16 bars), B on F minor and B-flat (16), and a turnaround back to C minor (4).
        Song s{
            "Stage_4.wav",
            128,
            36,
            true,
            "Cm Cm Ab G  Cm Cm Db G  Fm Cm Ab G  Fm Db G G  Fm Fm Ab Ab  Bb Bb G G  Fm Fm Db Db  "
            "Ab Bb G G  Cm Ab Fm G",
            16,
            {},
            -21.5};
        Patch lead = leadSaw();
        // The lower cutoff and the vibrato cut from 0.15 to 0.08 semitones make this lead darker
        // and stiffer than that of stage 3, which uses the same instrument unchanged.
        lead.cutoff = 1500, lead.vibDepth = 0.08;
        s.parts.push_back(
            {PartKind::Notes, lead,
             "C5 - - - - - - - | Eb5 - D5 - C5 - G4 - | Ab4 - - - C5 - Eb5 - | D5 - - - B4 - - - |"
             "C5 - - - G5 - - - | F5 - Eb5 - D5 - Eb5 - | F5 - - - Ab5 - F5 - | G5 - - - - - . . |"
             "Ab5 - - - G5 - F5 - | Eb5 - - - G5 - C6 - | C6 - Bb5 - Ab5 - G5 - | G5 - - - F5 - D5 "
             "- |"
             "F5 - - - Ab5 - C6 - | Db6 - - - C6 - Ab5 - | B5 - - - D6 - B5 - | G5 - - - - - . . |"
             "F5 - - - - - - - | Ab5 - G5 - F5 - C5 - | Eb5 - - - - - - - | C5 - Eb5 - Ab5 - C6 - |"
             "Bb5 - - - - - - - | D6 - C6 - Bb5 - F5 - | G5 - - - - - - - | B5 - - - D6 - . . |"
             "C6 - - - Ab5 - F5 - | G5 - Ab5 - C6 - F6 - | F6 - - - Db6 - Ab5 - | Bb5 - Ab5 - F5 - "
             "Db5 "
             "- |"
             "Eb5 - - - Ab5 - C6 - | D6 - - - F6 - D6 - | B5 - - - G5 - D5 - | G5 - - - - - . . |"
             "C6 - - - G5 - Eb5 - | Ab5 - - - Eb5 - C5 - | F5 - Ab5 - C6 - F5 - | G5 - B5 - D6 - "
             "G5 - "
             "|",
             2, 5, 0.38, 0.1, 0.25});
        // B only: a cold bell counts the half bars.
        s.parts.push_back({PartKind::Arp, bell(4.0, 1.0),
                           rests(16, 4) + rep("3 . 2 . 4 . 2 .", 8) + rests(4, 4), 4, 5, 0.1, 0.35,
                           0.35});
        Patch arp = pluck();
        arp.pw = 0.25, arp.cutoff = 700;
        s.parts.push_back(
            {PartKind::Arp, arp, "0 2 1 3 0 2 1 3 0 2 1 3 4 3 2 1", 1, 4, 0.15, -0.45, 0.15});
        Patch pad = strings();
        pad.cutoff = 900;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 3, 0.12, 0.2, 0.3});
        Patch bass = bassSaw();
        // Twelve roots in a row would blur into one long note at the usual gate of 0.85. At half a
        // sixteenth, about 0.059 s at 128 beats a minute, they stay separate pulses.
        bass.gateFrac = 0.5;
        s.parts.push_back(
            {PartKind::Bass, bass, "0 0 0 0 0 0 0 0 0 0 0 0 2 . 3 .", 1, 2, 0.45, 0, 0.02});
        // The main snare falls on the ninth character, the third beat, so the beat feels half as
        // fast as the sixteenths of the bass and hats above it.
        s.parts.push_back(
            {PartKind::Drums, {}, "k..k..k.s..k.k.s|k..k..k.s..k.kSs", 1, 0, 0.55, 0, 0.1});
        s.parts.push_back({PartKind::Drums, {}, "hhHhhhHhhhHhhhHh", 1, 0, 0.2, 0.3, 0.05});
        s.parts.push_back({PartKind::Drums, {}, "..m...m...m...mm", 1, 0, 0.3, -0.35, 0.25});
        list.push_back(s);
    }

    // Boss: urgent A minor, galloping bass and a square lead.
    {
        // A (16 bars), B on D minor (16), the first half of A again (8) and a turnaround (4).
        Song s{
            "Boss.wav",
            165,
            44,
            true,
            "Am F G E  Am F Dm E  F G Am Am  Dm E F E  Dm Dm Am Am  F G E E  Dm F C G  F Dm E E  "
            "Am F G E  Am F Dm E  Dm E F E",
            16,
            {},
            -20.5};
        // These 8 bars open the melody and return as bars 33 to 40, where the chords are again Am
        // F G E Am F Dm E. An edit here changes both places, so it has to fit both stretches of
        // the progression. The text ends with a bar line, which keeps its last token apart from
        // whatever is joined to it.
        const std::string bossA =
            "A5 - E5 - A5 - C6 - | C6 - A5 - F5 - A5 - | B5 - G5 - D5 - G5 - | G#5 - - - B5 - E6 "
            "- |"
            "E6 - D6 - C6 - B5 - | A5 - - - C6 - A5 - | F5 - A5 - D6 - C6 - | B5 - - - G#5 - E5 - "
            "|";
        Patch lead = leadSquare();
        lead.pw = 0.5;
        // The count is 8 bars of bossA, 24 written bars, bossA again and 4 bars of turnaround: 44
        // in all. The + works because bossA is a std::string; two plain literals cannot be added.
        s.parts.push_back(
            {PartKind::Notes, lead,
             bossA +
                 "F5 - - - A5 - C6 - | D6 - - - B5 - G5 - | A5 - C6 - E6 - C6 - | A5 - - - - - . . "
                 "|"
                 "D6 - - - F6 - D6 - | E6 - D6 - C6 - B5 - | C6 - - - A5 - F5 - | G#5 - - - B5 - - "
                 ". |"
                 "D6 - - - A5 - F5 - | D5 - F5 - A5 - D6 - | C6 - - - E6 - C6 - | A5 - - - - - . . "
                 "|"
                 "A5 - C6 - F6 - E6 - | D6 - - - B5 - G5 - | G#5 - B5 - E6 - D6 - | B5 - - - G#5 - "
                 "- . |"
                 "F5 - A5 - D6 - F6 - | E6 - D6 - C6 - A5 - | G5 - C6 - E6 - G6 - | F6 - E6 - D6 - "
                 "B5 - |"
                 "C6 - - - A5 - F5 - | D6 - - - F6 - A6 - | G#6 - - - E6 - B5 - | G#5 - - - - - . "
                 ". |" +
                 bossA +
                 "D6 - - - F6 - D6 - | E6 - D6 - B5 - G#5 - | A5 - C6 - F6 - C6 - | B5 - - - G#5 - "
                 "E5 - |",
             2, 5, 0.36, 0.05, 0.2});
        // B only: a low brass line answers in whole bars.
        Patch low = brass();
        low.cutoff = 600;
        // One token lasts a whole bar, so the 16 rests, 16 notes and 12 rests add up to 44 bars
        // and can be read against the chords one for one: D4 over Dm, C4 over Am, B3 over the
        // closing E.
        s.parts.push_back(
            {PartKind::Notes, low,
             rests(16, 16) + "D4 D4 C4 C4 F4 G4 E4 E4 D4 F4 E4 D4 C4 D4 B3 B3 " + rests(12, 16), 16,
             4, 0.18, -0.2, 0.3});
        Patch stab = brass();
        // A sixteenth at 165 beats a minute is about 0.091 s, so half of it holds the key for
        // 0.045 s. That still outlasts the 0.035 s attack of brass; a much smaller gate would
        // release the stab before it reached its peak.
        stab.gateFrac = 0.5;
        s.parts.push_back(
            {PartKind::Arp, stab, "0 . . 1 . . 2 . . . . . 2 . 1 .", 1, 4, 0.16, -0.3, 0.2});
        s.parts.push_back({PartKind::Chords, strings(), "", 16, 4, 0.1, 0.25, 0.3});
        s.parts.push_back(
            {PartKind::Bass, bassSaw(), "0 . 0 0 0 . 0 0 0 . 0 0 2 . 3 .", 1, 2, 0.5, 0, 0.02});
        // Three plain bars and a fill make 4 bars, 11 times in the 44, so the fill also lands on
        // the last bar and leads into the loop's start. The hit every 4 bars in the last part of
        // this song answers it on the following downbeat.
        s.parts.push_back({PartKind::Drums,
                           {},
                           rep("k...s...k.k.s...", 3) + "k.s.s.s.ssuuttTT",
                           1,
                           0,
                           0.55,
                           0,
                           0.12});
        s.parts.push_back({PartKind::Drums, {}, "hhhhHhhhhhhhHhhh", 1, 0, 0.22, 0.3, 0.05});
        s.parts.push_back({PartKind::Drums,
                           {},
                           "c..............." + std::string(16 * 3, '.'),
                           1,
                           0,
                           0.28,
                           -0.2,
                           0.3});
        list.push_back(s);
    }

    // Ending: warm G major, flute over strings, brushed drums.
    {
        Song s{
            "End_Stage.mp3", 100, 16, true, "G D Em C  G D C D  Em C G D  C D G G", 16, {}, -21.5};
        s.parts.push_back(
            {PartKind::Notes, flute(),
             "B5 - - - D6 - B5 - | A5 - - - F#5 - A5 - | G5 - - - B5 - E6 - | D6 - C6 - B5 - - - |"
             "B5 - - - G5 - B5 - | A5 - - - D6 - - - | E6 - D6 - C6 - E6 - | D6 - - - - - . . |"
             "E5 - G5 - B5 - - - | C6 - B5 - G5 - E5 - | D5 - G5 - B5 - D6 - | A5 - - - F#5 - - - |"
             "G5 - - - E6 - D6 - | C6 - - - B5 - A5 - | G5 - - - - - B5 - | D6 - - - - - . . |",
             2, 5, 0.5, 0.1, 0.35});
        Patch pad = strings();
        pad.cutoff = 1300;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 4, 0.2, 0, 0.4});
        // The figure climbs to 4 and comes back to 1, so its restart on 0 continues the descent
        // and no seam is heard between bars.
        s.parts.push_back(
            {PartKind::Arp, bell(2.0, 1.2), "0 1 2 3 4 3 2 1", 2, 4, 0.12, -0.35, 0.3});
        s.parts.push_back(
            {PartKind::Bass, bassSoft(), "0 - - - - - 2 - 3 - - - 2 - - -", 1, 2, 0.5, 0, 0.05});
        s.parts.push_back({PartKind::Drums, {}, "k.......k.k.....", 1, 0, 0.45, 0, 0.1});
        s.parts.push_back({PartKind::Drums, {}, "....r.......r...", 1, 0, 0.35, -0.2, 0.2});
        s.parts.push_back({PartKind::Drums, {}, "..h...h...h...h.", 1, 0, 0.22, 0.3, 0.1});
        list.push_back(s);
    }

    // Game-over menu: slow and sombre A minor, a music box over a dark pad. Played at full volume.
    {
        // This is the lowest level in the list, to balance playback at full volume. At 76 beats a
        // minute a bar lasts about 3.16 s, which leaves the pad below room for its 0.8 s attack.
        Song s{"GameOver_BGM.mp3", 76, 8, true, "Am F Dm E  F Dm Am E", 16, {}, -23.5};
        s.parts.push_back(
            {PartKind::Notes, bell(4.0, 1.5),
             "E5 - - - A5 - C6 - | B5 - - - A5 - - - | F5 - - - A5 - D5 - | E5 - - - G#5 - - - |"
             "A5 - - - C6 - F5 - | F5 - E5 - D5 - - - | C5 - E5 - A5 - - - | B4 - - - G#4 - - - |",
             2, 5, 0.5, 0.1, 0.4});
        Patch pad = strings();
        pad.cutoff = 800, pad.a = 0.8;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 3, 0.25, 0, 0.4});
        s.parts.push_back(
            {PartKind::Bass, bassSoft(), "0 - - - - - - - 2 - - - - - - -", 1, 2, 0.45, 0, 0.1});
        s.parts.push_back({PartKind::Drums, {}, "k...............", 1, 0, 0.3, 0, 0.2});
        list.push_back(s);
    }

    // Stage clear fanfare.
    {
        // Two bars of fanfare, then two of the last chord held softly, so the sequence that
        // follows it never falls silent before the next band's music.
        Song s{"ClearSound.mp3", 150, 4, false, "C C G C C - - -", 8, {}, -16, 0.25, 1.5};
        // Two bars of rests at one sixteenth per token. A text repeats until the song ends, so
        // without them the two-bar fanfare would start again in bar 3, over the held chord.
        const std::string rest2 = " | . . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . .";
        s.parts.push_back(
            {PartKind::Notes, brass(),
             "G4 . G4 . G4 . C5 - - - E5 - - - G5 - | A5 - B5 - C6! - - - - - - - - - - -" + rest2,
             1, 5, 0.55, 0.1, 0.25});
        Patch second = brass();
        second.cutoff = 700;
        s.parts.push_back(
            {PartKind::Notes, second,
             "E4 . E4 . E4 . G4 - - - C5 - - - E5 - | F5 - G5 - E5 - - - - - - - - - - -" + rest2,
             1, 5, 0.4, -0.3, 0.25});
        Patch held = strings();
        held.r = 1.4;  // the last chord dies away slowly into the tail
        s.parts.push_back({PartKind::Chords, held, "", 16, 4, 0.2, 0, 0.3});
        Patch bass = bassSaw();
        bass.gateFrac = 0.95;
        // Written as notes and not as chord digits because the line walks G2, B2, C3 inside one
        // bar. With 2 sixteenths per token, 8 tokens make a bar; the low C fills bar 3 and the
        // rests of bar 4 keep the text from repeating.
        s.parts.push_back({PartKind::Notes, bass,
                           "C3 C3 C3 C3 E3 E3 G3 G3 | G2 - B2 - C3 - - - | C2 - - - - - - - | . . . . . . . .",
                           2, 2, 0.5, 0, 0.05});
        // The hits double the rhythm of the lead: K or S falls on each of its note starts, at
        // steps 1, 3, 5, 7, 11 and 15 of the first bar and 1, 3 and 5 of the second. The two bars
        // of dots stop the pattern from starting over.
        s.parts.push_back({PartKind::Drums, {},
                           "K.K.K.S...S...SS|S.S.K...........|................|................", 1,
                           0, 0.55, 0, 0.15});
        s.parts.push_back({PartKind::Drums, {},
                           "c...............|....C...........|................|................", 1,
                           0, 0.3, 0, 0.3});
        list.push_back(s);
    }

    // Game-over sting: a slow chromatic fall onto C minor.
    {
        // Two bars at 132 beats a minute take about 3.64 s, and the tail of 1.2 s after them lets
        // the release and reverb die away. The last two numbers are the reverb and the tail, which
        // only the two jingles set.
        Song s{"GameOver.wav", 132, 2, false, "Ab Cm", 16, {}, -18, 0.3, 1.2};
        Patch lead = brass();
        lead.cutoff = 600, lead.vibDepth = 0.25;
        // Four quarter notes fall by semitones from G4 to E4, and the next step down, Eb4, is the
        // minor third of the C minor chord that enters with it.
        s.parts.push_back(
            {PartKind::Notes, lead,
             "G4 - - - F#4 - - - F4 - - - E4 - - - | Eb4 - - - - - - - - - - - - - - -", 1, 4, 0.55,
             0, 0.3});
        Patch pad = strings();
        pad.cutoff = 900;
        s.parts.push_back({PartKind::Chords, pad, "", 16, 3, 0.25, 0, 0.4});
        s.parts.push_back({PartKind::Notes, bassSoft(), "Ab2 - - - - - - - | C2 - - - - - - -", 2,
                           2, 0.5, 0, 0.1});
        s.parts.push_back(
            {PartKind::Drums, {}, "t.......t.......|T...............", 1, 0, 0.5, 0, 0.3});
        list.push_back(s);
    }
    return list;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to its songs
// stay valid and later calls cost nothing. Initialisation of a local static is thread-safe in
// C++11 and later. Songs are handed out as const, so a caller that wants a variant has to copy
// one.
const std::vector<Song>& songs() {
    static const std::vector<Song> list = makeSongs();
    return list;
}

}  // namespace snd
