/*
 * Builds the capture view, hidden, and hands its parts to ListManager and CameraController. Taps
 * travel from the button lambdas into one of these two; the other way, they reach the elements
 * through the pointers stored in their fields. The two control rows lie in the same place and
 * start inactive, so whoever switches one on must switch the other off. The lambdas hold
 * references, so both objects must live as long as the view.
 */
#include "scenes/capture_screen.h"

#include "camera/camera_controller.h"
#include "navigation/list_manager.h"
#include "scenes/ui_kit.h"

namespace tessera {

namespace {

constexpr float kControlsHeight = 620; // canvas units under the frame
// The row is 120 high, so it spans 460 to 580: clear of the frame, which ends at 620, and of the
// control rows, which span 90 to 350.
constexpr float kSliderRow = 520;      // centre of the slider row above the bottom
constexpr float kButtonRow = 220;      // centre of the buttons
constexpr float kShutter = 210;

void buildFrame(GameObject& view, CameraController& camera) {
    GameObject* frame = makeElement(view, "cameraImageParent",
                                    RectLayout::stretch(Theme::margin, Theme::margin, kControlsHeight,
                                                        Theme::barHeight + Theme::margin));
    GameObject* picture = makeElement(*frame, "cameraImage", RectLayout::fixed({600, 600}));
    picture->outline = Outline{Theme::track, 3};
    GameObject* message = makeElement(*frame, "noCameraMessage", RectLayout::stretch());
    makeText(*message, "icon", glyph(Icon::camera), RectLayout::fixed({300, 240}), {180, Theme::textMuted, Theme::iconFont})
        ->localPosition = {0, 140, 0};
    makeText(*message, "text", "No camera found: drop a photo here or choose one", RectLayout::fixed({900, 200}),
             {Theme::bodySize, Theme::text, Theme::fontBold})
        ->localPosition = {0, -90, 0};
    message->setActive(false);
    camera.cameraImageParent = frame;
    camera.cameraImage = picture;
    camera.noCameraMessage = message;
}

// Measured from the row's centre, the caption covers -500 to -300, the slider -270 to 170 and the
// size text 200 to 500. That leaves 30 between neighbours, so widening one means moving another.
void buildSizeRow(GameObject& view, CameraController& camera) {
    GameObject* row = makeElement(view, "sizeRow", RectLayout::fixed({1000, 120}, {0.5f, 0}));
    row->localPosition = {0, kSliderRow, 0};
    makeText(*row, "sizeCaption", "Cells", RectLayout::fixed({200, 100}, {0, 0.5f}, {0, 0.5f}),
             {Theme::smallSize, Theme::textMuted, Theme::font, TextAlign::Left});
    GameObject* slider = makeSlider(*row, "difficultySlider", {}, RectLayout::fixed({440, 24}));
    slider->localPosition = {-50, 0, 0};
    GameObject* size = makeText(*row, "pictureSize", "", RectLayout::fixed({300, 100}, {1, 0.5f}, {1, 0.5f}),
                                {Theme::bodySize, Theme::text, Theme::fontBold, TextAlign::Right});
    // These point at components inside the elements, so they hold good only while those elements
    // exist.
    camera.difficultySlider = &*slider->slider;
    camera.sizeLabel = &*size->text;
}

GameObject* controlRow(GameObject& view, const std::string& name) {
    GameObject* row = makeElement(view, name, RectLayout::fixed({1000, 260}, {0.5f, 0}));
    row->localPosition = {0, kButtonRow, 0};
    return row;
}

void buildCapturingControls(GameObject& view, ListManager& manager, CameraController& camera, bool canChoose) {
    GameObject* row = controlRow(view, "capturingContainer");
    GameObject* shutter = makeIconButton(
        *row, "Preview", Icon::camera, [&camera] { camera.Preview(); }, RectLayout::fixed({kShutter, kShutter}),
        Theme::textOnAccent);
    shutter->image->colour = Theme::accent;
    // Child 0 is the button's glyph, enlarged here to go with the shutter's own size.
    shutter->child(0)->text->fontSize = 90;
    // Without a file chooser the left place stays empty; the shutter and the camera switch keep
    // their positions.
    if (canChoose) {
        GameObject* choose = makeIconButton(
            *row, "choosePhoto", Icon::folderOpen, [&manager] { manager.choosePhoto(); },
            RectLayout::fixed({Theme::iconButton * 1.2f, Theme::iconButton * 1.2f}));
        choose->localPosition = {-330, 0, 0};
        makeText(*choose, "caption", "Choose a photo", RectLayout::fixed({300, 60}), {Theme::smallSize * 0.8f, Theme::textMuted})
            ->localPosition = {0, -110, 0};
    }
    GameObject* flip = makeIconButton(
        *row, "SwitchCamera", Icon::refresh, [&camera] { camera.SwitchCamera(); },
        RectLayout::fixed({Theme::iconButton * 1.2f, Theme::iconButton * 1.2f}));
    flip->localPosition = {330, 0, 0};
    row->setActive(false);
    camera.capturingContainer = row;
    camera.switchCameraButton = flip;
}

void buildPreviewControls(GameObject& view, ListManager& manager, CameraController& camera) {
    GameObject* row = controlRow(view, "previewContainer");
    GameObject* colours = makeButton(
        *row, "nextColours", "", [&camera] { camera.nextColours(); }, RectLayout::fixed({560, Theme::buttonHeight}), false);
    colours->localPosition = {0, 75, 0};
    // The label starts empty and is left to the controller to fill through this pointer. The
    // caption is added after it, so the label stays child 0.
    camera.coloursLabel = &*colours->child(0)->text;
    makeText(*colours, "coloursCaption", "Colours", RectLayout::fixed({300, 50}, {0.5f, 1}),
             {Theme::smallSize * 0.8f, Theme::textMuted})
        ->localPosition = {0, 36, 0};
    // This ends in the same manager.back() as the top bar's button, so a change there alters both.
    GameObject* retake = makeButton(
        *row, "retake", "Retake", [&manager] { manager.back(); }, RectLayout::fixed({420, Theme::buttonHeight}), false);
    retake->localPosition = {-240, -85, 0};
    GameObject* make = makeButton(
        *row, "Process", "Make picture", [&camera] { camera.Process(); }, RectLayout::fixed({420, Theme::buttonHeight}));
    make->localPosition = {240, -85, 0};
    row->setActive(false);
    camera.previewContainer = row;
}

} // namespace

void buildCaptureScreen(GameObject& ui, ListManager& manager, CameraController& camera) {
    GameObject* view = makeImage(ui, "canvas", RectLayout::stretch(), Theme::background);
    view->setActive(false);
    makeTopBar(*view, "captureBar", "New picture", [&manager] { manager.back(); });
    buildFrame(*view, camera);
    buildSizeRow(*view, camera);
    // Asked once, while building: a chooser that becomes available later gets no button.
    buildCapturingControls(*view, manager, camera, ui.engine()->services().fileChooser->available());
    buildPreviewControls(*view, manager, camera);
    manager.canvas = view;
    camera.secondCanvas = view;
}

} // namespace tessera
