#pragma once
// Ogg Vorbis files through libvorbisenc, for the music: a tenth of the WAV's size, and
// the game decodes them from the file while they play.
#include "synth.h"

#include <cstdint>
#include <vector>

namespace tessera::content {

// quality: libvorbis's VBR scale, -0.1 (smallest) .. 1 (best). `stream` numbers the Ogg
// stream, so the same buffer always gives the same bytes. Empty when the encoder refuses.
std::vector<std::uint8_t> encodeOggVorbis(const StereoBuffer& buffer, float quality, int stream);

} // namespace tessera::content
