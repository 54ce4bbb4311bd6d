#pragma once
// The store's in-app review flow.
namespace tessera {

class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    // Runs the flow; false when it could not be shown (the caller falls back to the store link).
    virtual bool requestReview() = 0;
};

} // namespace tessera
