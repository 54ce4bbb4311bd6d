/*
 * Encodes a picture's colouring as a GIF held in memory. Cell colours are first reduced to indices
 * into one shared colour table, then planTimelapse decides block size, frame count and delays, and
 * GifWriter sends the frames through giflib into a byte vector. The first frame covers the whole
 * picture; later ones redraw just the box around the newly coloured cells and rely on earlier
 * frames staying visible. Cells are stored bottom row first while GIF rows run from the top, so
 * the vertical axis is flipped when pixels and frame positions are made.
 */
#include "export/timelapse.h"

#include "base/log.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace tessera {

namespace {

// Bounded so that ~20 frames a second stay within what every GIF viewer shows.
constexpr int kMaxDrawingFrames = 70;

using Rgb = std::array<std::uint8_t, 3>;

// Over white, as the colouring screen shows a picture.
Rgb toRgb(Colour c) {
    // Blends each channel with white by alpha: 0.2 at alpha 0.5 becomes 0.6, stored as 153, and a
    // fully clear cell becomes white.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    const auto channel = [a](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v * a + (1 - a), 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Every cell as it starts (grey) and as it ends, mapped onto one colour table of at most
// 256 entries: exact when the picture has that few colours, median-cut when it has more
// (a photo kept as photographed).
struct IndexedCells {
    std::vector<GifByteType> start, end; // per cell, bottom row first
    std::vector<GifColorType> table;
};

// Start and end colours are indexed together because the frames share one table. An empty table in
// the result means quantising failed.
IndexedCells indexCells(const std::vector<Rgb>& start, const std::vector<Rgb>& end) {
    IndexedCells out;
    std::map<Rgb, GifByteType> exact;
    // Collecting stops once a 257th colour is in the map; that size alone tells the code below
    // that an exact table is impossible.
    for (const auto* cells : {&start, &end})
        for (const Rgb& c : *cells)
            if (exact.size() <= 256) exact.emplace(c, 0);
    if (exact.size() <= 256) {
        // The map holds distinct colours, so a colour's place in this walk is also its place in
        // the table, at most 255, which fits a byte.
        for (auto& [c, index] : exact) {
            index = static_cast<GifByteType>(out.table.size());
            out.table.push_back({c[0], c[1], c[2]});
        }
        for (const Rgb& c : start) out.start.push_back(exact[c]);
        for (const Rgb& c : end) out.end.push_back(exact[c]);
        // Five colours give a table of 8. The padding entries are referenced by no cell, but
        // giflib makes no colour map from a count that is not a power of two.
        std::size_t size = 2; // a colour table's size is a power of two
        while (size < out.table.size()) size *= 2;
        out.table.resize(size);
        return out;
    }
    const std::size_t n = start.size() + end.size();
    std::vector<GifByteType> r(n), g(n), b(n), indices(n);
    // The quantiser takes separate channel planes, so all start cells followed by all end cells
    // are passed as an image one row high, and the indices are split again at start.size().
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb& c = i < start.size() ? start[i] : end[i - start.size()];
        r[i] = c[0], g[i] = c[1], b[i] = c[2];
    }
    int size = 256;
    out.table.resize(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(n), 1, &size, r.data(), g.data(), b.data(), indices.data(), out.table.data()) == GIF_ERROR)
        return {};
    out.start.assign(indices.begin(), indices.begin() + static_cast<long>(start.size()));
    out.end.assign(indices.begin() + static_cast<long>(start.size()), indices.end());
    return out;
}

// The output callback for giflib, which treats a return value other than the requested length as a
// failed write.
int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Owns the giflib encoder and remembers the first failure in ok_. Call screen() once, then frame()
// for each image, then close(). The output vector must outlive the writer, since giflib keeps a
// pointer to it.
class GifWriter {
public:
    explicit GifWriter(std::vector<std::uint8_t>& out) {
        gif_ = EGifOpen(&out, writeToVector, &error_);
        if (gif_) EGifSetGifVersion(gif_, true); // delays and looping are GIF89a
    }
    ~GifWriter() {
        if (gif_) EGifCloseFile(gif_, &error_);
    }
    bool ok() const { return gif_ && ok_; }

    void screen(int w, int h, const std::vector<GifColorType>& table) {
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
        check(map && EGifPutScreenDesc(gif_, w, h, 8, 0, map) == GIF_OK);
        // The map can be released here because giflib stores its own copy with the screen
        // description.
        GifFreeMapObject(map);
        // Loop for ever.
        static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK);
        check(EGifPutExtensionBlock(gif_, sizeof netscape, netscape) == GIF_OK);
        check(EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_OK);
        check(EGifPutExtensionTrailer(gif_) == GIF_OK);
    }

    // One frame over the rectangle; rows top first.
    void frame(int left, int top, int w, int h, int delayCs, const std::vector<GifByteType>& pixels) {
        if (!ok()) return;
        // DISPOSE_DO_NOT leaves the earlier frames in place, which is what lets a later frame
        // cover only the cells that changed.
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCs, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK);
        check(EGifPutImageDesc(gif_, left, top, w, h, false, nullptr) == GIF_OK);
        for (int row = 0; row < h && ok(); ++row)
            check(EGifPutLine(gif_, const_cast<GifByteType*>(pixels.data()) + static_cast<std::size_t>(row) * w, w) == GIF_OK);
    }

    bool close() {
        // The bytes are complete only after closing, which writes the GIF trailer. Clearing gif_
        // keeps the destructor from closing it a second time.
        const bool closed = gif_ && EGifCloseFile(gif_, &error_) == GIF_OK;
        gif_ = nullptr;
        return closed && ok_;
    }

