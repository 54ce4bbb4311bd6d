#pragma once
// A first-steps tip: shown until the player has done what it teaches or it has been seen
// for a while, then it fades away for good. Its opacity group carries the fade; while the
// screen asks it to keep out of the way (a zoomed-in picture runs under it) it is not drawn,
// and while a panel covers the screen its time does not run.
#include "engine/game_object.h"

#include <functional>

namespace tessera {

class Tip : public Behaviour {
public:
    std::function<int()> progress;     // the tip is done once this rises above its first value
    std::function<bool()> covered;     // a panel is over the screen: nothing counts yet
    std::function<bool()> outOfTheWay; // not drawn while true
    float showSeconds = 6;
    float fadeSeconds = 0.5f;

    void awake() override; // finds the opacity group (added when missing)
    void update(float dt) override;
    bool gone() const { return fade_ <= 0; }

private:
    OpacityGroup* opacity_ = nullptr;
    int firstProgress_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    float seen_ = 0;
    float fade_ = 1; // 1 shown, 0 gone
};

} // namespace tessera
