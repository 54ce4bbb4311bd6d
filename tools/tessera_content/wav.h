#pragma once
// 16-bit PCM WAV files, stereo, interleaved.
#include "synth.h"

#include <cstdint>
#include <vector>

namespace tessera::content {

std::vector<std::uint8_t> encodeWav(const StereoBuffer& buffer);

} // namespace tessera::content