private:
    void check(bool step) { ok_ = ok_ && step; }
    GifFileType* gif_ = nullptr;
    int error_ = 0;
    bool ok_ = true;
};

struct CellBox {
    int x0, y0, x1, y1; // cells, inclusive; y grows upward
};

// The frame's pixels over the box of cells, rows top first, from the per-cell indices.
std::vector<GifByteType> blockPixels(const std::vector<GifByteType>& cells, int width, int block, CellBox box) {
    const int w = (box.x1 - box.x0 + 1) * block;
    const int h = (box.y1 - box.y0 + 1) * block;
    std::vector<GifByteType> pixels(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        // Walks down from the top cell row: with y1 = 7 and block 10, pixel rows 0 to 9 show cell
        // row 7 and rows 10 to 19 show row 6.
        const int cy = box.y1 - row / block;
        for (int col = 0; col < w; ++col)
            pixels[static_cast<std::size_t>(row) * w + col] = cells[static_cast<std::size_t>(cy) * width + box.x0 + col / block];
    }
    return pixels;
}

} // namespace

TimelapsePlan planTimelapse(int width, int height, int cells) {
    TimelapsePlan plan;
    const int shortSide = std::max(1, std::min(width, height));
    // Rounded up so the shorter side reaches the minimum: 50 cells give blocks of 10 and 500
    // pixels.
    plan.block = (kTimelapseMinSide + shortSide - 1) / shortSide;
    plan.drawingFrames = std::clamp(cells, 1, kMaxDrawingFrames);
    // Rounding cells per frame up can leave fewer frames than first chosen, so these are counted
    // again: 100 cells start at 70 frames, need 2 cells each, and end at 50 frames.
    plan.cellsPerFrame = cells == 0 ? 0 : (cells + plan.drawingFrames - 1) / plan.drawingFrames;
    if (cells > 0) plan.drawingFrames = (cells + plan.cellsPerFrame - 1) / plan.cellsPerFrame;
    // The frames before the last share the drawing time; one frame alone takes it on the grey.
    const int shared = plan.drawingFrames - 1;
    plan.delays.push_back(kTimelapseGreyCs + (shared == 0 ? kTimelapseDrawingCs : 0));
    // Differences of running totals spread the rounding, so the sum stays exact: four shares of
    // 350 are 87, 88, 87 and 88.
    for (int i = 0; i < shared; ++i)
        plan.delays.push_back((i + 1) * kTimelapseDrawingCs / shared - i * kTimelapseDrawingCs / shared);
    plan.delays.push_back(kTimelapseHoldCs);
    return plan;
}

std::vector<std::uint8_t> encodeTimelapse(const PictureRecord& picture, std::atomic<float>* progress) {
    const Texture& grey = *picture.grey;
    const int w = grey.width(), h = grey.height();
    std::vector<Rgb> start, end;
    start.reserve(static_cast<std::size_t>(w) * h);
    end.reserve(start.capacity());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            start.push_back(toRgb(grey.getPixel(x, y)));
            end.push_back(start.back());
        }
    // Cells outside the order keep their grey colour to the end. An order entry is y * w + x, so
    // it must lie within the picture.
    for (int cell : picture.order) end[cell] = toRgb(picture.progress->getPixel(cell % w, cell / w));
    const IndexedCells indexed = indexCells(start, end);
    if (indexed.table.empty()) return {};

    const TimelapsePlan plan = planTimelapse(w, h, static_cast<int>(picture.order.size()));
    std::vector<std::uint8_t> out;
    GifWriter gif(out);
    gif.screen(w * plan.block, h * plan.block, indexed.table);
    std::vector<GifByteType> shown = indexed.start;
    gif.frame(0, 0, w * plan.block, h * plan.block, plan.delays[0], blockPixels(shown, w, plan.block, {0, 0, w - 1, h - 1}));

    std::size_t next = 0;
    for (int f = 1; f <= plan.drawingFrames && gif.ok(); ++f) {
        // An inverted box: the first cell sets all four edges through min and max, and a negative
        // x1 afterwards means no cell was added.
        CellBox box{w, h, -1, -1};
        for (int i = 0; i < plan.cellsPerFrame && next < picture.order.size(); ++i, ++next) {
            const int cell = picture.order[next];
            shown[cell] = indexed.end[cell];
            box = {std::min(box.x0, cell % w), std::min(box.y0, cell / w), std::max(box.x1, cell % w), std::max(box.y1, cell / w)};
        }
        if (box.x1 < 0) box = {0, 0, 0, 0}; // nothing new: one unchanged cell carries the delay
        // The frame's top edge comes from the box's highest cell row: with h = 10 and y1 = 7 it
        // starts 2 blocks down.
        gif.frame(box.x0 * plan.block, (h - 1 - box.y1) * plan.block, (box.x1 - box.x0 + 1) * plan.block,
                  (box.y1 - box.y0 + 1) * plan.block, plan.delays[f], blockPixels(shown, w, plan.block, box));
        if (progress) progress->store(static_cast<float>(f) / plan.drawingFrames);
    }
    if (!gif.close()) {
        logLine("export: the timelapse could not be encoded");
        return {};
    }
    return out;
}

} // namespace tessera
