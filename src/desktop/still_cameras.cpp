/*
 * Serves one picture file as a camera: the constructor reads it once, and each open() passes that
 * frame to a new stream. If there is no frame, devices() is empty and open() returns null.
 */
#include "desktop/still_cameras.h"

#include "desktop/photo_decoder.h"

namespace tessera {

StillCameras::StillCameras(std::string path, std::optional<int> rotation) : path_(std::move(path)) {
    if (!path_.empty()) frame_ = readPhotoFile(path_);
    // A given rotation replaces the one the frame came with.
    if (frame_ && rotation) frame_->rotation = *rotation;
}

std::vector<CameraDevice> StillCameras::devices() {
    if (!frame_) return {};
    return {{path_}};
}

std::unique_ptr<CameraStream> StillCameras::open(const std::string&, float requestedFPS) {
    if (!frame_) return nullptr;
    // The frame is copied, so the camera can be opened again.
    return std::make_unique<FrameStream>(path_, requestedFPS, FrameStream::Delivery::EveryUpdate, *frame_);
}

std::unique_ptr<CameraStream> StillCameras::openPhoto(const std::string& path) { return openPhotoStream(path); }

std::unique_ptr<CameraStream> openPhotoStream(const std::string& path) {
    std::optional<CameraFrame> frame = readPhotoFile(path);
    if (!frame) return nullptr;
    return std::make_unique<FrameStream>(path, 0.0f, FrameStream::Delivery::OncePerPlay, std::move(*frame));
}

} // namespace tessera
