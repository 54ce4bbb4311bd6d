#pragma once
// The desktop's answers to the game's system questions: who the app is, opening links in
// the browser, the tutorial video, and design events written to the developer log.
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/packages.h"
#include "platform/review.h"
#include "platform/share.h"

#include <map>
#include <string>

namespace tessera {

class DesktopSystem final : public SystemServices {
public:
    AppInfo info;
    AppInfo appInfo() const override { return info; }
    void openURL(const std::string& url) override;
    std::unique_ptr<VideoPlayer> createVideoPlayer(const std::string& clip) override;
};

// Design events go to the developer log, nowhere else: the desktop build sends nothing.
class LogAnalytics final : public Analytics {
public:
    void initialize() override;
    void designEvent(const std::string& text, std::optional<float> value = std::nullopt) override;
};

// A desktop asks no permission to write the player's own folders.
class DesktopPermissions final : public Permissions {
public:
    PermissionStatus check(const std::string&) override { return PermissionStatus::Granted; }
    bool request(const std::string&) override { return true; }
    void openAppSettings() override {}
};

// A desktop has no store: the review flow cannot be asked for, so the game opens the
// store link instead.
class DesktopReview final : public ReviewFlow {
public:
    void requestReviewFlow(Done done) override;
    void launchReviewFlow(Done done) override;
};

// Phone apps never exist here; what stands for one is a handler of its link scheme, as
// `xdg-mime query default x-scheme-handler/<scheme>` names it. Unknown packages are absent.
class LinkHandlerPackages final : public InstalledPackages {
public:
    static const std::map<std::string, std::string>& schemes(); // package -> scheme
    bool isInstalled(const std::string& packageId) override;
};

} // namespace tessera
