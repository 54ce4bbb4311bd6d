#pragma once
// The background tracks, each a whole number of bars that loops without a seam.
#include "synth.h"

namespace tessera::content {

inline constexpr int kMusicTracks = 3;
inline constexpr int kAudioRate = 22050;

// track 0: bright electric piano and bells; 1: slow pad with a harp; 2: a marimba waltz.
StereoBuffer composeTrack(int track);

} // namespace tessera::content
