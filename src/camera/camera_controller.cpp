/*
 * Turns a live camera or a single photo into a small square picture and stores it as a colour PNG
 * and a grey PNG. While capturing, update() copies each new frame into textureColors, and
 * redrawGreyPicture() samples that copy down into displayTexture. Preview() stops the stream, and
 * since the copy stays, size and colour count can still change without a new frame. A photo takes
 * the same path but moves to the preview after its first frame. Process() samples once more in
 * colour, saves both files, registers the picture and loads the next scene.
 */
#include "camera/camera_controller.h"

#include "base/log.h"
#include "camera/colour_reduction.h"
#include "camera/pixelation.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "presentation/music_manager.h"
#include "presentation/toast.h"
#include "state/global_values.h"
#include "state/store_keys.h"

#include <algorithm>

namespace tessera {

namespace {

void setShown(GameObject* element, bool show) {
    if (element) element->setActive(show);
}

constexpr float kToastSeconds = 2.5f;

} // namespace

// Follows the slider at the moment of the call, and a missing slider counts as 0. Methods that
// loop over the picture read it once, so that one size holds throughout.
int CameraController::PictureSize() const {
    return pictureSizeFor(minSize, maxSize, difficultySlider ? difficultySlider->value() : 0.0f);
}

int CameraController::cameraCount() const {
    return static_cast<int>(engine().services().cameras->devices().size());
}

void CameraController::start() {
    setShown(switchCameraButton, cameraCount() > 1);
    refreshLabels();
}

void CameraController::onDestroy() {
    if (cameraStream && cameraStream->isPlaying()) cameraStream->stop();
}

void CameraController::update(float) {
    CameraStream* stream = activeStream();
    // The stream is advanced first, so that didUpdateThisFrame() below speaks of this frame.
    if (stream) stream->update();
    if (state == State::Capturing && stream && stream->isPlaying() && stream->didUpdateThisFrame()) {
        sampleFrame(*stream);
        // Set for a photo: one sampled frame is enough, so the stream stops and the preview opens.
        if (previewOnFirstFrame_) {
            previewOnFirstFrame_ = false;
            stream->stop();
            SetState(State::Previewing);
        }
    }
    const int size = PictureSize();
    // No frames arrive during the preview, so a moved slider has to ask for the redraw itself.
    if (state == State::Previewing && size != prevPictureSize) updateDisplayTexture = true;
    prevPictureSize = size;
    if (updateDisplayTexture) redrawGreyPicture();
    fitPictureToFrame();
    refreshLabels();
}

void CameraController::sampleFrame(CameraStream& stream) {
    // The square takes the frame's shorter side: 1280 by 720 gives 720.
    textureSize = std::min(stream.width(), stream.height());
    if (textureSize <= 0) return;
    readCameraSquare(stream, textureSize, textureColors);
    updateDisplayTexture = true;
    reducedSize_ = 0; // a new frame: any reduction is of the old one
}

std::vector<std::uint8_t> CameraController::GetCameraColors() const {
    std::vector<std::uint8_t> square;
    if (const CameraStream* stream = activeStream()) readCameraSquare(*stream, textureSize, square);
    return square;
}

Colour CameraController::sampleColour(int x, int y) const {
    const int size = PictureSize();
    // The reduction is used only if it was made for this size and this colour count; otherwise the
    // pixel comes from the photo. The row-by-row index matches the order in which
    // refreshReduction() collects its samples.
    if (state == State::Previewing && colours > 0 && reducedSize_ == size && reducedColours_ == colours)
        return reduced_[static_cast<std::size_t>(y) * size + x];
    // Three bytes per texel. Callers check that textureSize is above zero first, as there is
    // nothing to read before the first sampled frame.
    const std::uint8_t* p = textureColors.data() + static_cast<std::size_t>(sampleIndex(textureSize, size, x, y)) * 3;
    return Colour::rgb(p[0], p[1], p[2]);
}

void CameraController::refreshReduction() {
    const int size = PictureSize();
    // Live frames are not reduced, so clustering runs only in the preview, and only when size or
    // colour count has changed or a new frame was sampled.
    if (state != State::Previewing || colours <= 0 || (reducedSize_ == size && reducedColours_ == colours)) return;
    std::vector<Colour> samples;
    samples.reserve(static_cast<std::size_t>(size) * size);
    reducedSize_ = 0; // sampleColour reads the photo itself while this is built
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) samples.push_back(sampleColour(x, y));
    reduced_ = reduceColours(samples, colours);
    reducedSize_ = size;
    reducedColours_ = colours;
}

