#include "desktop/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tessera {

namespace {

struct Body {
    std::string text;
    bool capped = false;
};

// Keeps the start of the body; past the cap the transfer is stopped (curl then reports a
// write error, which is not a failure of the answer).
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = CurlHttpClient::kMaxBodyBytes - body.text.size();
    if (bytes > room) {
        body.text.append(data, room);
        body.capped = true;
        return 0;
    }
    body.text.append(data, bytes);
    return bytes;
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

} // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::get(const std::string& url) {
    Handle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {};
    Body body;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &keepBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.capped)) return {};
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return {true, static_cast<int>(status), std::move(body.text)};
}

} // namespace tessera
