/*
 * Writes a picture to a PNG in the data folder and then opens the platform's share sheet on it.
 * Capturing may finish later than the call that asked for it, so routines poll for the file and
 * share once it exists. Shares with the invitation text go to ShareCallBack, which fires AppShared
 * on success; the plain screenshot route passes no handler and fires nothing. The most recent
 * awake() registers its object in sharing, through which shareThroughRegistered() reaches it.
 */
#include "sharing/sharing.h"

#include "base/log.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "sharing/local_time.h"
#include "sharing/most_used_method.h"

#include <memory>
#include <optional>

namespace tessera {

namespace {

constexpr float kFilePoll = 0.05f; // seconds between looks for the share file

bool writePng(const std::string& path, const Texture& picture) {
    const auto png = picture.encodeToPNG();
    if (!png.empty() && Files::writeAllBytes(path, png)) return true;
    logLine("share: cannot write " + path);
    return false;
}

} // namespace

float Sharing::width() const { return static_cast<float>(engine().view().screenWidth()); }
float Sharing::height() const { return static_cast<float>(engine().view().screenHeight()); }

void Sharing::awake() { sharing = this; }

void Sharing::onDestroy() {
    // Another Sharing may have registered since, and its pointer must survive this one's end.
    if (sharing == this) sharing = nullptr;
}

std::string Sharing::invitationText(const std::string& url) {
    return "Explore and release your Inner artist as did I\n" + url + "\n";
}

std::string Sharing::captureFileName(const std::tm& local, const std::string& name) {
    return formatTime(local, "%d-%m-%Y_%H:%M:%S") + "_" + name;
}

std::string Sharing::sharePath() const { return engine().files().persistentDataPath() + "/" + ScreenshotName; }

ShareContent Sharing::invitation(const std::string& path) const {
    return {path, engine().appInfo().productName, invitationText(url), {}};
}

void Sharing::ShareScreenshotWithText(const TextureRef& texture, bool isFB) {
    // Must be set before the routine shares, since invitation() puts this member into the text.
    url = MostUsedMethod::Instance().getRateUsLink(engine());
    const std::string path = sharePath();
    // The path is the same for each invitation share, so a leftover file would end the wait at
    // once and the previous picture would be shared.
    if (Files::exists(path)) Files::deleteFile(path);
    if (!texture) {
        // The path is captured by value because the callback may run after this function has
        // returned.
        engine().services().screenCapture->captureFrame([path](TextureRef frame) {
            if (frame) writePng(path, *frame);
            else logLine("share: the screen could not be read");
        });
    } else {
        writePng(path, *texture);
    }
    engine().startRoutine(gameObject(), isFB ? DelayedFacebookShare(path) : delayedShare(path));
}

void Sharing::shareThroughRegistered(const TextureRef& texture, bool isFB) {
    if (sharing) sharing->ShareScreenshotWithText(texture, isFB);
    else logLine("share: no Sharing on this screen");
}

// Takes the path by value: the coroutine keeps its own copy across waits, where a reference to the
// caller's string would dangle.
Routine Sharing::delayedShare(std::string screenShotPath) {
    while (!Files::exists(screenShotPath)) co_await WaitSeconds{kFilePoll};
    engine().services().shareSheet->share(invitation(screenShotPath), &Sharing::ShareCallBack);
}

Routine Sharing::DelayedFacebookShare(std::string screenShotPath) {
    while (!Files::exists(screenShotPath)) co_await WaitSeconds{kFilePoll};
    // Without the app the routine ends with no sheet and no callback, so handlers in AppShared
    // stay for a later share.
    if (!MostUsedMethod::checkPackageAppIsPresent(*engine().services().packages, MostUsedMethod::kFacebookPackage)) {
        logLine("Facebook Isn't installed at this device !");
        co_return;
    }
    ShareContent content = invitation(screenShotPath);
    content.targetPackage = MostUsedMethod::kFacebookPackage;
    engine().services().shareSheet->share(content, &Sharing::ShareCallBack);
}

void Sharing::ShareCallBack(ShareResult result, const std::string&) {
    // Any other result leaves the handlers waiting for the next share.
    if (result == ShareResult::Shared) AppShared.fire();
}

void Sharing::Screenshot() { engine().startRoutine(gameObject(), GetScreenshot()); }

Routine Sharing::GetScreenshot() {
    // Two levels of empty: no value means the capture has not answered yet, while a null texture
    // inside means it answered but failed. The shared pointer keeps the slot alive for both the
    // callback and this routine.
    auto frame = std::make_shared<std::optional<TextureRef>>();
    engine().services().screenCapture->captureFrame([frame](TextureRef t) { *frame = std::move(t); });
    WaitUntil drawn{[frame] { return frame->has_value(); }};
    co_await std::move(drawn);
    if (!**frame) {
        logLine("screenshot: the screen could not be read");
        co_return;
    }
    // The three stars go through the shared pointer, the optional and the texture reference.
    Save_Screenshot(***frame);
}

void Sharing::Save_Screenshot(const Texture& screenshot) {
    // The time in the name keeps captures taken in different seconds apart, unlike the single file
    // of sharePath().
    const std::string path =
        engine().files().persistentDataPath() + "/" + captureFileName(localNow(*engine().services().clock), ScreenshotName);
    writePng(path, screenshot);
    engine().startRoutine(gameObject(), DelayedShare_Image(path));
}

Routine Sharing::DelayedShare_Image(std::string screenShotPath) {
    while (!Files::exists(screenShotPath)) co_await WaitSeconds{kFilePoll};
    SystemShare_Image(screenShotPath);
}

void Sharing::SystemShare_Image(const std::string& path) {
    engine().services().shareSheet->share({path, "Subject goes here", "Hello world!", {}}, nullptr);
}

// Only files directly in the data folder: the progress lives in sub-folders.
void Sharing::Clear_SavedScreenShots() {
    const std::string folder = engine().files().persistentDataPath();
    for (const auto& name : Files::listPng(folder)) Files::deleteFile(folder + "/" + name);
}

} // namespace tessera
