#pragma once
// Cameras and the photo chooser for tests: a scripted device list and photos by path. Every stream the game
// opens is kept here too, so a test hands it frames and reads back what was asked.
#include "platform/camera.h"
#include "platform/file_chooser.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

// The game's handle on a stream the test also holds.
class SharedStream final : public CameraStream {
public:
    explicit SharedStream(std::shared_ptr<CameraStream> stream) : s_(std::move(stream)) {}
    void play() override { s_->play(); }
    void stop() override { s_->stop(); }
    bool isPlaying() const override { return s_->isPlaying(); }
    void update() override { s_->update(); }
    bool didUpdateThisFrame() const override { return s_->didUpdateThisFrame(); }
    int width() const override { return s_->width(); }
    int height() const override { return s_->height(); }
    int videoRotationAngle() const override { return s_->videoRotationAngle(); }
    Colour getPixel(int x, int y) const override { return s_->getPixel(x, y); }
    void getPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgb) const override {
        s_->getPixels(x, y, w, h, rgb);
    }
    float requestedFPS() const override { return s_->requestedFPS(); }
    void setDeviceName(const std::string& name) override { s_->setDeviceName(name); }
    std::string deviceName() const override { return s_->deviceName(); }

private:
    std::shared_ptr<CameraStream> s_;
};

class ScriptedCameras final : public Cameras {
public:
    std::vector<CameraDevice> list;                       // none by default: a device without a camera
    std::map<std::string, CameraFrame> photos;            // openPhoto finds these; any other path is no photo
    std::vector<std::shared_ptr<FrameStream>> streams;    // camera streams opened, in order
    std::vector<std::string> photosOpened;

    std::vector<CameraDevice> devices() override { return list; }
    std::unique_ptr<CameraStream> open(const std::string& deviceName, float fps) override {
        const std::string name = deviceName.empty() && !list.empty() ? list.front().name : deviceName;
        auto stream = std::make_shared<FrameStream>(name, fps, FrameStream::Delivery::Pushed);
        streams.push_back(stream);
        return std::make_unique<SharedStream>(stream);
    }
    std::unique_ptr<CameraStream> openPhoto(const std::string& path) override {
        photosOpened.push_back(path);
        auto it = photos.find(path);
        if (it == photos.end()) return nullptr;
        return std::make_unique<FrameStream>(path, 0.0f, FrameStream::Delivery::OncePerPlay, it->second);
    }
    FrameStream& last() { return *streams.back(); }
};

// A chooser that answers what the test set: `answer` when the dialog "closes".
class ScriptedFileChooser final : public FileChooser {
public:
    bool present = false;                 // none by default, like a desktop without one
    std::optional<std::string> answer;    // nullopt: the player cancels
    int opened = 0;
    bool closeNow = false;                // the dialog closes at the next poll

    bool available() const override { return present; }
    bool open() override {
        if (!present || open_) return false;
        ++opened;
        open_ = true;
        return true;
    }
    bool isOpen() const override { return open_; }
    std::optional<std::string> poll() override {
        if (!open_ || !closeNow) return std::nullopt;
        open_ = false;
        closeNow = false;
        return answer;
    }

private:
    bool open_ = false;
};

} // namespace tessera
