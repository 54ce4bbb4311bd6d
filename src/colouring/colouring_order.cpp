/*
 * Keeps the sequence in which cells were coloured, as a small binary file beside the progress
 * picture. Reading trusts the stored sequence only if it matches the coloured cells of the two
 * textures exactly. Otherwise the list is rebuilt from the textures, so a caller gets a usable
 * order either way. Cells are numbered x + y * width throughout.
 */
#include "colouring/colouring_order.h"

#include "base/log.h"
#include "engine/files.h"

#include <cstdint>
#include <cstring>

namespace tessera {

namespace {

// "TSO1", then width, height and the count as 32-bit little-endian numbers, then the cells.
constexpr char kMagic[4] = {'T', 'S', 'O', '1'};
constexpr std::size_t kHeaderBytes = 16;

void putWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first whatever the machine's own order: 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The caller must have checked that four bytes exist from `at` on.
std::uint32_t word(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return v;
}

// The cells of a well-formed file that fits `progress`; empty when it does not.
std::vector<int> storedCells(const std::vector<std::uint8_t>& bytes, const Texture& progress, const Texture& original,
                             bool& fits) {
    fits = false;
    // The length test comes first, since the comparison and the header reads below need those 16
    // bytes.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return {};
    const std::uint32_t w = word(bytes, 4), h = word(bytes, 8), count = word(bytes, 12);
    if (w != static_cast<std::uint32_t>(progress.width()) || h != static_cast<std::uint32_t>(progress.height())) return {};
    // The 64-bit product keeps a huge count from wrapping to a matching length; 10 cells need
    // exactly 56 bytes. Passing this also bounds the reserve below.
    if (bytes.size() != kHeaderBytes + 4ull * count || count > w * h) return {};

    std::vector<bool> seen(static_cast<std::size_t>(w) * h, false);
    std::vector<int> cells;
    cells.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t cell = word(bytes, kHeaderBytes + 4 * i);
        // The range test must precede the lookup in seen; a repeated cell rejects the whole file.
        if (cell >= w * h || seen[cell]) return {};
        if (!isColouredCell(progress, original, static_cast<int>(cell % w), static_cast<int>(cell / w))) return {};
        seen[cell] = true;
        cells.push_back(static_cast<int>(cell));
    }
    // Every coloured cell must be in the file, or the replay would leave holes.
    for (int y = 0; y < progress.height(); ++y)
        for (int x = 0; x < progress.width(); ++x)
            if (isColouredCell(progress, original, x, y) && !seen[static_cast<std::size_t>(y) * w + x]) return {};
    fits = true;
    return cells;
}

} // namespace

// Cells whose original alpha is under one half never count; the others count once both colours
// agree after rounding to tenths.
bool isColouredCell(const Texture& progress, const Texture& original, int x, int y) {
    const Colour o = original.getPixel(x, y);
    return o.a >= 0.5f && roundColorToTenth(progress.getPixel(x, y)) == roundColorToTenth(o);
}

// "12c.png" gives "12.order"; a name without that ending, or nothing before it, gives an empty
// path.
std::string ColouringOrder::pathFor(const std::string& progressFile) {
    constexpr std::string_view suffix = "c.png";
    if (progressFile.size() <= suffix.size() || progressFile.compare(progressFile.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    return progressFile.substr(0, progressFile.size() - suffix.size()) + ".order";
}

// The true sequence can't be recovered from pictures, so cells come row by row from y = 0.
ColouringOrder ColouringOrder::fromProgress(const Texture& progress, const Texture& original) {
    ColouringOrder order;
    for (int y = 0; y < progress.height(); ++y)
        for (int x = 0; x < progress.width(); ++x)
            if (isColouredCell(progress, original, x, y)) order.cells.push_back(x + y * progress.width());
    return order;
}

ColouringOrder ColouringOrder::read(const std::string& path, const Texture& progress, const Texture& original) {
    const std::vector<std::uint8_t> bytes = Files::readAllBytes(path);
    bool fits = false;
    ColouringOrder order{storedCells(bytes, progress, original, fits)};
    // The flag decides, not an empty list: a picture with nothing coloured yet has a valid file of
    // zero cells.
    if (fits) return order;
    // A file that doesn't exist is no fault and goes unlogged.
    if (!bytes.empty() || Files::exists(path))
        logLine("colouring order does not fit its progress, rebuilt from it: " + path);
    return fromProgress(progress, original);
}

bool ColouringOrder::write(const std::string& path, int width, int height) const {
    std::vector<std::uint8_t> bytes(kMagic, kMagic + 4);
    bytes.reserve(kHeaderBytes + 4 * cells.size());
    putWord(bytes, static_cast<std::uint32_t>(width));
    putWord(bytes, static_cast<std::uint32_t>(height));
    putWord(bytes, static_cast<std::uint32_t>(cells.size()));
    for (int cell : cells) putWord(bytes, static_cast<std::uint32_t>(cell));
    return Files::writeAllBytes(path, bytes);
}

} // namespace tessera
