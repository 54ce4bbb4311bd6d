// The finished picture leaves the game: saved to the player's pictures, or shared.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "presentation/permission_flow.h"
#include "presentation/toast.h"
#include "sharing/gallery_name.h"
#include "sharing/local_time.h"
#include "sharing/sharing.h"

namespace tessera {

namespace {

constexpr float kSavedToastSeconds = 1.5f;

} // namespace

// The event goes out before the permission is dealt with, so it counts requests, not saved
// pictures.
void GameManager::savetoGallery() {
    engine().services().analytics->designEvent("SaveToGallery", 0.0f);
    withPermission(*engine().services().permissions, kWritePermission, [this] { downloadToGallery(); });
}

void GameManager::downloadToGallery() {
    const TextureRef composed = combineTwoTexture();
    const std::string app = engine().appInfo().productName;
    // The name is built from the product name and the local time of the clock service.
    const GallerySave saved =
        engine().services().gallerySaver->saveImage(composed->encodeToPNG(), app, galleryFileName(app, localNow(*engine().services().clock), ".png"));
    // Without the grant, or with no current Toast, the player gets no message from here.
    if (saved.granted && Toast::current) Toast::current->Show("Saved to Gallery ", kSavedToastSeconds);
}

// Composes the layers afresh on each call, so the shared picture shows the colouring as it stands.
// Apart from the event name, only the final flag differs from shareFB().
void GameManager::share() {
    engine().services().analytics->designEvent("ShareEvent", 0.0f);
    playClick();
    Sharing::shareThroughRegistered(combineTwoTexture(), false);
}

// The picture is always the current one, whatever the control passes.
void GameManager::shareFB(const TextureRef&) {
    engine().services().analytics->designEvent("FaceBookShareEvent", 0.0f);
    playClick();
    Sharing::shareThroughRegistered(combineTwoTexture(), true);
}

} // namespace tessera
