#pragma once
// One HTTP GET request, waited for.
#include <string>

namespace tessera {

struct HttpResponse {
    bool ok = false;   // an answer arrived (any status); false: no connection, time-out, broken answer
    int status = 0;
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse get(const std::string& url) = 0;
};

} // namespace tessera
