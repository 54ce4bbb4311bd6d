// The home screen's share, like-us and rate-us buttons.
#include "navigation/home.h"

#include "engine/engine.h"
#include "presentation/music_manager.h"
#include "sharing/most_used_method.h"
#include "sharing/sharing.h"

namespace tessera {

// Both share buttons pass the same icon; the flag, false here and true in shareUsfb, tells them
// apart. Only this one logs an event.
void Home::shareUs() {
    engine().services().analytics->designEvent("ShareEvent", 0.0f);
    playClick();
    Sharing::shareThroughRegistered(icon, false);
}

void Home::shareUsfb() {
    playClick();
    Sharing::shareThroughRegistered(icon, true);
}

void Home::likeUs() {
    playClick();
    // The link is asked for at every press, so none is kept on the home screen.
    engine().openURL(MostUsedMethod::Instance().getlikeUsLink(engine()));
}

void Home::rateUs() {
    engine().services().analytics->designEvent("RateUsEvent", 0.0f);
    playClick();
    engine().openURL(MostUsedMethod::Instance().getRateUsLink(engine()));
}

} // namespace tessera
