#pragma once
// The browser's share sheet and gallery saver. Sharing uses the Web Share API with the
// file where the browser can share files (phones), else the game's own sheet, as on the
// desktop (copy, save); saving to the gallery downloads the picture, which a phone keeps
// in its downloads and photos. The browser answers a share later, so the answer is handed
// to the game at the start of a frame (deliver), never in the middle of one.
#include "platform/share.h"

#include <map>
#include <utility>
#include <vector>

namespace tessera {

class WebShareSheet final : public ShareSheet {
public:
    explicit WebShareSheet(ShareSheet& ownSheet) : ownSheet_(ownSheet) {}
    // A browser cannot address one app: a share meant for one goes to the sheet as any other.
    void share(const ShareContent& content, ShareResultHandler result) override;
    bool isOpen() const override { return !waiting_.empty() || ownSheet_.isOpen(); }
    // Called by the page when the browser has answered share number `id`.
    void answered(int id, bool shared);
    // Hands the answers that came in since the last frame to the game.
    void deliver();

private:
    ShareSheet& ownSheet_;
    int next_ = 1;
    std::map<int, ShareResultHandler> waiting_;
    std::vector<std::pair<int, bool>> answers_;
};

class WebGallerySaver final : public GallerySaver {
public:
    // The picture (or GIF, or PDF, by the name's ending) as a download named after the album.
    GallerySave saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                          const std::string& fileName) override;
};

} // namespace tessera