void CameraController::redrawGreyPicture() {
    if (textureSize <= 0) return;
    const int size = PictureSize();
    // The texture is square, so comparing the width is enough.
    if (!displayTexture || displayTexture->width() != size) CreateNewDisplayTexture();
    refreshReduction();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const float g = greyValue(sampleColour(x, y));
            displayTexture->setPixel(x, y, {g, g, g, 1});
        }
    displayTexture->apply();
    prevPictureSize = size;
}

// A square as large as the frame's shorter side; the message takes its place while there
// is nothing to show.
void CameraController::fitPictureToFrame() {
    const bool nothing = !photo_ && textureSize == 0 && cameraCount() == 0;
    setShown(noCameraMessage, nothing);
    if (!cameraImage) return;
    cameraImage->setActive(!nothing);
    if (!cameraImageParent) return;
    const Vec2 frame = cameraImageParent->localRectSize();
    const float side = std::min(frame.x, frame.y);
    if (cameraImage->rect) cameraImage->rect->sizeDelta = {side, side};
}

void CameraController::refreshLabels() {
    const std::string size = std::to_string(PictureSize());
    if (sizeLabel) sizeLabel->text = size + " \u00D7 " + size;
    if (coloursLabel) coloursLabel->text = colours > 0 ? std::to_string(colours) + " colours" : "As photographed";
}

void CameraController::StartCapturing() {
    setShown(secondCanvas, true);
    if (photo_) { // back from a photo's preview: the live camera again
        photo_.reset();
        previewOnFirstFrame_ = false;
        // Forgets the photo's pixels, so they can be neither redrawn nor stored as if the camera
        // had taken them.
        textureSize = 0;
        updateDisplayTexture = false;
    }
    // Opened on first use and kept, so later captures only play it again.
    if (!cameraStream && cameraCount() > 0) cameraStream = engine().services().cameras->open("", kRequestedFPS);
    // A camera that is already running keeps its slider position and its picture.
    if (cameraStream && cameraStream->isPlaying()) return;
    // The slider goes first, because the new texture takes its size from it.
    if (difficultySlider) difficultySlider->setValue(kSliderStart);
    CreateNewDisplayTexture();
    if (cameraStream) cameraStream->play();
    // Also reached without a camera; fitPictureToFrame() then shows the message as long as nothing
    // was sampled.
    SetState(State::Capturing);
}

void CameraController::showPhoto(std::unique_ptr<CameraStream> photo) {
    // Without a photo the running camera and the current state stay untouched.
    if (!photo) return;
    if (cameraStream && cameraStream->isPlaying()) cameraStream->stop();
    setShown(secondCanvas, true);
    photo_ = std::move(photo);
    if (difficultySlider) difficultySlider->setValue(kSliderStart);
    CreateNewDisplayTexture();
    photo_->play();
    SetState(State::Capturing);
    previewOnFirstFrame_ = true;
}

void CameraController::CreateNewDisplayTexture() {
    const int size = PictureSize();
    displayTexture = makeTexture(size, size, TextureFormat::RGB24);
    displayTexture->filterMode = FilterMode::Point;
    // emplace() replaces any earlier raw image, so the element shows the new texture and not the
    // one of the old size.
    if (cameraImage) cameraImage->rawImage.emplace().texture = displayTexture;
}

