#pragma once
// The share component of every screen that shares: it turns a picture (or the screen) into
// a file in the data folder, waits until the file is there and hands it to the share sheet
// with the invitation text and the store link. A completed share fires AppShared once.
#include "engine/game_object.h"
#include "engine/routine.h"
#include "platform/share.h"
#include "sharing/shared_event.h"

#include <ctime>
#include <string>

namespace tessera {

class Sharing : public Behaviour {
public:
    std::string ScreenshotName = "screenshot.png";
    std::string url; // the store link of the last share

    // The registered instance: the last Sharing to wake up.
    static inline Sharing* sharing = nullptr;
    // Handlers of the next completed share, cleared by the first share that ends with
    // Shared, whichever screen started it. A handler that captures a screen's object names
    // that object as its owner and is removed when it goes.
    static inline SharedEvent AppShared;

    float width() const;  // the screen in pixels
    float height() const;

    void awake() override;
    void onDestroy() override;

    void ShareScreenshotWithText(const TextureRef& texture, bool isFB);
    // ShareScreenshotWithText of the registered instance; a screen without one shares
    // nothing and leaves a line.
    static void shareThroughRegistered(const TextureRef& texture, bool isFB);
    Routine delayedShare(std::string screenShotPath);
    Routine DelayedFacebookShare(std::string screenShotPath);
    // The share sheet's answer. It touches only AppShared, so it is safe to call after the
    // screen that started the share has gone.
    static void ShareCallBack(ShareResult result, const std::string& shareTarget);

    void Screenshot();
    Routine GetScreenshot();
    void Save_Screenshot(const Texture& screenshot);
    Routine DelayedShare_Image(std::string screenShotPath);
    void SystemShare_Image(const std::string& path);
    void Clear_SavedScreenShots();

    static std::string invitationText(const std::string& url);
    // "dd-MM-yyyy_HH:mm:ss_" + name, from a local time.
    static std::string captureFileName(const std::tm& local, const std::string& name);

private:
    std::string sharePath() const;
    ShareContent invitation(const std::string& path) const;
};

} // namespace tessera
