/*
 * Finds the folder for saved pictures and writes images into an album folder below it.
 * picturesDirectory settles the base folder: a given choice first, then the user's XDG setting,
 * then a default under the home folder. saveImage checks both names, creates the album folder,
 * lets freePath pick an unused name and writes the bytes; a failed step is logged and gives an
 * empty result.
 */
#include "desktop/pictures_folder.h"

#include "base/log.h"
#include "engine/files.h"

#include <cstdlib>
#include <sstream>

namespace tessera {

namespace {

// An unset variable reads as an empty one, so callers test for both with empty().
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A name the album folder or file can take as it stands: no folder parts.
bool plainName(const std::string& name) {
    // With no slash and no dot names, the joined path cannot leave the folder it is put in.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        // Blanks before the key are allowed. A commented line begins with # and so fails the
        // comparison.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home /home/me, "$HOME/Pictures" becomes /home/me/Pictures. A value that is still
        // relative afterwards is ignored by the next line.
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        if (value.starts_with("/")) found = value; // the last one counts, as with the shell
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string picturesDirectory(const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    const auto bytes = Files::readAllBytes(config + "/user-dirs.dirs");
    const std::string fromFile = picturesDirFromUserDirs(std::string(bytes.begin(), bytes.end()), home);
    // user-dirs.dirs names the home folder itself when the Pictures folder is switched off.
    if (!fromFile.empty() && fromFile != home) return fromFile;
    return home + "/Pictures";
}

std::string freePath(const std::string& folder, const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    // "a.b.png" splits into "a.b" and ".png", giving "a.b-2.png". A leading dot starts no
    // extension, so ".hidden" becomes ".hidden-2".
    const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    const std::string extension = stem.size() == fileName.size() ? "" : fileName.substr(dot);
    std::string path = folder + "/" + fileName;
    // A folder of that name also counts as taken. Nothing is reserved here: the name is free at
    // the time of the check.
    for (int n = 2; Files::exists(path) || Files::directoryExists(path); ++n)
        path = folder + "/" + stem + "-" + std::to_string(n) + extension;
    return path;
}

GallerySave PicturesGallerySaver::saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                                            const std::string& fileName) {
    if (!plainName(album) || !plainName(fileName)) {
        logLine("gallery: refused the name " + album + "/" + fileName);
        return {};
    }
    const std::string folder = dir_ + "/" + album;
    if (!Files::createDirectory(folder)) {
        logLine("gallery: cannot create " + folder);
        return {};
    }
    const std::string path = freePath(folder, fileName);
    // Empty input is refused before the write is tried, so it leaves no empty file behind.
    if (bytes.empty() || !Files::writeAllBytes(path, bytes)) {
        logLine("gallery: cannot write " + path);
        return {};
    }
    logLine("gallery: saved " + path);
    return {true, path};
}

} // namespace tessera
