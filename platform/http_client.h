// Plain web requests with a text answer and a time-out.
#pragma once

#include <functional>
#include <string>

namespace glintory::platform {

struct HttpResult {
    bool ok = false;        ///< a 2xx answer arrived in time and within the size cap
    int status = 0;         ///< HTTP status, 0 when none arrived
    std::string body;       ///< the answer as text (UTF-8)
    std::string error;      ///< why it failed, for the log
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// GET `url`; `done` is called later (never from inside this call), exactly once.
    virtual void get(const std::string& url, int timeoutMs,
                     std::function<void(const HttpResult&)> done) = 0;
};

}  // namespace glintory::platform
