#pragma once
// The browser's share sheet and gallery saver. Sharing uses the Web Share API with the
// file where the browser can share files, else its text and link go to the clipboard;
// saving to the gallery downloads the picture, which a phone keeps in its downloads and
// photos. The browser answers a share later, so the answer is handed to the game at the
// start of a frame (deliver), never in the middle of one.
#include "platform/share.h"

#include <map>
#include <utility>
#include <vector>

namespace tessera {

class WebShareSheet final : public ShareSheet {
public:
    void share(const std::string& filePath, const std::string& subject, const std::string& text,
               std::function<void(bool shared)> done) override;
    // Called by the page when the browser has answered share number `id`.
    void answered(int id, bool shared);
    // Hands the answers that came in since the last frame to the game.
    void deliver();

private:
    int next_ = 1;
    std::map<int, std::function<void(bool)>> waiting_;
    std::vector<std::pair<int, bool>> answers_;
};

class WebGallerySaver final : public GallerySaver {
public:
    bool saveImage(std::span<const std::uint8_t> png, const std::string& album, const std::string& fileName) override;
};

} // namespace tessera
