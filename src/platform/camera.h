#pragma once
// The device's cameras: a list with names, and a stream of frames from one of them. A
// photo file can stand in for a camera: it shows as a stream that delivers its one frame
// each time it is played. Frames count (0, 0) as the bottom-left pixel.
#include "base/colour.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

struct CameraDevice {
    std::string name;
};

class CameraStream {
public:
    virtual ~CameraStream() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // Takes the newest frame the device has delivered since the last call; the game calls
    // it once a frame, and didUpdateThisFrame tells whether that frame was a new one.
    virtual void update() = 0;
    virtual bool didUpdateThisFrame() const = 0;

    virtual int width() const = 0;  // of the current frame; 0 before the first one
    virtual int height() const = 0;
    virtual int videoRotationAngle() const = 0; // degrees, clockwise

    virtual Colour getPixel(int x, int y) const = 0; // outside the frame: transparent
    // The block of w x h pixels from (x, y) as RGB bytes, bottom row first; outside the
    // frame reads black.
    virtual void getPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgb) const = 0;

    virtual float requestedFPS() const = 0;
    // Chooses the camera by its name in the device list; takes effect at the next play.
    virtual void setDeviceName(const std::string& name) = 0;
    virtual std::string deviceName() const = 0;
};

// One frame in memory: RGB bytes, bottom row first.
struct CameraFrame {
    int width = 0;
    int height = 0;
    int rotation = 0; // degrees clockwise
    std::vector<std::uint8_t> rgb;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const std::uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    Colour pixel(int x, int y) const {
        if (!contains(x, y)) return Colour::clear();
        const std::uint8_t* p = at(x, y);
        return Colour::rgb(p[0], p[1], p[2]);
    }
    void block(int x, int y, int w, int h, std::vector<std::uint8_t>& out) const {
        out.assign(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 3, 0);
        for (int row = 0; row < h; ++row) {
            const int sy = y + row;
            if (sy < 0 || sy >= height) continue;
            const int from = std::max(x, 0), to = std::min(x + w, width);
            if (from >= to) continue;
            std::memcpy(out.data() + (static_cast<std::size_t>(row) * w + (from - x)) * 3, at(from, sy),
                        static_cast<std::size_t>(to - from) * 3);
        }
    }
};

// A stream over frames held in memory: a photo (its frame once per play), a still shown
// as live frames (every update while playing), or frames handed in one by one (push).
class FrameStream final : public CameraStream {
public:
    enum class Delivery { OncePerPlay, EveryUpdate, Pushed };

    FrameStream(std::string device, float fps, Delivery delivery, CameraFrame frame = {})
        : device_(std::move(device)), fps_(fps), delivery_(delivery), frame_(std::move(frame)) {}

    void push(CameraFrame frame) {
        pending_ = std::move(frame);
        hasPending_ = true;
    }
    int plays() const { return plays_; }

    void play() override {
        playing_ = true;
        ++plays_;
        owed_ = delivery_ == Delivery::OncePerPlay;
    }
    void stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }
    void update() override {
        fresh_ = false;
        if (!playing_) return;
        if (delivery_ == Delivery::Pushed) {
            if (!hasPending_) return;
            frame_ = std::move(pending_);
            hasPending_ = false;
            fresh_ = true;
        } else {
            fresh_ = delivery_ == Delivery::EveryUpdate || owed_;
            owed_ = false;
        }
    }
    bool didUpdateThisFrame() const override { return fresh_; }
    int width() const override { return frame_.width; }
    int height() const override { return frame_.height; }
    int videoRotationAngle() const override { return frame_.rotation; }
    Colour getPixel(int x, int y) const override { return frame_.pixel(x, y); }
    void getPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgb) const override {
        frame_.block(x, y, w, h, rgb);
    }
    float requestedFPS() const override { return fps_; }
    void setDeviceName(const std::string& name) override { device_ = name; }
    std::string deviceName() const override { return device_; }

private:
    std::string device_;
    float fps_;
    Delivery delivery_;
    CameraFrame frame_;
    CameraFrame pending_;
    bool hasPending_ = false;
    bool playing_ = false;
    bool fresh_ = false;
    bool owed_ = false;
    int plays_ = 0;
};

class Cameras {
public:
    virtual ~Cameras() = default;
    virtual std::vector<CameraDevice> devices() = 0;
    // A stream on the named camera (empty: the default one), not yet playing.
    virtual std::unique_ptr<CameraStream> open(const std::string& deviceName, float requestedFPS) = 0;
    // The photo at `path` as a stream, or nullptr when the file is no photo the game can
    // use (unreadable, not an image, or too large).
    virtual std::unique_ptr<CameraStream> openPhoto(const std::string& path) = 0;
};

} // namespace tessera
