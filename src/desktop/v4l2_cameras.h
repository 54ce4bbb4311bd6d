#pragma once
// The machine's webcams through V4L2, with libv4l2 turning every driver's format into
// RGB24. Each stream captures on a thread of its own and hands the newest frame over; the
// game's thread never waits on the device, so a slow, busy, unplugged or missing camera
// only means no new frames.
#include "platform/camera.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace tessera {

class V4l2Cameras final : public Cameras {
public:
    std::vector<CameraDevice> devices() override;
    std::unique_ptr<CameraStream> open(const std::string& deviceName, float requestedFPS) override;
    std::unique_ptr<CameraStream> openPhoto(const std::string& path) override;

private:
    void scan();
    std::vector<CameraDevice> list_;
    std::map<std::string, std::string> paths_; // device name -> /dev/videoN
    std::chrono::steady_clock::time_point scanned_{};
    bool everScanned_ = false;
};

// The capture devices present now: their names and device paths.
std::vector<std::pair<std::string, std::string>> findV4l2Cameras();

} // namespace tessera
