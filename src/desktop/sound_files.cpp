/*
 * Turns sound files into 16-bit samples with the mixer's channel count at the device's rate.
 * loadWav converts a whole file in one buffer, while openOggStream pairs a decoder with an
 * SDL_AudioStream that read() tops up block by block. The end of a track and a decoding failure
 * both pass through end(), after which read() drains what is left until rewind().
 */
#include "desktop/sound_files.h"

#include "base/log.h"
#include "desktop/ogg_file.h"

#include <SDL.h>

#include <vector>

namespace tessera {
namespace {

// Decoded from the file at a time: 1024 frames, 46 ms of a 22 kHz track (4 KB in stereo).
constexpr std::size_t kDecodeFrames = 1024;
constexpr int kFrameBytes = 2 * static_cast<int>(kMixerChannels);

class OggStream final : public PcmStream {
public:
    // Takes ownership of `convert`. The buffer is sized through the member file_, as the parameter
    // is already moved from, so file_ must stay declared before decoded_.
    OggStream(std::string name, std::unique_ptr<OggFile> file, SDL_AudioStream* convert)
        : name_(std::move(name)), file_(std::move(file)), convert_(convert),
          decoded_(kDecodeFrames * static_cast<std::size_t>(file_->channels())) {}
    ~OggStream() override { SDL_FreeAudioStream(convert_); }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const int wanted = static_cast<int>(frames) * kFrameBytes;
        // Decodes until the converter holds enough output. A 1024-frame block at 22050 Hz gives
        // about 2048 frames at 44100 Hz, so what is left over serves the next call. Fewer frames
        // than wanted come back only once the input has ended or SDL fails.
        while (!ended_ && SDL_AudioStreamAvailable(convert_) < wanted) {
            const std::size_t n = file_->read(decoded_.data(), kDecodeFrames);
            const int bytes = static_cast<int>(n) * 2 * file_->channels();
            if (n == 0 || SDL_AudioStreamPut(convert_, decoded_.data(), bytes) != 0) end();
        }
        const int got = SDL_AudioStreamGet(convert_, out, wanted);
        return got > 0 ? static_cast<std::size_t>(got / kFrameBytes) : 0;
    }

    bool rewind() override {
        // Drops converted samples still waiting, or the old tail would be heard before the
        // beginning.
        SDL_AudioStreamClear(convert_);
        ended_ = false;
        return file_->rewind();
    }

private:
    void end() {
        // The converter holds back some input while resampling; the flush releases it, so the last
        // moments of the track are not lost.
        SDL_AudioStreamFlush(convert_);
        ended_ = true;
        // Damage is reported once, not at every turn of a loop.
        if (!file_->error().empty() && !reported_) logLine("audio: cannot read on in " + name_ + ": " + file_->error());
        reported_ = reported_ || !file_->error().empty();
    }

    std::string name_;
    std::unique_ptr<OggFile> file_;
    SDL_AudioStream* convert_;
    std::vector<std::int16_t> decoded_;
    bool ended_ = false;
    bool reported_ = false;
};

} // namespace

Samples loadWav(const std::string& file, int deviceRate, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, kMixerChannels, deviceRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes of 16-bit mono at 22050 Hz end up as about 4000 in stereo at 44100 Hz.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy_n(data, length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // A file already in the device's format skips the conversion, and its length is then the one
    // read from the file.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    // The division drops an odd last byte, and the copy below uses the rounded size.
    auto samples = std::make_shared<std::vector<std::int16_t>>(bytes / sizeof(std::int16_t));
    std::copy_n(buffer.data(), samples->size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(samples->data()));
    return samples;
}

std::unique_ptr<PcmStream> openOggStream(const std::string& file, int deviceRate, std::string& error) {
    std::unique_ptr<OggFile> ogg = OggFile::open(file, error);
    if (!ogg) return nullptr;
    SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(ogg->channels()), ogg->rate(),
                                                  AUDIO_S16SYS, kMixerChannels, deviceRate);
    if (!convert) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<OggStream>(file, std::move(ogg), convert);
}

} // namespace tessera
