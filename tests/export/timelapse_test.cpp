// The timelapse GIF: its timing plan, and the file decoded back with giflib: frame count,
// size, the grey first frame and the finished last one.
#include "export/timelapse.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <numeric>

namespace tessera::testing {
namespace {

struct PlanCase {
    int w, h, cells;
    int block, frames;
};

TEST(TimelapsePlan, LastsSixSecondsAndIsAtLeast480PixelsASide) {
    // The block is the smallest whole number of pixels a cell that brings the shorter side to 480:
    // 480 / 100 = 4.8 becomes 5, and 480 / 64 = 7.5 becomes 8. With 141 cells in 47 frames each
    // frame draws 3. A picture with no coloured cells still gets one drawing frame.
    const PlanCase cases[] = {{100, 100, 10000, 5, 70}, {40, 40, 69, 12, 69}, {24, 56, 1, 20, 1},
                              {64, 64, 0, 8, 1},       {44, 44, 141, 11, 47}, {480, 481, 3, 1, 3}};
    for (const PlanCase& c : cases) {
        const TimelapsePlan plan = planTimelapse(c.w, c.h, c.cells);
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " with " << c.cells << " cells");
        EXPECT_EQ(plan.block, c.block);
        EXPECT_GE(std::min(c.w, c.h) * plan.block, kTimelapseMinSide);
        EXPECT_EQ(plan.drawingFrames, c.frames);
        // Cells per frame must be rounded up, or the last cells would never be drawn: 10000 cells
        // in 70 frames need 143 a frame, since 142 x 70 is only 9940.
        EXPECT_GE(plan.cellsPerFrame * plan.drawingFrames, c.cells);
        // One delay more than there are drawing frames, because the grey picture opens the film as
        // a frame of its own.
        ASSERT_EQ(plan.delays.size(), static_cast<std::size_t>(plan.drawingFrames + 1));
        // GIF delays are in hundredths of a second, so 600 is the six seconds, including the
        // longer hold on the last frame.
        EXPECT_EQ(std::accumulate(plan.delays.begin(), plan.delays.end(), 0), 600);
        EXPECT_EQ(plan.delays.back(), kTimelapseHoldCs);
        for (int d : plan.delays) EXPECT_GE(d, 5);
    }
}

// A picture of w x h cells: grey everywhere, colour (r, g, b per cell) where coloured.
PictureRecord picture(int w, int h, std::vector<int> order) {
    PictureRecord p{makeTexture(w, h), makeTexture(w, h), makeTexture(w, h), std::move(order), "test"};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = 0.2f + 0.1f * ((x + y) % 5);
            p.grey->setPixel(x, y, {v, v, v, 1});
            p.colour->setPixel(x, y, {x % 2 ? 1.0f : 0.0f, y % 2 ? 1.0f : 0.0f, 0.5f, 1});
            p.progress->setPixel(x, y, Colour::clear());
        }
    // A cell's number is y * w + x, so the remainder gives the column and the quotient the row.
    // The loop reads p.order because the parameter was moved from above.
    for (int cell : p.order) p.progress->setPixel(cell % w, cell / w, p.colour->getPixel(cell % w, cell / w));
    return p;
}

struct Decoded {
    int width = 0, height = 0, frames = 0;
    std::vector<int> delays;
    std::vector<std::vector<GifByteType>> canvas; // after each frame, rows top first
    std::vector<GifColorType> table;
};

// giflib calls this whenever it wants more bytes. UserData holds the byte vector and the read
// position, which moves on by what was copied. Near the end fewer bytes than asked for are
// returned, which giflib takes as the end of the data.
int readFromVector(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<std::pair<const std::vector<std::uint8_t>*, std::size_t>*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(length, in->first->size() - in->second));
    std::copy_n(in->first->data() + in->second, n, out);
    in->second += n;
    return n;
}

// Reads a GIF from memory and keeps a full picture for every frame. If the data can't be read the
// result has 0 frames, which the callers' frame count checks catch.
Decoded decode(const std::vector<std::uint8_t>& bytes) {
    std::pair<const std::vector<std::uint8_t>*, std::size_t> in{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, readFromVector, &error);
    Decoded d;
    if (!gif || DGifSlurp(gif) != GIF_OK) return d;
    d.width = gif->SWidth, d.height = gif->SHeight, d.frames = gif->ImageCount;
    d.table.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    // The canvas lives across the loop because a GIF frame may cover only a rectangle of the
    // picture. Each frame is painted over what the earlier ones left, and then a copy is stored.
    std::vector<GifByteType> canvas(static_cast<std::size_t>(d.width) * d.height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        d.delays.push_back(control.DelayTime);
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x)
                canvas[static_cast<std::size_t>(desc.Top + y) * d.width + desc.Left + x] = image.RasterBits[y * desc.Width + x];
        d.canvas.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return d;
}

