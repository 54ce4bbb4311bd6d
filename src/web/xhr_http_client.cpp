/*
 * Fetches a URL through the page and copies the answer into an HttpResponse. xhrGet allocates the
 * body, and get() trims and frees it.
 */
#include "web/xhr_http_client.h"

#include "base/log.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace tessera {
namespace {

// Status (0: no answer) and the body's bytes, read as one byte a character.
// clang-format off
EM_JS(int, xhrGet, (const char* url, char** body, int* bodyLength), {
    let request = new XMLHttpRequest();
    try {
        request.open("GET", UTF8ToString(url), false);
        // This charset keeps bytes recoverable: 0xE9 arrives as U+F7E9 and the mask 0xff below
        // restores 0xE9. Decoding as UTF-8 would alter such bytes.
        request.overrideMimeType("text/plain; charset=x-user-defined");
        request.send();
    } catch (e) {
        return 0;
    }
    const text = request.responseText || "";
    const n = text.length;
    const out = _malloc(n + 1);
    for (let i = 0; i < n; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 0xff;
    HEAPU32[body >> 2] = out;
    HEAP32[bodyLength >> 2] = n;
    return request.status;
});
// clang-format on

} // namespace

HttpResponse XhrHttpClient::get(const std::string& url) {
    char* body = nullptr;
    int length = 0;
    const int status = xhrGet(url.c_str(), &body, &length);
    HttpResponse response;
    if (status > 0) {
        // ok means that an answer came, whatever its status: a 404 is ok too.
        response.ok = true;
        response.status = status;
        response.body.assign(body, std::min<std::size_t>(static_cast<std::size_t>(length), kMaxBodyBytes));
    } else {
        logLine("http: no answer from " + url);
    }
    // After an exception body is still null, which free accepts.
    std::free(body);
    return response;
}

} // namespace tessera
