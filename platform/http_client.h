// Plain web requests with a text answer and a time-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glintory::platform {

/// An answer body larger than this is a failure.
inline constexpr std::size_t kMaxHttpAnswerBytes = 1 << 20;
/// Redirects followed before a request fails.
inline constexpr int kMaxHttpRedirects = 5;

struct HttpResult {
    bool ok = false;       ///< a 2xx answer arrived in time and within the size cap
    int status = 0;        ///< HTTP status, 0 when none arrived
    std::string body;      ///< the answer's bytes as sent (for any status), empty on failure
    std::string error;     ///< why it failed, for the log
    std::string url;       ///< the address that gave this answer (after redirects)
    std::string location;  ///< a 3xx answer's target, absolute, when redirects were not followed
};

struct HttpRequest {
    std::string url;
    int timeoutMs = 10000;  ///< for the whole request, redirects included; 0 or less: none
    /// On: a 3xx answer is followed to the same host only (any port, never from https to
    /// http); one to another host fails the request. Off: a 3xx answer is handed back (ok
    /// false, `location` set) so the caller can decide.
    bool followRedirects = true;
};

using HttpRequestId = std::uint64_t;
using HttpDone = std::function<void(const HttpResult&)>;

/// Only http:// and https:// addresses are fetched; anything else fails through `done`.
/// Oversized, malformed, cut-off and late answers are failures, never crashes.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts a GET; `done` is called later (never from inside this call), exactly once, unless
    /// the request is cancelled first.
    virtual HttpRequestId send(HttpRequest request, HttpDone done) = 0;
    /// Abandons a request: its `done` is never called. Unknown or finished ids do nothing.
    virtual void cancel(HttpRequestId id) = 0;

    /// GET `url`, following redirects.
    HttpRequestId get(const std::string& url, int timeoutMs, HttpDone done) {
        return send(HttpRequest{url, timeoutMs}, std::move(done));
    }
};

/// An address a backend will fetch: http or https (isWebAddress) and printable ASCII only.
bool isFetchableAddress(std::string_view url);

/// The absolute address a redirect's Location names, resolved against the address it answered;
/// nullopt when the result would not be an http or https address.
std::optional<std::string> resolveHttpLocation(std::string_view base, std::string_view location);

/// Whether a plain request for `from` may follow a redirect to `to` (both absolute): the same
/// host, compared without case, on any port, and never from https to http.
bool isSameHostRedirect(std::string_view from, std::string_view to);

}  // namespace glintory::platform
