#include "presentation/toast.h"

#include "engine/engine.h"

namespace tessera {

namespace {

// Depth first, the toast itself included, so a label anywhere in its layout is found.
Text* firstText(GameObject& object) {
    if (object.text) return &*object.text;
    for (int i = 0; i < object.childCount(); ++i)
        if (Text* found = firstText(*object.child(i))) return found;
    return nullptr;
}

} // namespace

void Toast::awake() {
    current = this;
    // Without its own opacity group the toast could never hide; give it one.
    if (!gameObject().opacityGroup) gameObject().opacityGroup.emplace();
    _canvasGroup = &*gameObject().opacityGroup;
    toast_Text = firstText(gameObject());
    _canvasGroup->alpha = 0;
}

void Toast::onDestroy() {
    if (current == this) current = nullptr;
}

// Each Show schedules its own Hide and none is cancelled: an earlier message's hide may
// end a later one early, as the game has always done.
void Toast::Show(const std::string& message, float hideDelay) {
    if (toast_Text) toast_Text->text = message;
    _canvasGroup->alpha = 1;
    engine().invoke(gameObject(), "Hide", hideDelay, [this] { Hide(); });
}

void Toast::Hide() { _canvasGroup->alpha = 0; }

} // namespace tessera
