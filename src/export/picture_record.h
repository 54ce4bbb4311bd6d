#pragma once
// A picture as the exports need it: its grey and colour images, the player's progress
// layer, the order the cells were coloured in, and its name. Read from the same files the
// colouring screen reads, so an export shows exactly what the player saved.
#include "base/texture.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

class Resources;

struct PictureRecord {
    TextureRef grey;
    TextureRef colour;   // the picture's own colours
    TextureRef progress; // the player's colour layer; every cell uncoloured when none is saved
    std::vector<int> order;
    std::string title;
    bool finished() const;
};

// Built-in picture `model` of `category`; nothing (with one log line) when its images are
// missing or disagree in size.
std::optional<PictureRecord> loadBuiltinPicture(Resources& resources, const std::string& dataDir, int category, int model);
// A camera picture by its file number.
std::optional<PictureRecord> loadCameraPicture(const std::string& dataDir, int fileNumber);

// The name a sheet carries: the catalogue's title of a built-in picture (its first letter
// made upper case), "My photo N" for camera picture N.
std::string pictureTitle(const std::string& assetsDir, bool camera, int category, int id);

// Cells numbered as the colouring screen numbers them: by the first appearance of each
// tenth-rounded colour, from the bottom row up; -1 for cells without a colour.
struct NumberedCells {
    int width = 0, height = 0;
    std::vector<Colour> palette;
    std::vector<int> number;
};
NumberedCells numberCells(const Texture& colour);

} // namespace tessera
