// A file from the data folder decoded into a texture, as the gallery and the colouring
// screen read them: any bytes must give a picture or nothing, never a fault.
#include "base/png_codec.h"
#include "base/texture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const std::span<const std::uint8_t> bytes(data, size);
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture texture(1, 1, format);
        if (!texture.loadImage(bytes)) {
            if (texture.width() != 1 || texture.height() != 1) std::abort(); // a failed read changes nothing
            continue;
        }
        if (texture.bytes().size() != static_cast<std::size_t>(texture.width()) * texture.height() * texture.channels())
            std::abort();
    }
    if (pngDecoderPeakBytes() > kMaxDecoderBytes) std::abort();
    return 0;
}
