#pragma once
// The tutorial "video" on the desktop: a small card, drawn frame by frame, where a finger
// picks a colour and taps the numbered cells of a little picture until it is coloured.
// Loops every few seconds; stopping rewinds it.
#include "platform/engine.h"

namespace tessera {

class PlaceholderVideo final : public VideoPlayer {
public:
    static constexpr int kWidth = 410, kHeight = 480; // the shape of the tutorial panel's screen
    static constexpr double kLoopSeconds = 6;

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
