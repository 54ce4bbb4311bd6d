// A photo a player brings, as bytes: any file gives an upright frame within the size cap
// or nothing, never a fault.
#include "desktop/photo_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>

// SDL_image loads its decoders, and SDL its error text, once on first use; done here, those
// one-time allocations are not taken for a leak of the first input that needs them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);
    SDL_SetError("none yet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const auto frame = decodePhoto({data, size});
    if (!frame) return 0;
    const std::int64_t pixels = static_cast<std::int64_t>(frame->width) * frame->height;
    if (frame->width <= 0 || frame->height <= 0 || pixels > kMaxPhotoPixels ||
        frame->rgb.size() != static_cast<std::size_t>(pixels) * 3 || frame->rotation % 90 != 0 ||
        frame->rotation < 0 || frame->rotation > 270)
        std::abort();
    return 0;
}
