#pragma once
// The developer log: one line per event, to standard error unless a sink is set
// (tests set one to check what was logged). Any thread may log.
#include <functional>
#include <string>
#include <string_view>

namespace tessera {

void logLine(std::string_view line);

using LogSink = std::function<void(std::string_view)>;
// Replaces the sink; returns the old one. An empty sink restores standard error.
LogSink setLogSink(LogSink sink);

} // namespace tessera
