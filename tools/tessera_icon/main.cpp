// tessera_icon: the web page's icons from one of the game's own colour pictures, scaled
// up pixel for pixel on the game's paper colour.
//   tessera_icon PICTURE.png OUT_DIR
// writes icon-192.png, icon-512.png (the picture over most of the square) and
// maskable-512.png (inside the circle a phone may cut the icon to).
#include "base/png_codec.h"
#include "engine/files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessera;

namespace {

constexpr std::uint8_t kPaper[3] = {245, 242, 237};

// The picture, nearest-neighbour, centred on paper; `share` of the side is picture.
std::vector<std::uint8_t> icon(const DecodedImage& picture, int side, float share) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(side) * side * 4);
    const int scale = std::max(1, static_cast<int>(side * share) / std::max(picture.width, picture.height));
    const int w = picture.width * scale, h = picture.height * scale;
    const int left = (side - w) / 2, bottom = (side - h) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * side + x) * 4];
            float r = kPaper[0], g = kPaper[1], b = kPaper[2];
            const int px = (x - left) / scale, py = (y - bottom) / scale;
            if (x >= left && y >= bottom && px < picture.width && py < picture.height) {
                const std::uint8_t* s = &picture.pixels[(static_cast<std::size_t>(py) * picture.width + px) * 4];
                const float a = s[3] / 255.0f;
                r = s[0] * a + r * (1 - a), g = s[1] * a + g * (1 - a), b = s[2] * a + b * (1 - a);
            }
            p[0] = static_cast<std::uint8_t>(r + 0.5f), p[1] = static_cast<std::uint8_t>(g + 0.5f);
            p[2] = static_cast<std::uint8_t>(b + 0.5f), p[3] = 255;
        }
    return out;
}

bool write(const std::string& path, const DecodedImage& picture, int side, float share) {
    const std::vector<std::uint8_t> png = encodePng(side, side, 4, icon(picture, side, share));
    return !png.empty() && Files::writeAllBytes(path, png);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tessera_icon PICTURE.png OUT_DIR\n", stderr);
        return 2;
    }
    const auto picture = decodePng(Files::readAllBytes(argv[1]), 4);
    if (!picture) {
        std::fprintf(stderr, "tessera_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string out = argv[2];
    Files::createDirectory(out);
    const bool ok = write(out + "/icon-192.png", *picture, 192, 0.8f) && write(out + "/icon-512.png", *picture, 512, 0.8f) &&
                    write(out + "/maskable-512.png", *picture, 512, 0.6f);
    if (!ok) std::fprintf(stderr, "tessera_icon: cannot write the icons into %s\n", out.c_str());
    return ok ? 0 : 1;
}
