/*
 * Carries out the share sheet's buttons and turns their outcomes into one report to the caller.
 * Each action ends in worked(), which shows a message and reports Shared, or failed(), which shows
 * and logs a message. Closing or destroying the sheet reports NotShared, which report() drops if
 * an answer was already given. Saving is shared by two buttons through save(), which remembers the
 * path.
 */
#include "sharing/share_panel.h"

#include "base/log.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "presentation/animation_manager.h"
#include "presentation/music_manager.h"
#include "sharing/gallery_name.h"
#include "sharing/local_time.h"

#include <utility>

namespace tessera {

namespace {

// Letters, digits and -._~/ stay; everything else is %XX, so a folder name can hold any
// character and still be one file address.
std::string percentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so the shift gives a valid index into
    // kHex. A space, 0x20, becomes %20.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string SharePanel::folderUrl(const std::string& filePath) {
    const auto slash = filePath.rfind('/');
    // "/home/a/Pictures/x.png" gives "/home/a/Pictures"; a file in the root, or a path with no
    // slash, gives "/".
    const std::string folder = slash == std::string::npos || slash == 0 ? "/" : filePath.substr(0, slash);
    return "file://" + percentEncoded(folder);
}

void SharePanel::copyTextAndLink() {
    playClick();
    if (engine().services().clipboard->setText(content.text)) worked("Text and link copied");
    else failed("Could not copy the text");
}

void SharePanel::copyPicture() {
    playClick();
    const auto png = Files::readAllBytes(content.filePath);
    if (!png.empty() && engine().services().clipboard->setImagePng(png)) worked("Picture copied");
    else failed("Could not copy the picture");
}

bool SharePanel::save() {
    // A second press, or showing the folder after saving, reuses the first file instead of writing
    // another copy.
    if (!savedPath_.empty()) return true;
    const auto png = Files::readAllBytes(content.filePath);
    const std::string app = engine().appInfo().productName;
    const GallerySave saved =
        png.empty() ? GallerySave{} : engine().services().gallerySaver->saveImage(png, app, galleryFileName(app, localNow(*engine().services().clock), ".png"));
    // A refused save leaves the path empty, so the next press tries again.
    if (saved.granted) savedPath_ = saved.path;
    return saved.granted;
}

void SharePanel::saveToPictures() {
    playClick();
    if (save()) worked("Saved to Pictures");
    else failed("Could not save the picture");
}

// A folder needs a file in it: the picture is saved first when it was not yet.
void SharePanel::showInFolder() {
    playClick();
    if (!save()) return failed("Could not save the picture");
    engine().openURL(folderUrl(savedPath_));
    worked("Saved to Pictures");
}

void SharePanel::closeShareSheet() {
    if (closing_) return;
    // The sheet lives on during its closing animation, and this keeps a second press from starting
    // another close.
    closing_ = true;
    gameObject().name = "closedShareSheet"; // the sheet no longer counts as open
    playClick();
    report(ShareResult::NotShared); // nothing when an action already reported
    GameObject* sheet = &gameObject();
    if (!panel) return engine().destroy(sheet);
    // The callback holds the sheet and the engine rather than this panel, and destroys the sheet
    // once the animation is done.
    closePanelAnimated(*panel, [sheet, &engine = engine()] { engine.destroy(sheet); });
}

void SharePanel::onDestroy() { report(ShareResult::NotShared); }

void SharePanel::worked(const std::string& message) {
    if (status) status->text = message;
    report(ShareResult::Shared);
}

// Does not report, so the player can still try another action and have it count.
void SharePanel::failed(const std::string& message) {
    if (status) status->text = message;
    logLine("share sheet: " + message);
}

void SharePanel::report(ShareResult r) {
    if (reported_) return;
    // Set before the handler runs, so a handler that closes the sheet cannot trigger a second
    // report.
    reported_ = true;
    if (auto handler = std::exchange(result, {})) handler(r, {});
}

} // namespace tessera
