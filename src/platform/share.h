#pragma once
// The share sheet, the photo-gallery saver and runtime permissions.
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

// What a share sheet reports when it closes.
enum class ShareResult { Undetermined = 0, Shared = 1, NotShared = 2 };

struct ShareContent {
    std::string filePath;       // the one file shared
    std::string subject;
    std::string text;
    std::string targetPackage;  // empty: any app; else only the app with this package name
};

// `result` runs once, on the main thread, with what the sheet reports and the app the
// player shared to (empty when unknown).
using ShareResultHandler = std::function<void(ShareResult result, const std::string& shareTarget)>;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // `result` may be empty: nobody wants to know.
    virtual void share(const ShareContent& content, ShareResultHandler result) = 0;
    virtual bool isOpen() const = 0;
};

struct GallerySave {
    bool granted = false;  // the image was written (the write permission held)
    std::string path;      // where it went, when written
};

class GallerySaver {
public:
    virtual ~GallerySaver() = default;
    virtual GallerySave saveImage(std::span<const std::uint8_t> png, const std::string& album,
                                  const std::string& fileName) = 0;
};

} // namespace tessera
