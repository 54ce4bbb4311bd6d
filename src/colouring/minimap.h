#pragma once
// A small picture of the whole image in a corner while the view is zoomed in: grey where
// uncoloured, coloured where coloured, with the rectangle the view shows on it. A press
// or a drag on it brings that point of the picture to the middle of the view, as far as
// the view's limits let it go.
#include "engine/game_object.h"

namespace tessera {

class CameraHandler;
class GameManager;

class Minimap : public Behaviour {
public:
    // Shown while the view size is below this share of the start-up size.
    static constexpr float kShownBelow = 0.75f;
    static constexpr float kLongestSide = 260; // canvas units of the picture on it
    static constexpr float kCardInset = 8;     // the card's rim round the picture

    GameManager* gameManager = nullptr;
    CameraHandler* cameraHandler = nullptr;
    GameObject* card = nullptr;      // shown or hidden; takes the presses
    RawImage* grey = nullptr;        // the grey picture, filling the card's inner rect
    RawImage* colour = nullptr;      // the colour layer over it
    GameObject* picture = nullptr;   // the element of both pictures (the grey one)
    GameObject* viewRect = nullptr;  // its anchors are the shown part of the picture

    void update(float dt) override;
    bool wanted() const; // zoomed in past the threshold on an open, unfinished picture

private:
    void fitToPicture();
    void placeViewRect();
    void moveViewTo(Vec2 canvasPoint);
    int fittedW_ = 0, fittedH_ = 0;
};

} // namespace tessera
