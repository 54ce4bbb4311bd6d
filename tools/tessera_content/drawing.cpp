/*
 * Reads pixel art from text in one pass over the lines, with the current section deciding how a
 * line is understood. Legend lines fill a map from character to colour, and grid lines are checked
 * against that map and kept as text. The image is made only after the last line, when the number
 * of rows is known, and a single bad line makes the whole drawing fail.
 */
#include "drawing.h"

#include <fstream>
#include <map>
#include <sstream>

namespace tessera::content {

std::optional<Rgba> parseHexColour(const std::string& word) {
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = word[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // For #f9c6d3 the bytes are 249, 198 and 211, each divided by 255, so red is about 0.976.
    return Rgba{((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f, 1};
}

namespace {

// Also removes the carriage return of Windows line ends, which would otherwise count as a grid
// cell.
std::string trimRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
}

} // namespace

std::optional<RgbaImage> parseDrawing(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RgbaImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::map<char, Rgba> legend{{'.', Rgba{}}};
    std::vector<std::string> rows;
    enum class Section { None, Legend, Grid } section = Section::None;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimRight(line);
        const std::string where = "line " + std::to_string(number) + ": ";
        // Inside the grid a line starting with # is read as a row, not as a comment.
        if (section != Section::Grid && (line.empty() || line[0] == '#')) continue;
        if (line == "legend") section = Section::Legend;
        else if (line == "grid") section = Section::Grid;
        else if (section == Section::Legend) {
            std::istringstream words(line);
            std::string key, hex;
            words >> key >> hex;
            const auto colour = parseHexColour(hex);
            if (key.size() != 1 || key == "." || !colour) return fail(where + "expected \"X #rrggbb\"");
            // A key given twice takes the last colour, even for rows already read, because colours
            // are looked up after the last line.
            legend[key[0]] = *colour;
        } else if (section == Section::Grid) {
            if (line.empty()) continue;
            if (!rows.empty() && line.size() != rows.front().size()) return fail(where + "row of another width");
            for (char c : line)
                if (!legend.count(c)) return fail(where + "'" + std::string(1, c) + "' is not in the legend");
            rows.push_back(line);
        } else return fail(where + "expected \"legend\" or \"grid\"");
    }
    if (rows.empty()) return fail("no grid");
    RgbaImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    // Each character was found in the legend when its row was read, so operator[] adds no entry
    // here.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.at(x, y) = legend[rows[y][x]];
    return image;
}

std::optional<RgbaImage> loadDrawing(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseDrawing(text.str(), error);
}

} // namespace tessera::content