// The colour shown at cell (x, y), y counted from the bottom as the game does.
Colour shown(const Decoded& d, std::size_t frame, int block, int h, int x, int y) {
    // Samples the middle of the cell's block and turns y over, as GIF rows run from the top. With
    // h 20 and block 24, cell row 0 is read at pixel row 19 * 24 + 12 = 468.
    const GifColorType c = d.table[d.canvas[frame][static_cast<std::size_t>((h - 1 - y) * block + block / 2) * d.width + x * block + block / 2]];
    return Colour::rgb(c.Red, c.Green, c.Blue);
}

TEST(Timelapse, StartsGreyColoursInOrderAndEndsOnTheColouredPicture) {
    const int w = 30, h = 20;
    std::vector<int> order;
    // Starts at cell 599, which is x 29, y 19, and steps down by 3 to cell 2, making 200 cells.
    for (int cell = w * h - 1; cell >= 0; cell -= 3) order.push_back(cell); // top down, a third of the cells
    const PictureRecord p = picture(w, h, order);
    std::atomic<float> progress{0};
    const Decoded d = decode(encodeTimelapse(p, &progress));
    const TimelapsePlan plan = planTimelapse(w, h, static_cast<int>(order.size()));

    ASSERT_EQ(d.frames, plan.drawingFrames + 1);
    EXPECT_EQ(d.width, w * plan.block);
    EXPECT_EQ(d.height, h * plan.block);
    EXPECT_GE(std::min(d.width, d.height), 480);
    EXPECT_EQ(d.delays, plan.delays);
    EXPECT_FLOAT_EQ(progress.load(), 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour grey = p.grey->getPixel(x, y);
            // The GIF stores 8 bits a channel, so a colour may come back up to one step of 1/255
            // away.
            EXPECT_NEAR(shown(d, 0, plan.block, h, x, y).r, grey.r, 1 / 255.0) << x << "," << y;
            const Colour last = p.progress->getPixel(x, y).a > 0.5f ? p.colour->getPixel(x, y) : grey;
            const Colour end = shown(d, d.frames - 1, plan.block, h, x, y);
            EXPECT_NEAR(end.r, last.r, 1 / 255.0);
            EXPECT_NEAR(end.g, last.g, 1 / 255.0);
        }
    // The first coloured cell shows after the first drawing frame, the last one only at the end.
    const int first = order.front(), last = order.back();
    EXPECT_NEAR(shown(d, 1, plan.block, h, first % w, first / w).b, 0.5, 0.01);
    // Cell 2 is at x 2, y 0, where grey is 0.4 and the finished red is 0, so red alone tells
    // whether it has been coloured too early.
    EXPECT_NEAR(shown(d, d.frames - 2, plan.block, h, last % w, last / w).r, p.grey->getPixel(last % w, last / w).r, 1 / 255.0);
}

TEST(Timelapse, APhotoOfManyColoursStillFitsOneColourTable) {
    const int w = 40, h = 40;
    std::vector<int> order(w * h);
    std::iota(order.begin(), order.end(), 0);
    PictureRecord p = picture(w, h, order);
    // Gives the 1600 cells 1600 different colours, while a GIF colour table holds at most 256.
    // Colours must therefore be merged, which is why the checks below allow 0.08.
    for (int cell : order) p.progress->setPixel(cell % w, cell / w, {(cell % 40) / 40.0f, (cell / 40) / 40.0f, 0.3f, 1});
    const Decoded d = decode(encodeTimelapse(p));
    ASSERT_EQ(d.frames, planTimelapse(w, h, w * h).drawingFrames + 1);
    // The block size depends on the picture's size and not on the number of cells, so a plan for
    // one cell gives the same block, here 480 / 40 = 12.
    const Colour corner = shown(d, d.frames - 1, planTimelapse(w, h, 1).block, h, 39, 39);
    EXPECT_NEAR(corner.r, 39 / 40.0, 0.08);
    EXPECT_NEAR(corner.g, 39 / 40.0, 0.08);
}

} // namespace
} // namespace tessera::testing
