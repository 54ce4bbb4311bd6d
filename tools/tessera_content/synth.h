#pragma once
// A small additive synthesiser for calm music and soft effects: sine-based voices with
// gentle envelopes, equal-power panning and a plain comb/all-pass reverb.
//
// Music renders into a looping buffer: a note that rings past the end continues at
// the start, and the reverb runs twice round, so the end joins the start seamlessly.
#include <cstdint>
#include <vector>

namespace tessera::content {

enum class Voice {
    Bell,      // soft glassy bell for melodies
    Piano,     // mellow electric piano (gentle FM)
    Pad,       // slow warm pad for held chords
    Harp,      // plucked string, bright at first, mellow after
    Marimba,   // wooden mallet
    Bass,      // round low sine
};

struct Note {
    double start = 0;    // seconds
    double length = 0.5; // seconds the key is held; the release follows
    int midi = 60;
    float gain = 0.3f;
    float pan = 0;       // -1 left .. 1 right
    Voice voice = Voice::Bell;
};

struct StereoBuffer {
    int sampleRate = 22050;
    bool loops = false;
    std::vector<float> left, right;

    StereoBuffer(int rate, double seconds, bool looping);
    double seconds() const { return static_cast<double>(left.size()) / sampleRate; }
};

void addNote(StereoBuffer& buffer, const Note& note);
// wet: share of the reverb in the mix.
void addReverb(StereoBuffer& buffer, float wet, float roomSize);
// Scales to the given peak; a non-looping buffer also gets short fades at both ends.
void normalise(StereoBuffer& buffer, float peak);

double midiToHz(int midi);

} // namespace tessera::content
