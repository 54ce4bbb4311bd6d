// The gallery's rating question: a no changes nothing, a yes is remembered at once and runs
// the store's review flow, falling back to the store link when the flow fails.
#include "navigation/list_manager.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "sharing/most_used_method.h"
#include "state/store_keys.h"

#include <memory>
#include <optional>

namespace tessera {

namespace {

// The answer lives apart from the screen: the store may answer after it has gone.
using Answer = std::shared_ptr<std::optional<int>>;

ReviewFlow::Done keep(const Answer& answer) {
    return [answer](int error) { *answer = error; };
}

} // namespace

void ListManager::noRating() {
    playClick();
    if (ratingPanel) panelCloseAnimation(*ratingPanel);
}

void ListManager::yesRating() {
    playClick();
    engine().startRoutine(gameObject(), nativeRating());
    if (ratingPanel) panelCloseAnimation(*ratingPanel);
    keys::remindLater.write(engine().prefs(), 1);
}

Routine ListManager::nativeRating() {
    ReviewFlow& review = *engine().services().review;
    const Answer requested = std::make_shared<std::optional<int>>();
    review.requestReviewFlow(keep(requested));
    WaitUntil flowReady{[requested] { return requested->has_value(); }};
    co_await std::move(flowReady);
    if (**requested != 0) {
        engine().openURL(MostUsedMethod::Instance().getRateUsLink(engine()));
        co_return;
    }
    const Answer launched = std::make_shared<std::optional<int>>();
    review.launchReviewFlow(keep(launched));
    WaitUntil flowDone{[launched] { return launched->has_value(); }};
    co_await std::move(flowDone);
    if (**launched != 0) engine().openURL(MostUsedMethod::Instance().getRateUsLink(engine()));
}

} // namespace tessera
