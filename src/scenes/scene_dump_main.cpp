// The colouring screen's part of the dump: the picture's analysis and progress, the
// palette, the view and the number labels.
#include "colouring/camera_handler.h"
#include "colouring/game_manager.h"
#include "export/keepsakes.h"
#include "scenes/scene_dump.h"
#include "state/store_keys.h"

namespace tessera {

namespace {

// Writes one entry for each child, "null" where a button has no image, so that an entry's place in
// the array stays the button's place in the list. A null list gives an empty array.
std::vector<std::string> paletteColours(const GameObject* list) {
    std::vector<std::string> colours;
    for (int i = 0; list && i < list->childCount(); ++i) {
        const GameObject* button = list->child(i);
        colours.push_back(button->image ? jsonArray(button->image->colour) : "null");
    }
    return colours;
}

// Picks out the canvas children named "Font" that have a text and are not destroyed. Inactive
// labels are included, because activeSelf is not asked.
std::vector<std::string> numberLabels(const GameObject* canvas) {
    std::vector<std::string> labels;
    for (int i = 0; canvas && i < canvas->childCount(); ++i) {
        const GameObject* label = canvas->child(i);
        if (label->name == "Font" && label->text && !label->destroyed()) labels.push_back(jsonString(label->text->text));
    }
    return labels;
}

} // namespace

// Adds nothing unless "Main Camera" exists and carries a GameManager.
void dumpMainFields(Engine& engine, JsonObject& out) {
    const GameObject* camera = engine.find("Main Camera");
    const GameManager* gm = camera ? camera->getBehaviour<GameManager>() : nullptr;
    if (!gm) return;
    // The manager's own reference comes first; while it is unset, the handler on the same camera
    // is used.
    const CameraHandler* handler = gm->cameraHandler ? gm->cameraHandler : camera->getBehaviour<CameraHandler>();

    std::vector<int> remaining;
    // One number for each entry of the mapping, in its order: how many cells that entry lists at
    // this moment.
    for (const auto& cells : gm->mapping) remaining.push_back(static_cast<int>(cells.size()));

    // Where an object is missing, picturePosition and mouseGesture become null, so their keys are
    // present in each dump that gets this far. The gesture is written as the number of its
    // enumerator, and minimapShown says only whether an object of that name was found.
    out.field("textureSize", jsonArray(gm->textureSize))
        .field("currentIndex", jsonNumber(gm->currentIndex))
        .field("totalPixels", jsonNumber(gm->totalPixels))
        .field("totalColorPixels", jsonNumber(gm->totalColorPixels))
        .field("colorCountList", jsonArray(gm->colorCountList))
        .field("remaining", jsonArray(remaining))
        .field("palette", jsonArray(paletteColours(gm->colorButtonList)))
        .field("isDone", jsonBool(gm->isDone))
        .field("isTextureComplete", jsonBool(gm->isTextureComplete))
        .field("orthographicSize", jsonNumber(engine.view().orthographicSize))
        .field("picturePosition", gm->spriteController ? jsonArray(gm->spriteController->position()) : "null")
        .field("mouseGesture", handler ? jsonNumber(static_cast<int>(handler->mouseGesture)) : "null")
        .field("canReset", jsonBool(gm->canReset))
        .field("labels", jsonArray(numberLabels(gm->canvas)))
        .field("colouringOrder", jsonNumber(static_cast<int>(gm->colouringOrder.cells.size())))
        .field("canUndo", jsonBool(gm->canUndo()))
        .field("canRedo", jsonBool(gm->canRedo()))
        .field("minimapShown", jsonBool(engine.find("minimap") != nullptr))
        .field("colourBlindAid", jsonBool(keys::colourBlindAid.read(engine.prefs()) != 0));
    // The keepsake fields depend on a behaviour of the "Canvas" object and, unlike the fields
    // above, are left out entirely when it is not there.
    const GameObject* canvas = engine.find("Canvas");
    if (const Keepsakes* keepsakes = canvas ? canvas->getBehaviour<Keepsakes>() : nullptr)
        out.field("keepsakeBusy", jsonBool(keepsakes->busy())).field("lastKeepsake", jsonString(keepsakes->lastSaved()));
}

} // namespace tessera
