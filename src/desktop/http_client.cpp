#include "desktop/http_client.h"

#include "base/loaded_library.h"

// The options are set through the table, where curl's checking macros cannot stand.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>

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

// libcurl and the TLS libraries behind it take megabytes of memory once loaded, and most
// runs never ask anything of the network: it is opened on the first request and kept.
#define TESSERA_CURL_FUNCTIONS(X)                                                                                     \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_perform)              \
    X(curl_easy_getinfo)
struct CurlLibrary {
    TESSERA_CURL_FUNCTIONS(TESSERA_LIBRARY_MEMBER)
};

// nullptr when the library is not installed: every request then fails.
const CurlLibrary* curlLibrary() {
    return loadLibrary<CurlLibrary>("libcurl.so.4", [](LoadedLibrary& lib, CurlLibrary& table) {
        return true TESSERA_CURL_FUNCTIONS(TESSERA_LIBRARY_BIND) && table.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
}

} // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpResponse CurlHttpClient::get(const std::string& url) {
    const CurlLibrary* lib = curlLibrary();
    if (!lib) return {};
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->curl_easy_init(), lib->curl_easy_cleanup);
    if (!curl) return {};
    Body body;
    CURL* c = curl.get();
    lib->curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    lib->curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib->curl_easy_setopt(c, CURLOPT_TIMEOUT, kTimeoutSeconds);
    lib->curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    lib->curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &keepBody);
    lib->curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode result = lib->curl_easy_perform(c);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.capped)) return {};
    long status = 0;
    lib->curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return {true, static_cast<int>(status), std::move(body.text)};
}

} // namespace tessera
