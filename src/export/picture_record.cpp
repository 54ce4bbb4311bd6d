/*
 * Builds a PictureRecord from a picture's grey image, colour image and saved progress, and derives
 * titles and cell numbers. Built-in images come through Resources and camera images are decoded
 * from files, but both loaders end in assemble, which refuses images that are missing or differ in
 * size. After that the layers share one size, so finished() can read them at the same coordinates.
 * The progress layer has to exist before the colouring order is read, because the order is read
 * against it.
 */
#include "export/picture_record.h"

#include "base/log.h"
#include "colouring/colouring_order.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "state/global_values.h"

#include <sstream>
#include <unordered_map>

namespace tessera {

namespace {

// Null when the file yields no bytes or they do not decode. The 1x1 texture is just something to
// load into; callers check the size afterwards.
TextureRef decodeFile(const std::string& path) {
    const auto bytes = Files::readAllBytes(path);
    if (bytes.empty()) return nullptr;
    TextureRef texture = makeTexture(1, 1);
    return texture->loadImage(bytes) ? texture : nullptr;
}

bool sameSize(const TextureRef& a, const TextureRef& b) {
    return a && b && a->width() == b->width() && a->height() == b->height();
}

// The saved progress when it fits the picture, else a layer with nothing coloured.
TextureRef progressLayer(const std::string& path, const Texture& colour) {
    // A file that is missing or does not decode gives the empty layer without a log line; one of
    // the wrong size is logged first.
    TextureRef saved = decodeFile(path);
    if (saved && saved->width() == colour.width() && saved->height() == colour.height()) return saved;
    if (saved) logLine("export: progress file does not fit the picture: " + path);
    TextureRef empty = makeTexture(colour.width(), colour.height());
    empty->fill(Colour::clear());
    return empty;
}

std::optional<PictureRecord> assemble(TextureRef grey, TextureRef colour, const std::string& progressFile,
                                      std::string title, const std::string& what) {
    if (!sameSize(grey, colour)) {
        logLine("export: the images of " + what + " are missing or differ in size");
        return std::nullopt;
    }
    // The colour reference is copied, not moved, because it is dereferenced again for the progress
    // layer and for the order.
    PictureRecord record{grey, colour, progressLayer(progressFile, *colour), {}, std::move(title)};
    record.order = ColouringOrder::read(ColouringOrder::pathFor(progressFile), *record.progress, *colour).cells;
    return record;
}

std::string capitalised(std::string title) {
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

std::string builtinTitle(const std::string& assetsDir, int category, int model) {
    const auto bytes = Files::readAllBytes(assetsDir + "/List/titles.txt");
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    // The trailing space ends the model number: the key "1 2 " matches "1 2 red fox", giving "Red
    // fox", but not "1 20 owl".
    const std::string key = std::to_string(category) + " " + std::to_string(model) + " ";
    while (std::getline(lines, line))
        if (line.rfind(key, 0) == 0) return capitalised(line.substr(key.size()));
    // Without a catalogue line the title counts from one, so model 0 becomes the category's name
    // and "1"; an unknown category uses "Picture".
    const auto& names = GlobalValues::categories;
    const std::string name = category >= 0 && category < static_cast<int>(names.size()) ? names[category] : "Picture";
    return name + " " + std::to_string(model + 1);
}

} // namespace

// Cells with alpha below 0.5 have no colour to fill and are passed over, so a picture without
// coloured cells counts as finished.
bool PictureRecord::finished() const {
    for (int y = 0; y < colour->height(); ++y)
        for (int x = 0; x < colour->width(); ++x)
            if (colour->getPixel(x, y).a >= 0.5f && !isColouredCell(*progress, *colour, x, y)) return false;
    return true;
}

std::optional<PictureRecord> loadBuiltinPicture(Resources& resources, const std::string& dataDir, int category, int model) {
    const std::string folder = "List/" + std::to_string(category) + "/";
    const std::string what = "picture " + std::to_string(model) + " of category " + std::to_string(category);
    return assemble(resources.loadTexture(folder + "Grey/" + std::to_string(model)),
                    resources.loadTexture(folder + "Color/" + std::to_string(model)),
                    dataDir + "/" + folder + std::to_string(model) + "c.png",
                    builtinTitle(resources.assetsDir(), category, model), what);
}

std::optional<PictureRecord> loadCameraPicture(const std::string& dataDir, int fileNumber) {
    const std::string id = std::to_string(fileNumber);
    return assemble(decodeFile(dataDir + "/Camera/Greyscale/" + id + ".png"), decodeFile(dataDir + "/Camera/Color/" + id + ".png"),
                    dataDir + "/Camera/List/" + id + "c.png", pictureTitle("", true, 0, fileNumber), "camera picture " + id);
}

std::string pictureTitle(const std::string& assetsDir, bool camera, int category, int id) {
    return camera ? "My photo " + std::to_string(id) : builtinTitle(assetsDir, category, id);
}

NumberedCells numberCells(const Texture& colour) {
    NumberedCells cells{colour.width(), colour.height(), {}, std::vector<int>(static_cast<std::size_t>(colour.width()) * colour.height(), -1)};
    std::unordered_map<Colour, int, ColourHash> numbers;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const Colour o = colour.getPixel(x, y);
            if (o.a < 0.5f) continue;
            // Rounding comes before the lookup, so nearly equal colours share a number. Cells A,
            // clear, B, A get 0, -1, 1, 0: emplace keeps the number a colour already has.
            const Colour rounded = roundColorToTenth(o);
            const auto [it, added] = numbers.emplace(rounded, static_cast<int>(cells.palette.size()));
            if (added) cells.palette.push_back(rounded);
            cells.number[static_cast<std::size_t>(y) * colour.width() + x] = it->second;
        }
    return cells;
}

} // namespace tessera
