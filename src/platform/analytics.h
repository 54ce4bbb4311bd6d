#pragma once
// Design events for the analytics service.
#include <optional>
#include <string>

namespace tessera {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialize() = 0;
    virtual void designEvent(const std::string& text, std::optional<float> value = std::nullopt) = 0;
};

} // namespace tessera
