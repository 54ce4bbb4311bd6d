/*
 * Encodes a stereo buffer into a complete Ogg Vorbis stream in memory. Samples pass through
 * libvorbis's analysis, which yields packets, and libogg packs those into pages that are appended
 * to the output. The order is fixed: headers first, then the samples in sequence, then one empty
 * feed that ends the stream.
 */
#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tessera::content {

namespace {

// A page only points into libogg's own memory, which later stream calls reuse, so its bytes are
// copied out at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns libvorbis's encoder state for one file.
class Encoder {
public:
    Encoder(int rate, float quality, int stream) {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 2, rate, quality) == 0;
        // After a refusal only info_ is initialised, so the destructor clears nothing else and the
        // writing methods must not be called.
        if (!ok_) return;
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&ogg_, stream);
        started_ = true;
    }
    // Torn down in reverse order, since the block refers to dsp_ and dsp_ refers to info_.
    ~Encoder() {
        if (started_) {
            ogg_stream_clear(&ogg_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
            vorbis_comment_clear(&comment_);
        }
        vorbis_info_clear(&info_);
    }
    // A copy would free the same libvorbis memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool ok() const { return ok_; }

    // The three header packets, flushed so the audio starts on a page of its own.
    void writeHeaders(std::vector<std::uint8_t>& out) {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&ogg_, &id);
        ogg_stream_packetin(&ogg_, &comments);
        ogg_stream_packetin(&ogg_, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&ogg_, &page) != 0) append(out, page);
    }

    // Hands the samples over in slices (none: the end of the stream) and keeps the pages.
    void feed(const StereoBuffer& buffer, std::size_t from, std::size_t count, std::vector<std::uint8_t>& out) {
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            std::copy_n(buffer.left.begin() + static_cast<std::ptrdiff_t>(from), count, channels[0]);
            std::copy_n(buffer.right.begin() + static_cast<std::ptrdiff_t>(from), count, channels[1]);
        }
        // A count of zero tells libvorbis that the stream ends here, so no samples may follow it.
        vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
        drain(out);
    }

private:
    void drain(std::vector<std::uint8_t>& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is asked for here because the packets come from the bitrate manager below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&ogg_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&ogg_, &page) != 0) append(out, page);
            }
        }
        ogg_page page;
        // True only once the last packet has gone in; flushing then writes out the page that is
        // still part full.
        if (ogg_stream_eos(&ogg_))
            while (ogg_stream_flush(&ogg_, &page) != 0) append(out, page);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state ogg_{};
    bool ok_ = false, started_ = false;
};

} // namespace

std::vector<std::uint8_t> encodeOggVorbis(const StereoBuffer& buffer, float quality, int stream) {
    Encoder encoder(buffer.sampleRate, quality, stream);
    if (!encoder.ok()) return {};
    std::vector<std::uint8_t> out;
    encoder.writeHeaders(out);
    constexpr std::size_t kSlice = 4096;
    // The shorter channel sets the length, so neither copy reads past its end; 10000 frames go in
    // as 4096, 4096 and 1808.
    const std::size_t frames = std::min(buffer.left.size(), buffer.right.size());
    for (std::size_t at = 0; at < frames; at += kSlice) encoder.feed(buffer, at, std::min(kSlice, frames - at), out);
    encoder.feed(buffer, frames, 0, out);
    return out;
}

} // namespace tessera::content
