// The finished picture leaves the game: saved to the player's pictures, or shared.
#include "colouring/game_manager.h"

#include "base/log.h"
#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "presentation/toast.h"
#include "sharing/gallery_name.h"
#include "sharing/local_time.h"
#include "sharing/sharing.h"

namespace tessera {

namespace {

constexpr float kSavedToastSeconds = 1.5f;

// Every screen that shares has its Sharing; a layout without one shares nothing.
void shareThroughSharing(const TextureRef& picture, bool isFB) {
    if (Sharing::sharing) Sharing::sharing->ShareScreenshotWithText(picture, isFB);
    else logLine("share: no Sharing on this screen");
}

} // namespace

void GameManager::savetoGallery() {
    engine().services().analytics->designEvent("SaveToGallery", 0.0f);
    Permissions& permissions = *engine().services().permissions;
    switch (permissions.check(kWritePermission)) {
    case PermissionStatus::Granted:
        playClick();
        downloadToGallery();
        break;
    case PermissionStatus::MayAsk:
        if (permissions.request(kWritePermission)) downloadToGallery();
        break;
    case PermissionStatus::Denied: permissions.openAppSettings(); break;
    }
}

void GameManager::downloadToGallery() {
    const TextureRef composed = combineTwoTexture();
    const std::string app = engine().appInfo().productName;
    const GallerySave saved =
        engine().services().gallerySaver->saveImage(composed->encodeToPNG(), app, galleryFileName(app, localNow(*engine().services().clock), ".png"));
    if (saved.granted && Toast::current) Toast::current->Show("Saved to Gallery ", kSavedToastSeconds);
}

void GameManager::share() {
    engine().services().analytics->designEvent("ShareEvent", 0.0f);
    playClick();
    shareThroughSharing(combineTwoTexture(), false);
}

// The picture is always the current one, whatever the control passes.
void GameManager::shareFB(const TextureRef&) {
    engine().services().analytics->designEvent("FaceBookShareEvent", 0.0f);
    playClick();
    shareThroughSharing(combineTwoTexture(), true);
}

} // namespace tessera
