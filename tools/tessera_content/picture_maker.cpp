/*
 * Reduces an image to a grid of palette indices and the palette they point into. Pixels opaque
 * enough become cells; their Lab colours are clustered, the centres snapped to tenths, close
 * colours merged, stray cells absorbed and rare colours dropped. Working holds the shrinking
 * palette and Grid the labels; once labels are stored, removing a colour means renumbering them
 * too.
 */
#include "picture_maker.h"

#include "base/lab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tessera::content {

namespace {

Rgba snapToTenths(const Rgba& c) {
    auto snap = [](float v) { return static_cast<float>(std::lround(std::clamp(v, 0.0f, 1.0f) * 10)) / 10; };
    return {snap(c.r), snap(c.g), snap(c.b), 1};
}

// The palette being thinned: tenth colours, their Lab, and which colour each cell has.
struct Working {
    // colours and labs run in parallel and change together; counts is refreshed only by assign and
    // is stale after add or remove.
    std::vector<Rgba> colours;
    std::vector<Lab> labs;
    std::vector<int> counts;

    void add(const Rgba& c) {
        colours.push_back(c);
        labs.push_back(toLab(c));
    }
    void remove(int i) {
        colours.erase(colours.begin() + i);
        labs.erase(labs.begin() + i);
    }
};

std::vector<int> assign(const std::vector<Lab>& points, Working& palette) {
    std::vector<int> labels(points.size());
    palette.counts.assign(palette.colours.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) ++palette.counts[labels[i] = nearestLab(points[i], palette.labs)];
    return labels;
}

// Merges the closest two colours (into their weighted mean) until every pair is clearly
// apart; unused colours go first.
void mergeClose(const std::vector<Lab>& points, Working& palette) {
    for (;;) {
        assign(points, palette);
        // Removing a colour shifts the indices after it, so the loop assigns afresh before looking
        // again. Past this point both weights used below are above zero.
        if (auto unused = std::find(palette.counts.begin(), palette.counts.end(), 0); unused != palette.counts.end()) {
            palette.remove(static_cast<int>(unused - palette.counts.begin()));
            continue;
        }
        int first = -1, second = -1;
        float closest = kMinColourDistance;
        for (int i = 0; i < static_cast<int>(palette.labs.size()); ++i)
            for (int j = i + 1; j < static_cast<int>(palette.labs.size()); ++j)
                if (const float d = deltaE(palette.labs[i], palette.labs[j]); d < closest) {
                    closest = d;
                    first = i;
                    second = j;
                }
        if (first < 0) return;
        const float wi = static_cast<float>(palette.counts[first]), wj = static_cast<float>(palette.counts[second]);
        const Lab& a = palette.labs[first];
        const Lab& b = palette.labs[second];
        // With 30 cells at lightness 50 and 10 cells at 54, the mean is (1500 + 540) / 40 = 51.
        const Lab mean{(a.l * wi + b.l * wj) / (wi + wj), (a.a * wi + b.a * wj) / (wi + wj),
                       (a.b * wi + b.b * wj) / (wi + wj)};
        // second is the higher index, so removing it first leaves first valid. The references a
        // and b must not be used after this. Two colours become one, so the loop comes to an end.
        palette.remove(second);
        palette.remove(first);
        palette.add(snapToTenths(fromLab(mean)));
    }
}

} // namespace

