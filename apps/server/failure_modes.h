// How glintory-server is told to misbehave: one failure mode for every path, or one per path,
// set from the command line or the control endpoint.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glintory::server {

enum class Failure {
    None,        ///< "ok": the sample answer
    NotFound,    ///< "404": a 404 page
    Empty,       ///< "empty": 200 with an empty body
    EmptyTitle,  ///< "empty-title": the page with an empty <title>
    NgTitle,     ///< "ng-title": the page titled "ページが見つかりません"
    Slow,        ///< "slow": the sample answer after the delay
    Stall,       ///< "stall": the header and half the body, then silence for the delay, then close
    Dead,        ///< "dead": the connection closed without an answer
    Oversized,   ///< "oversized": the page padded past 2 MiB, sent in chunks
    Malformed,   ///< "malformed": bytes that are not HTTP
    Truncated,   ///< "truncated": a Content-Length the body never reaches, then close
};

std::optional<Failure> parseFailure(std::string_view name);
const char* failureName(Failure failure);

class FailureModes {
public:
    /// The mode for a path: its own if set, else the global one.
    Failure forPath(const std::string& path) const;
    void setGlobal(Failure failure) { global_ = failure; }
    /// The path's own mode, Failure::None included (it then answers well whatever the global).
    void setPath(const std::string& path, Failure failure);
    /// Everything back to Failure::None.
    void reset();

    int delayMs() const { return delayMs_; }
    void setDelayMs(int ms) { delayMs_ = ms; }

    /// "global=..." then "PATH=..." lines.
    std::string describe() const;

private:
    Failure global_ = Failure::None;
    std::map<std::string, Failure> paths_;
    int delayMs_ = 30000;
};

}  // namespace glintory::server
