#pragma once
// Our tween service. Tweens hold their targets weakly: a destroyed target ends its tweens
// without completions.
#include "platform/tween.h"

#include <memory>

namespace tessera {

class Tweener final : public TweenService {
public:
    Tweener();
    ~Tweener() override;

    Tween& move(GameObject& target, Vec3 to, float duration) override;
    Tween& moveY(GameObject& target, float toY, float duration) override;
    Tween& moveFrom(GameObject& target, Vec3 from, float duration) override;
    Tween& scale(GameObject& target, Vec3 to, float duration) override;
    Tween& punchScale(GameObject& target, Vec3 amount, float duration) override;
    Tween& value(GameObject& owner, float from, float to, float duration) override;
    void cancelAll(GameObject& target) override;
    bool isTweening(const GameObject& target) const override;
    int runningCount() const override;

    // One tween step of the frame: new tweens begin (the scale replacement rule applies
    // here), running ones advance by dt, finished ones complete.
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tessera
