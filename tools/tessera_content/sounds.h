#pragma once
// The four short effects: button click, palette pick, colour completed, picture completed.
#include "synth.h"

#include <string>

namespace tessera::content {

StereoBuffer makeSound(const std::string& name); // "click", "pick", "completion", "success"

} // namespace tessera::content
