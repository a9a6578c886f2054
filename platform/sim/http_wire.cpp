// Writing a GET and reading an HTTP/1.1 answer: status line, headers, and a body framed by
// Content-Length, chunks or the end of the connection.
#include "platform/sim/http_wire.h"

#include <cctype>
#include <optional>

namespace glintory::platform {

namespace {

using State = HttpWireAnswer::State;

// Reads an HTTP answer out of the bytes received so far and writes the request that asks for one.
// readHttpAnswer() cuts off the header block, has parseHead() check it, then picks how the body
// ends: no body, chunks, a length, or the closing of the connection. Nothing is kept between
// calls, so each call needs the bytes from the very first one. A result that is neither Complete
// nor a failure means that more bytes are needed.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

HttpWireAnswer fail(State state, std::string error) {
    HttpWireAnswer a;
    a.state = state;
    a.error = std::move(error);
    return a;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isTokenChar(char c) {
    auto b = static_cast<unsigned char>(c);
    return std::isalnum(b) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::optional<std::size_t> parseDecimal(std::string_view s) {
    // Eighteen digits stay below 10^18, so the sum cannot overflow a 64-bit size_t.
    if (s.empty() || s.size() > 18) return std::nullopt;
    std::size_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::size_t>(c - '0');
    }
    return v;
}

struct Head {
    int status = 0;
    std::string location;
    std::optional<std::size_t> contentLength;
    bool chunked = false;
};

/// Parses the status line and headers in `head` (without the blank line); an error text on fault.
std::string parseHead(std::string_view head, Head& out) {
    auto eol = head.find("\r\n");
    std::string_view statusLine = head.substr(0, eol);
    // "HTTP/1.1 200" is exactly 12 characters, so a missing reason phrase is accepted; anything
    // longer must have a space after the code, which refuses "HTTP/1.1 2000".
    if (!(statusLine.starts_with("HTTP/1.1 ") || statusLine.starts_with("HTTP/1.0 ")) ||
        statusLine.size() < 12 || (statusLine.size() > 12 && statusLine[12] != ' ')) {
        return "not an HTTP answer";
    }
    auto code = parseDecimal(statusLine.substr(9, 3));
    if (!code || *code < 100) return "bad status line";
    out.status = static_cast<int>(*code);

    std::string_view rest = eol == std::string_view::npos ? "" : head.substr(eol + 2);
    while (!rest.empty()) {
        auto end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
        // Colon 0 means an empty name. A continuation line that starts with a space is refused as
        // well, here or by the name check.
        auto colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) return "bad header line";
        std::string_view name = line.substr(0, colon);
        for (char c : name) {
            if (!isTokenChar(c)) return "bad header name";
        }
        std::string key = lower(name);
        std::string_view value = trim(line.substr(colon + 1));
        if (key == "content-length") {
            auto n = parseDecimal(value);
            if (!n) return "bad Content-Length";
            // Repeated equal lengths are harmless, but two different ones would leave the end of
            // the body undecided.
            if (out.contentLength && *out.contentLength != *n) return "conflicting Content-Length";
            out.contentLength = n;
        } else if (key == "transfer-encoding") {
            if (lower(value) != "chunked") return "unsupported Transfer-Encoding";
            out.chunked = true;
        } else if (key == "location") {
            out.location = std::string(value);
        }
    }
    return {};
}

/// Decodes a chunked body from `raw`; nullopt while incomplete, an error text in `error`.
std::optional<std::string> decodeChunks(std::string_view raw, std::size_t maxBody,
                                        State& faultState, std::string& error) {
    std::string body;
    std::size_t pos = 0;
    while (true) {
        auto eol = raw.find("\r\n", pos);
        if (eol == std::string_view::npos) {
            // Without a line end the size line may still be arriving; past 1024 bytes it is
            // treated as a fault instead of being waited for.
            if (raw.size() - pos > 1024) error = "bad chunk size line";
            return std::nullopt;
        }
        std::string_view sizeText = raw.substr(pos, eol - pos);
        // Drops any chunk extension after ';': "1a;x=y" leaves "1a", which the loop below reads as
        // 1 * 16 + 10 = 26.
        sizeText = trim(sizeText.substr(0, sizeText.find(';')));
        // Eight hex digits keep the size within 32 bits, so the sums below do not overflow a
        // 64-bit size_t.
        if (sizeText.empty() || sizeText.size() > 8) return error = "bad chunk size", std::nullopt;
        std::size_t size = 0;
        for (char c : sizeText) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                return error = "bad chunk size", std::nullopt;
            }
            size = size * 16 + static_cast<std::size_t>(
                                   std::isdigit(static_cast<unsigned char>(c))
                                       ? c - '0'
                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        pos = eol + 2;
        if (size == 0) {
            // Trailers up to an empty line.
            while (true) {
                auto end = raw.find("\r\n", pos);
                if (end == std::string_view::npos) return std::nullopt;
                // A line end right at pos is the empty line that closes the body, so "0", CRLF,
                // CRLF is a complete ending without trailers.
                if (end == pos) return body;
                pos = end + 2;
            }
        }
        // Checked on the announced size, before the chunk's data has arrived, so an oversized
        // chunk is refused without waiting for it.
        if (body.size() + size > maxBody) {
            faultState = State::TooLarge;
            return error = "answer larger than the cap", std::nullopt;
        }
        // The extra 2 is the CRLF that follows the data; a chunk is taken only once both are
        // there.
        if (raw.size() < pos + size + 2) return std::nullopt;
        if (raw.substr(pos + size, 2) != "\r\n") return error = "bad chunk end", std::nullopt;
        body.append(raw.substr(pos, size));
        pos += size + 2;
    }
}

}  // namespace

HttpWireAnswer readHttpAnswer(std::string_view raw, bool closed, std::size_t maxBody) {
    // Interim 1xx answers come before the real one; skip them.
    while (true) {
        auto headEnd = raw.find("\r\n\r\n");
        if (headEnd == std::string_view::npos) {
            if (raw.size() > kMaxHeaderBytes) return fail(State::Malformed, "header too long");
            if (closed) {
                return fail(State::Malformed, raw.empty() ? "connection closed without an answer"
                                                          : "connection closed inside the header");
            }
            return {};
        }
        Head head;
        if (std::string error = parseHead(raw.substr(0, headEnd), head); !error.empty()) {
            return fail(State::Malformed, error);
        }
        raw.remove_prefix(headEnd + 4);
        if (head.status >= 100 && head.status < 200) {
            // Unlike other 1xx answers, 101 is not followed by a further HTTP answer on the same
            // terms, so it cannot be skipped.
            if (head.status == 101) return fail(State::Malformed, "unexpected protocol switch");
            continue;
        }

        HttpWireAnswer a;
        a.status = head.status;
        a.location = head.location;
        // These two statuses never carry a body, so a Content-Length in their header must not make
        // the reader wait.
        if (head.status == 204 || head.status == 304) {
            a.state = State::Complete;
            return a;
        }
        // Chunked framing comes first: when both headers are present, Content-Length is ignored.
        if (head.chunked) {
            State faultState = State::Malformed;
            std::string error;
            auto body = decodeChunks(raw, maxBody, faultState, error);
            // Tested before the body, because decodeChunks() returns nullopt both for a fault and
            // for missing bytes; only the error text tells them apart.
            if (!error.empty()) return fail(faultState, error);
            if (!body) {
                return closed ? fail(State::Malformed, "connection closed inside the body") : a;
            }
            a.body = std::move(*body);
        } else if (head.contentLength) {
            if (*head.contentLength > maxBody) {
                return fail(State::TooLarge, "answer larger than the cap");
            }
            if (raw.size() < *head.contentLength) {
                return closed ? fail(State::Malformed, "connection closed inside the body") : a;
            }
            // Bytes beyond the stated length are left out of the body.
            a.body = std::string(raw.substr(0, *head.contentLength));
        } else {
            // With no framing only the closing ends the body, so the cap is tested first and stops
            // an endless answer while the connection is open.
            if (raw.size() > maxBody) return fail(State::TooLarge, "answer larger than the cap");
            if (!closed) return a;
            a.body = std::string(raw);
        }
        a.state = State::Complete;
        return a;
    }
}

// Both arguments are copied in as given, so the target must already be in its encoded form.
// "Connection: close" asks the server to hang up after answering, which a body without framing
// needs in order to end.
std::string writeHttpGet(std::string_view hostHeader, std::string_view target) {
    std::string out = "GET ";
    out += target;
    out += " HTTP/1.1\r\nHost: ";
    out += hostHeader;
    out += "\r\nUser-Agent: glintory-sim\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    return out;
}

}  // namespace glintory::platform
