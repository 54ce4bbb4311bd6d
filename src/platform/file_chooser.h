#pragma once
// The desktop's own dialog for choosing a photo file. It runs beside the game: open()
// shows it, and poll() hands over the answer once the player has closed it.
#include <optional>
#include <string>

namespace tessera {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual bool available() const = 0;  // false: this desktop has no chooser to offer
    virtual bool open() = 0;              // false when it could not be shown (or is already open)
    virtual bool isOpen() const = 0;
    // The chosen file once, after the dialog closed with one; nothing while it is open,
    // after a cancel, or when nothing was asked.
    virtual std::optional<std::string> poll() = 0;
};

} // namespace tessera
