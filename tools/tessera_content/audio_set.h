#pragma once
// Every audio resource of the game as WAV bytes: "Music/0".."Music/2" and the effects
// under "Sounds/".
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::content {

struct AudioFile {
    std::string path; // relative to the assets folder, e.g. "Music/0.wav"
    std::vector<std::uint8_t> bytes;
    double seconds = 0;
    int sampleRate = 0;

    std::string folder() const { return path.substr(0, path.find('/')); }
    std::string describe() const;
};

std::vector<AudioFile> makeAudio();

} // namespace tessera::content
