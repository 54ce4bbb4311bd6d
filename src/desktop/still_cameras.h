#pragma once
// A photo file as the device's only camera: every frame shows the same still, so the whole
// capture flow runs on a machine without a webcam (`--camera FILE`). Photos handed in
// (dropped, chosen) read through the same decoder.
#include "platform/camera.h"

#include <optional>
#include <string>

namespace tessera {

class StillCameras final : public Cameras {
public:
    // `rotation` overrides the photo's own when given. No path: a device without cameras
    // that still takes photos handed in.
    StillCameras(std::string path, std::optional<int> rotation);
    bool ready() const { return frame_.has_value(); } // false: the file is no photo

    std::vector<CameraDevice> devices() override;
    std::unique_ptr<CameraStream> open(const std::string& deviceName, float requestedFPS) override;
    std::unique_ptr<CameraStream> openPhoto(const std::string& path) override;

private:
    std::string path_;
    std::optional<CameraFrame> frame_;
};

// A photo file as a stream that delivers its frame once each time it plays.
std::unique_ptr<CameraStream> openPhotoStream(const std::string& path);

} // namespace tessera
