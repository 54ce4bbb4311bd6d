#include "base/log.h"

#include <cstdio>

namespace tessera {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "tessera: %.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace tessera