void CameraController::SetState(State newState) {
    state = newState;
    // None leaves both containers as they were.
    if (newState == State::None) return;
    setShown(capturingContainer, newState == State::Capturing);
    setShown(previewContainer, newState == State::Previewing);
}

void CameraController::StopCapturing() {
    photo_.reset();
    if (!cameraStream || !cameraStream->isPlaying()) return;
    cameraStream->stop();
    state = State::None;
}

void CameraController::SwitchCamera() {
    if (photo_ || !cameraStream || !cameraStream->isPlaying()) return;
    const std::vector<CameraDevice> devices = engine().services().cameras->devices();
    if (devices.size() < 2) return;
    // Alternates between the first two devices, 0, 1, 0, even when more are present.
    deviceIndex = (deviceIndex + 1) % 2;
    cameraStream->stop();
    // The name changes while the stream is stopped, and play() then starts it under the new one.
    cameraStream->setDeviceName(devices[deviceIndex].name);
    cameraStream->play();
}

void CameraController::Preview() {
    playClick();
    CameraStream* stream = activeStream();
    // Only a playing stream can be frozen, so a second press does nothing more than click.
    if (!stream || !stream->isPlaying()) return;
    stream->stop();
    SetState(State::Previewing);
}

void CameraController::nextColours() {
    playClick();
    const auto* at = std::find(std::begin(kColourChoices), std::end(kColourChoices), colours);
    // Steps to the next choice, and from the last back to the first. A count that is not in the
    // list also restarts at the first. The end test must come before at + 1, which may not step
    // past the end.
    colours = (at == std::end(kColourChoices) || at + 1 == std::end(kColourChoices)) ? kColourChoices[0] : at[1];
    updateDisplayTexture = textureSize > 0;
}

bool CameraController::saveTextureToFile(const Texture& texture, const std::string& folderName,
                                         const std::string& fileName) {
    return saveTexturePng(engine().files().persistentDataPath() + "/" + folderName, fileName, texture);
}

void CameraController::Process() {
    playClick();
    if (textureSize <= 0) { // nothing was ever sampled: there is no picture to store
        logLine("capture: no camera frame yet, nothing to store");
        return;
    }
    const int size = PictureSize();
    // The slider may have moved since the last update(); the grey file must have the same size as
    // the colour one.
    if (!displayTexture || displayTexture->width() != size) redrawGreyPicture();
    // Has to run before the loop below, since sampleColour() falls back to the unreduced photo
    // when the reduction is out of date.
    refreshReduction();
    originalTexture = makeTexture(size, size, TextureFormat::RGBA32);
    originalTexture->filterMode = FilterMode::Point;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) originalTexture->setPixel(x, y, sampleColour(x, y));
    originalTexture->apply();

    // Both files or neither: a colour picture without its grey one is no picture, and a
    // picture that was not stored must not open.
    const std::int32_t n = keys::counter.read(engine().prefs());
    // One number names both files. The counter moves on only after both are saved, so a failed
    // attempt leaves its number for the next.
    const std::string name = std::to_string(n);
    const bool colourSaved = saveTextureToFile(*originalTexture, "Camera/Color", name);
    if (!colourSaved || !saveTextureToFile(*displayTexture, "Camera/Greyscale", name)) {
        if (colourSaved) Files::deleteFile(engine().files().persistentDataPath() + "/Camera/Color/" + name + ".png");
        logLine("capture: could not store camera picture " + name);
        if (Toast::current) Toast::current->Show("Could not save the picture", kToastSeconds);
        return;
    }
    // Read before the push below, so it is the new picture's own index: with three pictures in the
    // list it is 3.
    GlobalValues::currentModel = GlobalValues::selectedCameraModelIndex =
        static_cast<int>(GlobalValues::cameraList.size());
    GlobalValues::cameraList.push_back(makeSprite(displayTexture));
    // Keeps the file number at the same position as the sprite, so the two lists must grow
    // together.
    GlobalValues::cameraListTrack.push_back(n);
    keys::counter.write(engine().prefs(), n + 1);
    engine().loadScene("Main");
}

} // namespace tessera
