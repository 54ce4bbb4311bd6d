#include "music.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>

namespace tessera::content {

namespace {

// The tool's own fixed generator, so every build writes the same tune.
class Lcg {
public:
    explicit Lcg(std::uint32_t start) : state_(start) {}
    std::uint32_t next() { return state_ = state_ * 1664525u + 1013904223u; }
    int below(int n) { return static_cast<int>((next() >> 8) % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

struct Style {
    double bpm;
    int beatsPerBar;
    int bars;
    int key;                        // midi note of the tonic
    std::array<int, 4> progression; // scale degree (0-based) of each bar's chord, repeating
    Voice chordVoice, melodyVoice;
    std::uint32_t tune;             // start of the melody generator
};

// Midi note of scale degree d (any integer) above the tonic.
int degreeNote(int key, int d) {
    const int octave = (d >= 0 ? d : d - 6) / 7;
    return key + 12 * octave + kMajor[static_cast<std::size_t>(d - 7 * octave)];
}

double beatSeconds(const Style& s) { return 60.0 / s.bpm; }

void addChords(StereoBuffer& out, const Style& s) {
    const double beat = beatSeconds(s);
    for (int bar = 0; bar < s.bars; ++bar) {
        const int root = s.progression[bar % 4];
        const double barStart = bar * s.beatsPerBar * beat;
        // Root in the bass, then the triad a little above middle C.
        addNote(out, {barStart, s.beatsPerBar * beat * 0.9, degreeNote(s.key - 24, root), 0.32f, 0, Voice::Bass});
        for (int voice = 0; voice < 3; ++voice) {
            const int note = degreeNote(s.key - 12, root + 2 * voice);
            const float pan = -0.4f + 0.4f * voice;
            if (s.chordVoice == Voice::Pad) {
                addNote(out, {barStart, s.beatsPerBar * beat, note, 0.12f, pan, Voice::Pad});
            } else {
                // Struck chords: on every beat but the first for the waltz, else on 1 and 3.
                for (int b = 0; b < s.beatsPerBar; ++b) {
                    const bool waltz = s.beatsPerBar == 3;
                    if (waltz ? b == 0 : b % 2 == 1) continue;
                    addNote(out, {barStart + b * beat, beat * 0.8, note, 0.10f, pan, s.chordVoice});
                }
            }
        }
    }
}

bool isChordTone(int degree, int chord) {
    const int above = ((degree - chord) % 7 + 7) % 7;
    return above == 0 || above == 2 || above == 4;
}

int nearestChordTone(int degree, int chord) {
    for (int off = 0;; ++off) {
        if (isChordTone(degree - off, chord)) return degree - off;
        if (isChordTone(degree + off, chord)) return degree + off;
    }
}

// A soft tune over the chords: mostly steps, chord tones on the strong beats, and the
// last bar comes home to the tonic so that the loop closes like a phrase.
void addMelody(StereoBuffer& out, const Style& s) {
    const double beat = beatSeconds(s);
    Lcg random(s.tune);
    int degree = 7; // the tonic an octave up
    for (int bar = 0; bar < s.bars; ++bar) {
        const int chord = s.progression[bar % 4];
        const double barStart = bar * s.beatsPerBar * beat;
        const bool last = bar == s.bars - 1;
        // Half-beat steps; some are rests, some notes are held longer.
        for (int half = 0; half < s.beatsPerBar * 2;) {
            int hold = 1 + random.below(3);
            hold = std::min(hold, s.beatsPerBar * 2 - half);
            const bool strong = half % 2 == 0;
            const bool rest = !strong && random.below(3) == 0;
            if (!rest) {
                if (last && half >= s.beatsPerBar) degree = 7;
                else if (strong) {
                    degree = nearestChordTone(degree + random.below(5) - 2, chord);
                } else degree += random.below(3) - 1;
                degree = std::clamp(degree, 4, 12);
                const float pan = 0.15f * static_cast<float>(random.below(5) - 2);
                addNote(out, {barStart + half * beat / 2, hold * beat / 2 * 0.9, degreeNote(s.key, degree), 0.16f, pan,
                              s.melodyVoice});
            }
            half += hold;
        }
    }
}

// Slow rising arpeggio through each bar's chord, for the pad track.
void addArpeggio(StereoBuffer& out, const Style& s) {
    const double beat = beatSeconds(s);
    constexpr std::array<int, 8> kPattern{0, 2, 4, 7, 9, 7, 4, 2};
    for (int bar = 0; bar < s.bars; ++bar) {
        const int chord = s.progression[bar % 4];
        for (int step = 0; step < s.beatsPerBar * 2; ++step) {
            const double at = (bar * s.beatsPerBar * 2 + step) * beat / 2;
            const float pan = step % 2 ? 0.35f : -0.35f;
            addNote(out, {at, beat * 0.5, degreeNote(s.key - 12, chord + kPattern[step % 8]), 0.13f, pan, Voice::Harp});
        }
    }
}

Style styleOf(int track) {
    switch (track) {
    case 1: return {62, 4, 8, 60, {5, 3, 0, 4}, Voice::Pad, Voice::Bell, 0x2f1e0001u};     // Am F C G
    case 2: return {92, 3, 16, 65, {0, 5, 3, 4}, Voice::Marimba, Voice::Bell, 0x0f0f3d17u}; // F major waltz
    default: return {76, 4, 12, 60, {0, 4, 5, 3}, Voice::Piano, Voice::Bell, 0x00c0ffeeu}; // C major
    }
}

} // namespace

StereoBuffer composeTrack(int track) {
    const Style s = styleOf(track);
    StereoBuffer out(kAudioRate, s.bars * s.beatsPerBar * beatSeconds(s), true);
    addChords(out, s);
    // The pad track carries a harp instead of a tune.
    if (s.chordVoice == Voice::Pad) addArpeggio(out, s);
    else addMelody(out, s);
    addReverb(out, track == 1 ? 0.4f : 0.28f, track == 1 ? 0.85f : 0.7f);
    normalise(out, 0.6f);
    return out;
}

} // namespace tessera::content
