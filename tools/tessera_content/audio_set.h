#pragma once
// Every audio resource of the game: the tracks "Music/0".."Music/2" as Ogg Vorbis (streamed
// while they play), the short effects under "Sounds/" as WAV (loaded whole, played at once).
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::content {

struct AudioFile {
    std::string path; // relative to the assets folder, e.g. "Music/0.ogg"
    std::vector<std::uint8_t> bytes; // empty when the encoder failed
    double seconds = 0;
    int sampleRate = 0;

    std::string folder() const { return path.substr(0, path.find('/')); }
    std::string describe() const;
};

std::vector<AudioFile> makeAudio();

} // namespace tessera::content
