#pragma once
// The capture screen inside the camera gallery: the live camera as a square grey pixel
// picture of the size the slider chooses, the shutter that freezes it, and processing,
// which stores the frozen photo as a colour and a grey picture and opens it on "Main".
// Sits on the gallery's "Main Camera" object beside ListManager, which switches it on
// (enabled) only in camera mode.
#include "engine/game_object.h"
#include "platform/camera.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

class CameraController : public Behaviour {
  public:
    enum class State : std::int32_t { None = 0, Capturing = 1, Previewing = 2 };
    static constexpr float kRequestedFPS = 24;
    static constexpr float kSliderStart = 0.5f;

    // --- scene references (set by the layout)
    GameObject* secondCanvas = nullptr;      // the capture screen
    int minSize = 50;
    int maxSize = 100;
    GameObject* cameraImageParent = nullptr; // the frame the picture is shown in
    GameObject* cameraImage = nullptr;       // a raw image showing displayTexture
    Slider* difficultySlider = nullptr;
    GameObject* switchCameraButton = nullptr;
    GameObject* capturingContainer = nullptr; // the shutter
    GameObject* previewContainer = nullptr;   // process, the colour choice

    // --- capture
    int deviceIndex = 0;
    std::unique_ptr<CameraStream> cameraStream;
    int textureSize = 0;                    // S
    std::vector<std::uint8_t> textureColors; // S x S RGB, entry x + y * S
    TextureRef displayTexture;
    TextureRef originalTexture;
    int prevPictureSize = 0;
    bool updateDisplayTexture = false;
    State state = State::None;

    // --- beyond the camera: the colour choice of the preview and photos from files
    int colours = 0;                  // 0: as photographed, else at most this many
    Text* sizeLabel = nullptr;        // "64 × 64" beside the slider
    Text* coloursLabel = nullptr;     // the colour choice as it stands
    GameObject* noCameraMessage = nullptr; // shown while there is nothing to show

    int PictureSize() const;

    void start() override;
    void update(float dt) override; // the frame step
    void onDestroy() override;

    void StartCapturing();
    void CreateNewDisplayTexture();
    void SetState(State newState);
    void StopCapturing();
    void SwitchCamera();
    void Preview();
    void Process();
    std::vector<std::uint8_t> GetCameraColors() const;
    bool saveTextureToFile(const Texture& texture, const std::string& folderName, const std::string& fileName);

    // The next colour choice (as photographed, 12, 24, 36, then round again).
    void nextColours();
    // The preview of a photo from a file in place of the camera; it stays until the player
    // goes back to the live camera.
    void showPhoto(std::unique_ptr<CameraStream> photo);
    int cameraCount() const;
    // The sample colour for picture pixel (x, y) of the current size, reduction included.
    Colour sampleColour(int x, int y) const;

  private:
    void sampleFrame(CameraStream& stream);
    void redrawGreyPicture();
    void fitPictureToFrame();
    void refreshLabels();
    void refreshReduction();
    CameraStream* activeStream() const { return photo_ ? photo_.get() : cameraStream.get(); }

    std::unique_ptr<CameraStream> photo_; // a photo from a file, while it is shown
    bool previewOnFirstFrame_ = false;
    std::vector<Colour> reduced_;         // the reduced picture while a choice is active
    int reducedSize_ = 0, reducedColours_ = 0;
};

} // namespace tessera
