#include "desktop/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// libcurl and the TLS libraries behind it take megabytes of memory once loaded, and most
// runs never ask anything of the network: it is opened on the first request and kept.
struct Curl {
    CURLcode (*globalInit)(long);
    CURL* (*init)();
    void (*cleanup)(CURL*);
    CURLcode (*setopt)(CURL*, CURLoption, ...);
    CURLcode (*perform)(CURL*);
    CURLcode (*getinfo)(CURL*, CURLINFO, ...);

    // nullptr when the library is not installed: every request then fails.
    static const Curl* load() {
        static std::once_flag once;
        static Curl curl;
        static bool loaded = false;
        std::call_once(once, [] {
            void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
            if (!lib) return;
            loaded = symbol(lib, "curl_global_init", curl.globalInit) && symbol(lib, "curl_easy_init", curl.init) &&
                     symbol(lib, "curl_easy_cleanup", curl.cleanup) && symbol(lib, "curl_easy_setopt", curl.setopt) &&
                     symbol(lib, "curl_easy_perform", curl.perform) && symbol(lib, "curl_easy_getinfo", curl.getinfo) &&
                     curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        });
        return loaded ? &curl : nullptr;
    }

    template <typename F>
    static bool symbol(void* lib, const char* name, F& out) {
        out = reinterpret_cast<F>(dlsym(lib, name));
        return out != nullptr;
    }
};

} // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpResponse CurlHttpClient::get(const std::string& url) {
    const Curl* lib = Curl::load();
    if (!lib) return {};
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->init(), lib->cleanup);
    if (!curl) return {};
    Body body;
    CURL* c = curl.get();
    lib->setopt(c, CURLOPT_URL, url.c_str());
    lib->setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    lib->setopt(c, CURLOPT_TIMEOUT, kTimeoutSeconds);
    lib->setopt(c, CURLOPT_NOSIGNAL, 1L);
    lib->setopt(c, CURLOPT_WRITEFUNCTION, &keepBody);
    lib->setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode result = lib->perform(c);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.capped)) return {};
    long status = 0;
    lib->getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return {true, static_cast<int>(status), std::move(body.text)};
}

} // namespace tessera
