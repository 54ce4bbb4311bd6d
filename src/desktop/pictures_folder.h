#pragma once
// The player's Pictures folder and the gallery saver that writes into it: an album folder
// named after the app, pictures under the name the game gives, never over an older one.
#include "platform/share.h"

#include <string>

namespace tessera {

// `chosen` when given (--pictures-dir); else XDG_PICTURES_DIR from the user's
// user-dirs.dirs; else ~/Pictures.
std::string picturesDirectory(const std::string& chosen = {});

// The XDG_PICTURES_DIR of a user-dirs.dirs text ("$HOME/..." or an absolute path), or "".
std::string picturesDirFromUserDirs(const std::string& text, const std::string& home);

// `folder/fileName`, or with "-2", "-3", ... before the extension when that file exists.
std::string freePath(const std::string& folder, const std::string& fileName);

class PicturesGallerySaver final : public GallerySaver {
public:
    explicit PicturesGallerySaver(std::string picturesDir) : dir_(std::move(picturesDir)) {}
    const std::string& directory() const { return dir_; }
    // Written atomically; a failure (full disk, read-only folder) answers not granted and
    // leaves a log line.
    GallerySave saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                          const std::string& fileName) override;

private:
    std::string dir_;
};

} // namespace tessera
