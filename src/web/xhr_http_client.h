#pragma once
// The browser's HTTP client: one GET as a synchronous XMLHttpRequest, which holds the
// page's main thread until the answer is in, as the game's one blocking request expects.
// (emscripten_fetch will not wait on the main thread.) The browser decides what a page may
// reach: a plain-http address from an https page, or another site that does not allow this
// page, reads as no answer. Redirects are the browser's to follow; the browser's own
// time-out applies, as a waiting request cannot have one of its own; at most 64 KiB of the
// body is kept.
#include "platform/http.h"

#include <cstddef>

namespace tessera {

class XhrHttpClient final : public HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    HttpResponse get(const std::string& url) override;
};

} // namespace tessera
