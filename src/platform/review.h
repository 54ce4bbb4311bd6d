#pragma once
// The store's in-app review flow: asked for, then launched; each step answers later with an
// error code, 0 meaning no error.
#include <functional>

namespace tessera {

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    using Done = std::function<void(int errorCode)>;
    // Asks the store for a review flow (its review info stays with the service).
    virtual void requestReviewFlow(Done done) = 0;
    // Shows the flow asked for last. Whether the player rated is not reported.
    virtual void launchReviewFlow(Done done) = 0;
};

} // namespace tessera
