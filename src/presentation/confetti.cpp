/*
 * Each frame places the pieces from their start values and the elapsed time. The first update
 * starts the fall, a finished fall stays hidden, and a gap in the frame count starts it over. The
 * pieces are built once and reused by later falls.
 */
#include "presentation/confetti.h"

#include "engine/engine.h"

#include <cmath>

namespace tessera {

namespace {

constexpr Colour kColours[] = {
    {0.96f, 0.36f, 0.36f, 1}, {0.99f, 0.75f, 0.25f, 1}, {0.36f, 0.78f, 0.48f, 1},
    {0.29f, 0.56f, 0.89f, 1}, {0.66f, 0.45f, 0.88f, 1}, {0.98f, 0.55f, 0.75f, 1},
};
constexpr float kPieceWidth = 18;
constexpr float kPieceHeight = 30;
constexpr float kSwingPerSecond = 3.0f;

} // namespace

// A small linear congruential generator: the same fall on every run.
float Confetti::nextRandom() {
    random_ = random_ * 1664525u + 1013904223u;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void Confetti::makePieces() {
    const Vec2 screen = engine().view().canvasSize();
    for (int i = 0; i < pieceCount; ++i) {
        Piece piece;
        piece.object = gameObject().addChild("piece");
        piece.object->rect = RectLayout::fixed({kPieceWidth, kPieceHeight}, {0, 0});
        Image& image = piece.object->image.emplace();
        image.colour = kColours[i % std::size(kColours)];
        image.raycastTarget = false;
        // Pieces start above the top edge and are all below the bottom one by the end.
        piece.start = {nextRandom() * screen.x, screen.y + kPieceHeight + nextRandom() * screen.y * 0.4f};
        const float fallSeconds = duration * (0.55f + 0.4f * nextRandom());
        // Fall times run from 0.55 to 0.95 of duration, 1.65 to 2.85 s when it is 3 s; the speed
        // brings the piece to y = -30 in that time.
        piece.speed = (piece.start.y + kPieceHeight) / fallSeconds;
        piece.sway = 20 + 40 * nextRandom();
        piece.phase = nextRandom() * 6.2831853f;
        pieces_.push_back(piece);
    }
}

void Confetti::place(const Piece& piece) const {
    const float x = piece.start.x + piece.sway * std::sin(piece.phase + elapsed_ * kSwingPerSecond);
    const float y = piece.start.y - piece.speed * elapsed_;
    piece.object->localPosition = {x, y, 0};
    piece.object->setActive(playing_);
}

void Confetti::play() {
    // Speeds are fixed when the pieces are made, so a later change of duration or pieceCount does
    // not reach them.
    if (pieces_.empty()) makePieces();
    elapsed_ = 0;
    playing_ = true;
    finished_ = false;
    lastFrame_ = engine().frameCount();
    for (const Piece& piece : pieces_) place(piece);
}

void Confetti::update(float dt) {
    // Shown again after a pause (hidden in between): the fall starts over.
    const std::uint64_t frame = engine().frameCount();
    // Frame 11 after 10 goes on; 14 after 10 means updates were missed.
    const bool reshown = frame > lastFrame_ + 1;
    lastFrame_ = frame;
    if ((!playing_ && !finished_) || reshown) {
        play();
        return;
    }
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration) {
        playing_ = false;
        finished_ = true;
    }
    // When the fall has just ended, playing_ is already false and this pass hides the pieces.
    for (const Piece& piece : pieces_) place(piece);
}

} // namespace tessera
