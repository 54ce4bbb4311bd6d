#pragma once
// The app's private data folder and its files. Paths are full paths (the game builds them
// from persistentDataPath()). Every write is atomic: a temporary file beside the target
// is written, flushed and renamed over it, so a failed write keeps the old file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

class Files {
public:
    explicit Files(std::string dataDir);
    const std::string& persistentDataPath() const { return dataDir_; }

    static bool exists(const std::string& path);            // a regular file
    static bool directoryExists(const std::string& path);
    static std::vector<std::uint8_t> readAllBytes(const std::string& path); // empty when missing
    static bool writeAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool writeText(const std::string& path, const std::string& text);
    static bool deleteFile(const std::string& path);        // true when gone afterwards
    static bool createDirectory(const std::string& path);   // with missing parents
    // File names (not paths) in `folder` matching "*.png", in the order the system lists them.
    static std::vector<std::string> listPng(const std::string& folder);
    // Removes, anywhere under `folder`, the temporary files a write left behind when the
    // game was killed mid-way (".NAME.XXXXXX"); other files are never touched. Returns
    // how many went.
    static int removeStaleTemporaries(const std::string& folder);

private:
    std::string dataDir_;
};

class Texture;
// The texture as PNG at folder + "/" + fileName + ".png", the folder made when missing.
bool saveTexturePng(const std::string& folder, const std::string& fileName, const Texture& texture);

// The data folder: TESSERA_DATA_DIR if set, else $XDG_DATA_HOME/tessera, else
// ~/.local/share/tessera. A --data-dir option of the front end overrides all of them.
std::string defaultDataDir();

} // namespace tessera
