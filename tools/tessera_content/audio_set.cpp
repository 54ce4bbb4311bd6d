#include "audio_set.h"

#include "music.h"
#include "sounds.h"
#include "wav.h"

#include <cstdio>

namespace tessera::content {

namespace {

AudioFile fileOf(std::string path, const StereoBuffer& buffer) {
    return {std::move(path), encodeWav(buffer), buffer.seconds(), buffer.sampleRate};
}

} // namespace

std::string AudioFile::describe() const {
    char line[128];
    std::snprintf(line, sizeof line, "%-22s %6.2f s  %d Hz stereo 16-bit%s", path.c_str(), seconds, sampleRate,
                  folder() == "Music" ? "  loops" : "");
    return line;
}

std::vector<AudioFile> makeAudio() {
    std::vector<AudioFile> files;
    for (int track = 0; track < kMusicTracks; ++track)
        files.push_back(fileOf("Music/" + std::to_string(track) + ".wav", composeTrack(track)));
    for (const char* name : {"click", "pick", "completion", "success"})
        files.push_back(fileOf(std::string("Sounds/") + name + ".wav", makeSound(name)));
    return files;
}

} // namespace tessera::content
