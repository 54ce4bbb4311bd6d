/*
 * Wraps a libvorbisfile handle. open hands out an object only once the headers are read and the
 * rate and channel count are known; read then fills the caller's buffer from as many decoded
 * pieces as it takes, holding every piece to that same layout. On damage or a change of layout it
 * sets the error text and still returns the frames decoded before it.
 */
#include "desktop/ogg_file.h"

// Its static file callbacks would be unused copies in this file.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>

namespace tessera {

std::unique_ptr<OggFile> OggFile::open(const std::string& path, std::string& error) {
    std::unique_ptr<OggFile> ogg(new OggFile());
    auto file = std::make_unique<OggVorbis_File>();
    const int opened = ov_fopen(path.c_str(), file.get());
    if (opened != 0) {
        error = opened == OV_ENOTVORBIS ? "not Ogg Vorbis" : opened == OV_EREAD ? "cannot read the file" : "broken Ogg Vorbis headers";
        return nullptr;
    }
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(file.get());
        error = "broken Ogg Vorbis headers";
        return nullptr;
    }
    ogg->rate_ = static_cast<int>(info->rate);
    ogg->channels_ = info->channels;
    // Handed over only now, so the failure path above clears the handle itself and the destructor
    // does not clear it again.
    ogg->file_ = std::move(file);
    return ogg;
}

OggFile::~OggFile() { ov_clear(file_.get()); }

std::size_t OggFile::read(std::int16_t* out, std::size_t frames) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels_);
    char* bytes = reinterpret_cast<char*>(out);
    const std::size_t wanted = frames * frameBytes;
    std::size_t got = 0;
    // ov_read counts in bytes and may give less than asked: 256 stereo frames are 1024 bytes,
    // often gathered over several calls.
    while (got < wanted) {
        int link = 0;
        const long n = ov_read(file_.get(), bytes + got, static_cast<int>(wanted - got),
                               std::endian::native == std::endian::big, 2, 1, &link);
        if (n == OV_HOLE) continue; // a gap in the data: play on after it
        if (n == 0) break;
        if (n < 0) {
            error_ = "damaged Ogg Vorbis data";
            break;
        }
        // A chained file whose next part has another layout is not ours to guess at.
        const vorbis_info* info = ov_info(file_.get(), link);
        if (!info || info->channels != channels_ || info->rate != rate_) {
            error_ = "the file changes its channels or rate part-way";
            break;
        }
        // Counted only after the layout check, so samples of another layout are never reported as
        // frames.
        got += static_cast<std::size_t>(n);
    }
    return got / frameBytes;
}

bool OggFile::rewind() { return ov_raw_seek(file_.get(), 0) == 0; }

} // namespace tessera
