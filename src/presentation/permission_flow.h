#pragma once
// The runtime-permission road every screen takes: already granted, a click and on; may be
// asked, the system question and on (without a click) when granted; denied for good, the
// app's page in the system settings.
#include "platform/share.h"

#include <functional>
#include <string>

namespace tessera {

void withPermission(Permissions& permissions, const std::string& permission, const std::function<void()>& granted);

} // namespace tessera
