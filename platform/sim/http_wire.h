// HTTP/1.1 on the wire for the sim's loopback client: the request it writes and the reading of
// an answer as far as it has arrived.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glintory::platform {

/// What is known of an answer from the bytes received so far.
struct HttpWireAnswer {
    enum class State { Incomplete, Complete, Malformed, TooLarge };
    State state = State::Incomplete;
    int status = 0;
    std::string location;  ///< the Location header, as sent
    std::string body;      ///< decoded (chunks joined); set once Complete
    std::string error;     ///< set when Malformed or TooLarge
};

/// Reads `raw`, everything received on the connection so far; `closed` says the peer has closed
/// it, so an answer not yet complete never will be. Bodies beyond `maxBody` are TooLarge.
HttpWireAnswer readHttpAnswer(std::string_view raw, bool closed, std::size_t maxBody);

/// A GET for `target` (path and query) at `hostHeader`, asking the server to close afterwards.
std::string writeHttpGet(std::string_view hostHeader, std::string_view target);

}  // namespace glintory::platform