namespace {

struct Grid {
    int width, height;
    std::vector<int> labels; // per pixel, Picture::kBlank for blank ones
};

// A lone cell in a field of another colour is quantisation noise, not a detail:
// it would be one more cell to hunt for with nothing to show for it.
void absorbLoneCells(Grid& grid) {
    // Neighbours are read from this copy, so cells changed earlier in the scan do not influence
    // later ones.
    const Grid before = grid;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const int own = before.labels[y * grid.width + x];
            if (own == Picture::kBlank) continue;
            std::vector<std::pair<int, int>> tally; // label, count
            bool alone = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
                    const int label = before.labels[ny * grid.width + nx];
                    if (label == Picture::kBlank) continue;
                    if (label == own) alone = false;
                    auto it = std::find_if(tally.begin(), tally.end(), [&](auto& t) { return t.first == label; });
                    if (it == tally.end()) tally.push_back({label, 1});
                    else ++it->second;
                }
            if (!alone || tally.empty()) continue;
            const auto top = std::max_element(tally.begin(), tally.end(),
                                              [](auto& a, auto& b) { return a.second < b.second; });
            // Five of at most eight neighbours is more than half, so no second label can tie. A
            // corner cell has three neighbours and is never changed, and on a straight edge all
            // five must agree.
            constexpr int kMajority = 5;
            if (top->second >= kMajority) grid.labels[y * grid.width + x] = top->first;
        }
}

std::vector<int> countLabels(const Grid& grid, std::size_t colours) {
    std::vector<int> counts(colours, 0);
    for (int label : grid.labels)
        if (label != Picture::kBlank) ++counts[label];
    return counts;
}

// Colours with too few cells give their cells to the nearest remaining colour, the
// smallest first, until every colour is worth a button.
void dropSmallColours(Grid& grid, const std::vector<Lab>& cellLabs, const std::vector<int>& cellPixels,
                      Working& palette) {
    for (;;) {
        const std::vector<int> counts = countLabels(grid, palette.colours.size());
        const auto smallest = std::min_element(counts.begin(), counts.end());
        // The last colour stays however few its cells, so others below is never left empty.
        if (palette.colours.size() <= 1 || *smallest >= kMinCellsPerColour) return;
        const int gone = static_cast<int>(smallest - counts.begin());
        std::vector<Lab> others = palette.labs;
        others.erase(others.begin() + gone);
        // others already lacks gone, so nearestLab answers in the new numbering, and labels above
        // gone move down to match: with colour 2 gone, 4 becomes 3. Each cell is matched by its
        // own source colour, so one dropped colour may be split among several.
        for (std::size_t i = 0; i < cellPixels.size(); ++i) {
            int& label = grid.labels[cellPixels[i]];
            if (label == gone) label = nearestLab(cellLabs[i], others);
            else if (label > gone) --label;
        }
        // No colour is altered or added, so the distances reached by mergeClose still hold.
        palette.remove(gone);
    }
}

} // namespace

Picture makePicture(const RgbaImage& source, const PictureRecipe& recipe) {
    const RgbaImage image = resample(source, recipe.longSide);
    Grid grid{image.width, image.height, std::vector<int>(image.pixels.size(), Picture::kBlank)};
    std::vector<Lab> cellLabs;
    std::vector<int> cellPixels;
    // cellLabs[i] and cellPixels[i] describe the same cell; blank pixels are left out of both and
    // their label stays kBlank.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (image.pixels[i].a >= 0.5f) {
            cellLabs.push_back(toLab(image.pixels[i]));
            cellPixels.push_back(static_cast<int>(i));
        }

    Picture picture{image.width, image.height, grid.labels, {}};
    if (cellLabs.empty()) return picture;

    Working palette;
    for (const Lab& centre : kMeansLab(cellLabs, recipe.maxColours)) palette.add(snapToTenths(fromLab(centre)));
    mergeClose(cellLabs, palette);
    // mergeClose hands back no labels, so they are worked out once more against the final palette.
    const std::vector<int> labels = assign(cellLabs, palette);
    for (std::size_t i = 0; i < cellPixels.size(); ++i) grid.labels[cellPixels[i]] = labels[i];
    // Absorbing comes first because it takes cells away and can push a colour under the minimum.
    absorbLoneCells(grid);
    dropSmallColours(grid, cellLabs, cellPixels, palette);

    picture.cells = grid.labels;
    picture.palette = palette.colours;
    return picture;
}

} // namespace tessera::content
