#pragma once
// Coloured pieces that fall over the screen for a few seconds when the effect is shown
// (the finished picture). Driven by the frame time with a fixed sequence of random
// numbers, so two runs show the same fall.
#include "engine/game_object.h"

#include <cstdint>
#include <vector>

namespace tessera {

class Confetti : public Behaviour {
public:
    float duration = 3.0f;
    int pieceCount = 90;

    void update(float dt) override;

    // Starts the fall again from the top.
    void play();
    bool playing() const { return playing_; }

private:
    struct Piece {
        GameObject* object = nullptr;
        Vec2 start;
        float speed = 0;     // canvas units per second, downward
        float sway = 0;      // sideways swing, canvas units
        float phase = 0;
    };
    void makePieces();
    void place(const Piece& piece) const;
    float nextRandom(); // 0..1

    std::vector<Piece> pieces_;
    float elapsed_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    std::uint64_t lastFrame_ = 0;
    std::uint32_t random_ = 0x9E3779B9u;
};

} // namespace tessera
