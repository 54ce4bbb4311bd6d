#pragma once
// The device's HTTP client on libcurl: one GET, waited for. No redirects are followed, the
// request gives up after 10 seconds, and at most 64 KiB of the body is kept. libcurl is
// loaded on the first request (without it every request fails, as when offline).
#include "platform/http.h"

#include <cstddef>

namespace tessera {

class CurlHttpClient final : public HttpClient {
public:
    static constexpr long kTimeoutSeconds = 10;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    CurlHttpClient();
    HttpResponse get(const std::string& url) override;
};

} // namespace tessera
