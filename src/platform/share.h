#pragma once
// The system share sheet, the photo-gallery saver and runtime permissions.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tessera {

enum class PermissionStatus { Granted, MayAsk, Denied };

class Permissions {
public:
    virtual ~Permissions() = default;
    virtual PermissionStatus check(const std::string& permission) = 0;
    // Asks the player and waits for the answer; true when granted.
    virtual bool request(const std::string& permission) = 0;
    virtual void openAppSettings() = 0;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // `done` is called with true once the player completed a share.
    virtual void share(const std::string& filePath, const std::string& subject, const std::string& text,
                       std::function<void(bool shared)> done) = 0;
};

class GallerySaver {
public:
    virtual ~GallerySaver() = default;
    virtual bool saveImage(std::span<const std::uint8_t> png, const std::string& album, const std::string& fileName) = 0;
};

} // namespace tessera
