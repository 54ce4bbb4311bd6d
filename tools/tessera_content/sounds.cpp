#include "sounds.h"

#include "music.h"

#include <vector>

namespace tessera::content {

namespace {

struct Effect {
    double seconds;
    std::vector<Note> notes;
    float reverb;
};

// Rising notes of the C major chord, a bell each, for the two rewards.
std::vector<Note> arpeggio(const std::vector<int>& midis, double step, double hold, float gain) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < midis.size(); ++i)
        notes.push_back({i * step, hold, midis[i], gain, -0.3f + 0.6f * static_cast<float>(i) / midis.size(), Voice::Bell});
    return notes;
}

Effect effectOf(const std::string& name) {
    if (name == "click") return {0.12, {{0, 0.015, 84, 0.5f, 0, Voice::Marimba}}, 0};
    if (name == "pick")
        return {0.35, {{0, 0.03, 79, 0.4f, -0.1f, Voice::Marimba}, {0.06, 0.05, 86, 0.35f, 0.1f, Voice::Bell}}, 0.1f};
    if (name == "completion") return {1.2, arpeggio({72, 76, 79}, 0.09, 0.2, 0.35f), 0.2f};
    // success: the arpeggio climbs to the octave and a held chord answers it.
    Effect success{2.6, arpeggio({72, 76, 79, 84}, 0.11, 0.25, 0.35f), 0.25f};
    for (int midi : {60, 64, 67, 72}) success.notes.push_back({0.5, 0.9, midi, 0.14f, 0, Voice::Piano});
    return success;
}

} // namespace

StereoBuffer makeSound(const std::string& name) {
    const Effect effect = effectOf(name);
    StereoBuffer out(kAudioRate, effect.seconds, false);
    for (const Note& note : effect.notes) addNote(out, note);
    if (effect.reverb > 0) addReverb(out, effect.reverb, 0.5f);
    normalise(out, 0.7f);
    return out;
}

} // namespace tessera::content
