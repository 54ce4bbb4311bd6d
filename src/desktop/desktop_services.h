#pragma once
// The desktop's answers to the game's system questions: who the app is, opening links in
// the browser, the tutorial video, and design events written to the developer log.
#include "platform/analytics.h"
#include "platform/engine.h"

namespace tessera {

class DesktopSystem final : public SystemServices {
public:
    AppInfo appInfo() const override { return {}; }
    void openURL(const std::string& url) override;
    std::unique_ptr<VideoPlayer> createVideoPlayer(const std::string& clip) override;
};

// Design events go to the developer log, nowhere else: the desktop build sends nothing.
class LogAnalytics final : public Analytics {
public:
    void initialize() override;
    void designEvent(const std::string& text, std::optional<float> value = std::nullopt) override;
};

} // namespace tessera
