#pragma once
// What a long press on a gallery picture opens: the screen that has such a menu adds a
// behaviour of this kind to its "Canvas".
#include "engine/game_object.h"

namespace tessera {

class PictureMenu : public Behaviour {
  public:
    // `picture` is the gallery index of the pressed picture.
    virtual void openFor(int picture) = 0;
};

} // namespace tessera
