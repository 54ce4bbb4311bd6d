#pragma once
// The capture screen of the camera gallery: the picture in a frame under the top bar, the
// size slider with the size written beside it, and the two sets of controls: while
// capturing the shutter (with the photo chooser and the camera switch beside it), in the
// preview the colour choice, "Retake" and "Make picture".
#include "engine/engine.h"

namespace tessera {

class CameraController;
class ListManager;

void buildCaptureScreen(GameObject& ui, ListManager& manager, CameraController& camera);

} // namespace tessera
