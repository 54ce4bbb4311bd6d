#include "presentation/tip.h"

#include <algorithm>

namespace tessera {

void Tip::awake() {
    GameObject& self = gameObject();
    if (!self.opacityGroup) self.opacityGroup = OpacityGroup{1, false};
    opacity_ = &*self.opacityGroup;
}

void Tip::update(float dt) {
    if (!opacity_ || gone()) return;
    if (!started_) {
        if (covered && covered()) return;
        // Measured once the screen is the player's: a resumed picture starts with cells done.
        firstProgress_ = progress ? progress() : 0;
        started_ = true;
    }
    if (!leaving_ && !(covered && covered())) {
        seen_ += dt;
        leaving_ = seen_ >= showSeconds || (progress && progress() > firstProgress_);
    }
    if (leaving_) fade_ = std::max(0.0f, fade_ - dt / fadeSeconds);
    opacity_->alpha = outOfTheWay && outOfTheWay() ? 0 : fade_;
}

} // namespace tessera
