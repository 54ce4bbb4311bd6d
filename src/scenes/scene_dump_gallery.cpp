// The gallery's part of the dump: its title, its rows and the picture index of every
// cell in view, top row first; in camera mode also the capture screen's state.
#include "camera/camera_controller.h"
#include "navigation/button_listener.h"
#include "navigation/list_manager.h"
#include "navigation/simple_demo.h"
#include "scenes/scene_dump.h"
#include "state/global_values.h"

#include <algorithm>

namespace tessera {

namespace {

// Sorts by the negated y of the row, so that the highest row comes first: rows at y -100 and -300
// get the keys 100 and 300. Within a row the order is that of the picture indices, not of the
// children.
std::vector<int> cellsInView(const GameObject& content) {
    std::vector<std::pair<float, int>> cells; // (row top, picture index)
    for (int i = 0; i < content.childCount(); ++i) {
        const GameObject* row = content.child(i);
        if (!row->activeSelf()) continue;
        for (int u = 0; u < row->childCount(); ++u) {
            const GameObject* cell = row->child(u);
            // A cell without a picture index is left out, but index 0 counts, since k itself is
            // tested and not the number in it.
            const auto k = pictureIndexOf(cell->child(0));
            if (cell->activeSelf() && k) cells.emplace_back(-row->localPosition.y, *k);
        }
    }
    std::sort(cells.begin(), cells.end());
    std::vector<int> pictures;
    for (const auto& [top, k] : cells)
        pictures.push_back(k);
    return pictures;
}

} // namespace

// Adds nothing at all until the manager and its simpleDemo exist. After that a missing text,
// canvas or scroller gives an empty or false value, and the field is still written.
void dumpGalleryFields(Engine& engine, JsonObject& out) {
    const GameObject* camera = engine.find("Main Camera");
    const ListManager* manager = camera ? camera->getBehaviour<ListManager>() : nullptr;
    if (!manager || !manager->simpleDemo) return;
    const GameObject* content = manager->scroller ? manager->scroller->child(0) : nullptr;
    out.field("title", jsonString(manager->gallerytext ? manager->gallerytext->text : ""))
        .field("rows", jsonNumber(manager->simpleDemo->totalCells))
        .field("captureView", jsonBool(manager->canvas && manager->canvas->activeSelf()))
        .field("cells", jsonArray(content ? cellsInView(*content) : std::vector<int>{}));
    // The state is written as the number of its enumerator, so reordering that enum changes the
    // dump.
    if (const CameraController* capture = manager->cameraController; capture && GlobalValues::isCameraSelected)
        out.field("captureState", jsonNumber(static_cast<int>(capture->state)))
            .field("pictureSize", jsonNumber(capture->PictureSize()))
            .field("cameras", jsonNumber(capture->cameraCount()))
            .field("colours", jsonNumber(capture->colours));
}

} // namespace tessera
