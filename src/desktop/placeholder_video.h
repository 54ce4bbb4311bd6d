#pragma once
// The tutorial "video" on the desktop: the how-to-play card of tutorial_demo, drawn frame
// by frame. Loops; stopping rewinds it.
#include "desktop/tutorial_demo.h"
#include "platform/engine.h"

namespace tessera {

class PlaceholderVideo final : public VideoPlayer {
public:
    static constexpr int kWidth = TutorialDemo::kWidth, kHeight = TutorialDemo::kHeight;

    PlaceholderVideo();
    void play() override;
    void stop() override;
    bool isPlaying() const override { return playing_; }
    double time() const override { return time_; }
    void advance(double seconds) override;
    TextureRef frame() const override { return frame_; }

private:
    void draw();
    TextureRef frame_;
    double time_ = 0;
    bool playing_ = false;
    int drawnStep_ = -1;
};

} // namespace tessera
