/*
 * Produces the game's audio in memory: each music track is composed and encoded as Ogg Vorbis, and
 * each named effect is made and encoded as WAV. The results come back in one list, music first,
 * with paths relative to the output folder.
 */
#include "audio_set.h"

#include "music.h"
#include "ogg_vorbis.h"
#include "sounds.h"
#include "wav.h"

#include <cstdio>

namespace tessera::content {

namespace {

// Vorbis quality of the tracks: calm synthesised music stays clean well below the middle.
constexpr float kMusicQuality = 0.4f;

AudioFile wavOf(std::string path, const StereoBuffer& buffer) {
    return {std::move(path), encodeWav(buffer), buffer.seconds(), buffer.sampleRate};
}

AudioFile oggOf(std::string path, const StereoBuffer& buffer, int stream) {
    return {std::move(path), encodeOggVorbis(buffer, kMusicQuality, stream), buffer.seconds(), buffer.sampleRate};
}

} // namespace

std::string AudioFile::describe() const {
    char line[128];
    const bool vorbis = path.ends_with(".ogg");
    // The size is in whole kilobytes, rounded down, so a file under 1024 bytes shows 0. snprintf
    // cuts the line at 127 characters if a path is very long.
    std::snprintf(line, sizeof line, "%-22s %6.2f s  %d Hz stereo %s  %zu KB%s", path.c_str(), seconds, sampleRate,
                  vorbis ? "Vorbis" : "16-bit", bytes.size() / 1024, folder() == "Music" ? "  loops" : "");
    return line;
}

std::vector<AudioFile> makeAudio() {
    std::vector<AudioFile> files;
    // File names count from 0 and stream numbers from 1, so track 0 becomes Music/0.ogg with
    // stream 1 and no two tracks share a number.
    for (int track = 0; track < kMusicTracks; ++track)
        files.push_back(oggOf("Music/" + std::to_string(track) + ".ogg", composeTrack(track), track + 1));
    for (const char* name : {"click", "pick", "completion", "success"})
        files.push_back(wavOf(std::string("Sounds/") + name + ".wav", makeSound(name)));
    return files;
}

} // namespace tessera::content
