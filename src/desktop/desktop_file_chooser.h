#pragma once
// The desktop's own file dialog for a photo: zenity, else kdialog, whichever is on PATH.
// It runs as a child process with an argument vector (never through a shell), so no file
// name is ever read as a command; the game polls it each frame and never waits on it.
#include "platform/file_chooser.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessera {

class DesktopFileChooser final : public FileChooser {
public:
    // Looks the dialogs up on PATH once, here.
    DesktopFileChooser();
    ~DesktopFileChooser() override;
    DesktopFileChooser(const DesktopFileChooser&) = delete;
    DesktopFileChooser& operator=(const DesktopFileChooser&) = delete;

    bool available() const override { return !program_.empty(); }
    bool open() override;
    bool isOpen() const override { return child_ > 0; }
    std::optional<std::string> poll() override;

    // The command it would run, program first.
    std::vector<std::string> command() const;

private:
    void drain();
    std::string program_;
    bool zenity_ = false;
    pid_t child_ = -1;
    int output_ = -1;
    std::string answer_;
};

} // namespace tessera
