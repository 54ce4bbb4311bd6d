/*
 * Renders notes as float samples into a stereo buffer, then adds room sound and sets the level.
 * addNote multiplies tone by envelope, both functions of the time since the note began, and adds
 * the product to what the buffer holds, so notes may come in any order. addReverb works on the
 * finished mix through two filter networks, so the notes must be in before it runs. normalise
 * belongs last, because the earlier steps put no limit on the level.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessera::content {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct VoiceShape {
    double attack;  // seconds
    double release; // seconds after the key is let go
};

VoiceShape shapeOf(Voice voice) {
    switch (voice) {
    case Voice::Bell: return {0.004, 2.5};
    case Voice::Piano: return {0.006, 1.2};
    case Voice::Pad: return {0.9, 1.6};
    case Voice::Harp: return {0.003, 1.8};
    case Voice::Marimba: return {0.002, 0.6};
    case Voice::Bass: return {0.02, 0.5};
    }
    return {0.01, 0.5};
}

// One sample of the voice's tone, t seconds after the note starts, before the envelope.
double tone(Voice voice, double f, double t) {
    const double w = kTwoPi * f * t;
    switch (voice) {
    case Voice::Bell:
        return std::sin(w) * std::exp(-t * 1.6) + 0.35 * std::sin(2.76 * w) * std::exp(-t * 4.0) +
               0.12 * std::sin(5.4 * w) * std::exp(-t * 9.0);
    case Voice::Piano: {
        // The sine bends its own phase. As index falls from 1.1 towards 0, the overtones fade and
        // a plain sine is left.
        const double index = 1.1 * std::exp(-t * 3.0);
        return std::sin(w + index * std::sin(w)) * std::exp(-t * 1.1);
    }
    case Voice::Pad:
        // Three slightly detuned sines beat slowly against each other.
        return (std::sin(w) + std::sin(w * 1.0035 + 1.3) + std::sin(w * 0.9968 + 2.1)) / 3 + 0.18 * std::sin(2 * w + 0.7);
    case Voice::Harp: {
        // Partial n at 1 / n^1.6, the higher ones dying away sooner.
        static constexpr std::array<double, 6> kLevel{1.0, 0.3299, 0.1724, 0.1088, 0.0761, 0.0568};
        double sum = 0;
        for (int n = 1; n <= 6; ++n) sum += std::sin(n * w) * kLevel[n - 1] * std::exp(-t * (1.2 + 1.4 * n));
        return sum;
    }
    case Voice::Marimba:
        return std::sin(w) * std::exp(-t * 5.0) + 0.25 * std::sin(3.93 * w) * std::exp(-t * 22.0);
    case Voice::Bass:
        return (std::sin(w) + 0.25 * std::sin(2 * w)) * std::exp(-t * 0.8);
    }
    return 0;
}

// At t = held the cosine factor is 1, so the two branches meet without a jump. rise stays in the
// product because a key may be let go during the attack: a Pad held for 0.45 s starts its release
// at 0.5 and falls from there.
double envelope(const VoiceShape& shape, double held, double t) {
    const double rise = std::min(1.0, t / shape.attack);
    if (t <= held) return rise;
    // A raised-cosine fall reaches zero exactly, so nothing is cut off.
    const double after = (t - held) / shape.release;
    return after >= 1 ? 0 : rise * 0.5 * (1 + std::cos(std::numbers::pi * after));
}

// A feedback comb with a one-pole low-pass in the loop (darker tails, as in a room).
struct Comb {
    // A ring: the slot at `at` holds the oldest sample, which is read before it is overwritten, so
    // the delay equals the length. The length must be at least 1 for the modulo in step.
    std::vector<float> line;
    std::size_t at = 0;
    float feedback, damp, store = 0;
    Comb(std::size_t length, float fb, float d) : line(length, 0), feedback(fb), damp(d) {}
    float step(float in) {
        const float out = line[at];
        // This low-pass has a gain of 1 for steady input, so feedback alone sets how long the tail
        // lasts, and it must stay below 1 for the tail to die away.
        store = out * (1 - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    explicit AllPass(std::size_t length) : line(length, 0) {}
    float step(float in) {
        const float delayed = line[at];
        // What goes round this ring halves on each trip.
        line[at] = in + delayed * 0.5f;
        at = (at + 1) % line.size();
        return delayed - in * 0.5f;
    }
};

struct Reverb {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    Reverb(int rate, float roomSize, double spread) {
        // Times in milliseconds keep the room the same at any sample rate; at 22050 Hz, 29.7 ms is
        // 654 samples. A roomSize of 0.5 gives a feedback of 0.83, and about 1.15 would bring it
        // to 1.
        for (double ms : {29.7, 37.1, 41.1, 43.7})
            combs.emplace_back(static_cast<std::size_t>((ms + spread) * rate / 1000), 0.70f + 0.26f * roomSize, 0.35f);
        for (double ms : {5.0, 1.7}) passes.emplace_back(static_cast<std::size_t>((ms + spread * 0.1) * rate / 1000));
    }
    float step(float in) {
        float sum = 0;
        for (auto& c : combs) sum += c.step(in);
        // The combs run side by side on the same input, so their sum is averaged before the passes
        // take it one after the other.
        sum *= 0.25f;
        for (auto& p : passes) sum = p.step(sum);
        return sum;
    }
};

} // namespace

StereoBuffer::StereoBuffer(int rate, double secondsLong, bool looping)
    : sampleRate(rate), loops(looping), left(static_cast<std::size_t>(std::lround(secondsLong * rate)), 0.0f),
      right(left.size(), 0.0f) {}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void addNote(StereoBuffer& buffer, const Note& note) {
    const VoiceShape shape = shapeOf(note.voice);
    const double f = midiToHz(note.midi);
    // Pan -1..1 becomes an angle of 0..pi/2. In the centre both gains are 0.707 of the note's, and
    // their squares always add up to the same power.
    const double angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    const double gainLeft = note.gain * std::cos(angle), gainRight = note.gain * std::sin(angle);
    // start must not be negative, since first is used as an index.
    const auto first = static_cast<long>(std::lround(note.start * buffer.sampleRate));
    const auto count = static_cast<long>((note.length + shape.release) * buffer.sampleRate);
    const long size = static_cast<long>(buffer.left.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // A note longer than the loop wraps repeatedly and adds onto itself.
        if (buffer.loops) at %= size;
        else if (at >= size) break;
        const double t = static_cast<double>(i) / buffer.sampleRate;
        const double v = tone(note.voice, f, t) * envelope(shape, note.length, t);
        buffer.left[at] += static_cast<float>(v * gainLeft);
        buffer.right[at] += static_cast<float>(v * gainRight);
    }
}

void addReverb(StereoBuffer& buffer, float wet, float roomSize) {
    // The extra 1.1 ms makes the right delays longer, so the mono input comes back different on
    // each side.
    Reverb left(buffer.sampleRate, roomSize, 0), right(buffer.sampleRate, roomSize, 1.1);
    const std::size_t size = buffer.left.size();
    std::vector<float> wetLeft(size), wetRight(size);
    // Twice round a loop, so the tail of the end has reached the start when we keep it.
    const int passes = buffer.loops ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < size; ++i) {
            const float mono = (buffer.left[i] + buffer.right[i]) * 0.5f;
            // The second pass overwrites the first one's output while the filters keep their
            // state. The buffer itself stays dry until both are done.
            wetLeft[i] = left.step(mono);
            wetRight[i] = right.step(mono);
        }
    for (std::size_t i = 0; i < size; ++i) {
        buffer.left[i] = buffer.left[i] * (1 - wet) + wetLeft[i] * wet * 2;
        buffer.right[i] = buffer.right[i] * (1 - wet) + wetRight[i] * wet * 2;
    }
}

void normalise(StereoBuffer& buffer, float peak) {
    // The floor keeps a silent buffer from dividing by zero.
    float loudest = 1e-6f;
    for (std::size_t i = 0; i < buffer.left.size(); ++i)
        loudest = std::max({loudest, std::abs(buffer.left[i]), std::abs(buffer.right[i])});
    const float scale = peak / loudest;
    const std::size_t size = buffer.left.size();
    // At 22050 Hz the fade is 110 samples, about 5 ms. Half the size is the cap, so the two ramps
    // don't overlap. A loop gets none, as it would dip at the seam.
    const std::size_t fade = buffer.loops ? 0 : std::min<std::size_t>(size / 2, buffer.sampleRate / 200);
    for (std::size_t i = 0; i < size; ++i) {
        float g = scale;
        if (i < fade) g *= static_cast<float>(i) / fade;
        if (size - 1 - i < fade) g *= static_cast<float>(size - 1 - i) / fade;
        buffer.left[i] *= g;
        buffer.right[i] *= g;
    }
}

} // namespace tessera::content
