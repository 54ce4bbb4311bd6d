#pragma once
// Each palette button's ring fills as its colour is coloured (whatever coloured it: a tap,
// a drag, a tool, or taking a stroke back), and a press held on a button says how many of
// its cells are left, without selecting it.
#include "engine/game_object.h"
#include "engine/long_press.h"

#include <string>

namespace tessera {

class GameManager;

class PaletteRings : public Behaviour {
public:
    static constexpr float kLongPressSeconds = 0.6f;
    static constexpr float kToastSeconds = 1.5f;

    GameManager* gameManager = nullptr;

    void update(float dt) override;
    static std::string leftText(int cells); // "23 left"

private:
    void fillRings() const;
    void watchLongPress(float dt);
    LongPress longPress_;
};

} // namespace tessera
