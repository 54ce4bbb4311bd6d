/*
 * Loads the picture that was pressed in the gallery, from the built-in set or the camera's list,
 * shows the panel for it and passes it to Keepsakes when an export is chosen.
 */
#include "export/keepsake_menu.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "state/global_values.h"

namespace tessera {

namespace {

// The picture at gallery index `k` of the set on show.
std::optional<PictureRecord> galleryPicture(Engine& engine, int k) {
    const std::string data = engine.files().persistentDataPath();
    if (!GlobalValues::isCameraSelected)
        return loadBuiltinPicture(engine.resources(), data, GlobalValues::currentCategory, k);
    const auto& track = GlobalValues::cameraListTrack;
    if (k < 0 || k >= static_cast<int>(track.size())) return std::nullopt;
    return loadCameraPicture(data, track[k]);
}

} // namespace

void KeepsakeMenu::openFor(int picture) {
    // Assigned before the checks, so a picture that cannot be loaded also clears the former
    // choice, and make then does nothing.
    chosen_ = galleryPicture(engine(), picture);
    if (!chosen_ || !panel) return;
    playClick();
    if (title) title->text = chosen_->title;
    if (timelapseButton) timelapseButton->setActive(chosen_->finished());
    panel->setActive(true);
    animationManager.panelOpenAnimation(*panel);
}

void KeepsakeMenu::exportTimelapse() { make(Keepsakes::Kind::Timelapse); }

void KeepsakeMenu::printSheet() { make(Keepsakes::Kind::Sheet); }

void KeepsakeMenu::make(Keepsakes::Kind kind) {
    if (!chosen_ || !keepsakes) return;
    playClick();
    // The panel stays open when the job is refused, for instance while another one is running.
    if (keepsakes->make(kind, *chosen_)) closeKeepsakePanel();
}

void KeepsakeMenu::closeKeepsakePanel() {
    if (panel) panel->setActive(false);
}

} // namespace tessera
