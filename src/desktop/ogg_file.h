#pragma once
// An Ogg Vorbis file decoded as it plays (libvorbisfile): only a block of frames, an Ogg
// page and a packet are in memory at a time, never the whole track.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct OggVorbis_File;

namespace tessera {

class OggFile {
public:
    // null with `error` set: missing, not Ogg Vorbis, or its headers broken or cut off.
    static std::unique_ptr<OggFile> open(const std::string& path, std::string& error);
    ~OggFile();
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Up to `frames` interleaved 16-bit frames at its own rate and channels; fewer only at
    // the end, where the file is cut off, or at damage it cannot read past (error() says).
    std::size_t read(std::int16_t* out, std::size_t frames);
    bool rewind();
    const std::string& error() const { return error_; }

private:
    OggFile() = default;

    std::unique_ptr<OggVorbis_File> file_;
    int rate_ = 0;
    int channels_ = 0;
    std::string error_;
};

} // namespace tessera
