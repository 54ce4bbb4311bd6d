#pragma once
// The game's sound files in the device's format (16-bit stereo at `deviceRate`): a WAV
// effect decoded whole, once (effects are short), and a track as a stream that decodes
// and resamples a block at a time as the device asks.
#include "desktop/mixer.h"

#include <memory>
#include <string>

namespace tessera {

// null with `error` set when the file cannot be read or is damaged.
Samples loadWav(const std::string& file, int deviceRate, std::string& error);
std::unique_ptr<PcmStream> openOggStream(const std::string& file, int deviceRate, std::string& error);

} // namespace tessera
