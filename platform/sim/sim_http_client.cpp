// The sim's web requests: non-blocking loopback sockets or a scripted responder, moved on by
// pump(), with redirects, the size cap and time-outs on the sim clock.
#include "platform/sim/sim_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/sim/http_wire.h"

namespace glintory::platform {

namespace {

/// Chunk framing may add a little to the body; more than this much raw data is never needed.
constexpr std::size_t kMaxRawBytes = kMaxHttpAnswerBytes + 256 * 1024;

const char* kTooLarge = "answer larger than 1 MiB";

// Other 3xx statuses, such as 304, are treated as ordinary answers that are not ok.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<int> parsePort(std::string_view s) {
    // Five digits at most keep the value below 100000, so the sum cannot overflow before the range
    // check.
    if (s.empty() || s.size() > 5) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 65535) return std::nullopt;
    return v;
}

}  // namespace

// A request waits in one of three ways: for a scripted answer (scriptedWaiting), on a socket (fd
// not negative), or for delivery (result set). It stays in requests_ until deliver() or cancel()
// takes it out.
struct SimHttpClient::Request {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpDone done;
    // Set once in send() and not renewed by redirects, so it limits the whole chain.
    std::optional<std::int64_t> deadline;
    std::string url;  ///< the address being fetched now
    int redirects = 0;
    std::optional<HttpResult> result;  ///< finished, waiting for delivery

    bool scriptedWaiting = false;
    std::int64_t answerAt = 0;
    SimHttpAnswer scripted;

    int fd = -1;
    bool connecting = false;
    std::string out;
    std::size_t sent = 0;
    std::string in;

    // May be called repeatedly, as fd is -1 when no socket is open. The buffers and the sent count
    // are reset with it, so that a redirect's next request does not mix with the last one.
    void closeSocket() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        connecting = false;
        out.clear();
        in.clear();
        sent = 0;
    }
};

SimHttpClient::SimHttpClient(const Clock& clock, Timers& timers) : clock_(clock), timers_(timers) {
}

SimHttpClient::SimHttpClient(const Clock& clock, Timers& timers, SimHttpResponder responder)
    : clock_(clock), timers_(timers), responder_(std::move(responder)) {
}

SimHttpClient::~SimHttpClient() {
    // The timer's callback holds a plain pointer to this client, so it must not outlive it.
    // Requests still open are dropped without calling done.
    if (pumpTimer_) timers_.cancel(pumpTimer_);
    for (auto& [id, r] : requests_)
        r->closeSocket();
}

HttpRequestId SimHttpClient::send(HttpRequest request, HttpDone done) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    if (request.timeoutMs > 0) r->deadline = clock_.millisSinceStart() + request.timeoutMs;
    r->done = std::move(done);
    r->request = std::move(request);
    Request& ref = *r;
    // Stored before it is started, because start() may finish it at once. The reference stays
    // valid after the move, since the map owns the request through a pointer. Even an immediate
    // failure is only noted here; done is called from a later pump.
    requests_.emplace(ref.id, std::move(r));
    start(ref, ref.request.url);
    armPump();
    return ref.id;
}

void SimHttpClient::cancel(HttpRequestId id) {
    auto it = requests_.find(id);
    // An unknown or already delivered id is ignored. Otherwise the request goes together with its
    // callback, which is then not called.
    if (it == requests_.end()) return;
    it->second->closeSocket();
    requests_.erase(it);
}

void SimHttpClient::armPump() {
    // One timer serves all requests; deliver() cancels it and sets it to zero when none are left.
    if (!pumpTimer_) pumpTimer_ = timers_.every(1, [this] { pump(); });
}

void SimHttpClient::start(Request& r, const std::string& url) {
    r.url = url;
    if (!isFetchableAddress(url)) return failWith(r, "only http and https addresses are fetched");
    // Redirect targets come through here too, so they are listed along with the first address.
    fetched_.push_back(url);
    if (responder_) {
        r.scripted = responder_(url);
        // A negative delay counts as none.
        r.answerAt = clock_.millisSinceStart() + std::max<std::int64_t>(r.scripted.delayMs, 0);
        r.scriptedWaiting = true;
        return;
    }
    openSocket(r, url);
}

void SimHttpClient::openSocket(Request& r, const std::string& url) {
    if (url.starts_with("https://")) return failWith(r, "https is not available in the sim");
    std::string_view rest = std::string_view(url).substr(7);
    auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string target(end == std::string_view::npos ? "" : rest.substr(end));
    target = target.substr(0, target.find('#'));
    // A request target has to begin with a slash: no path gives "/", and "?q=1" gives "/?q=1".
    if (target.empty() || target[0] == '?') target = "/" + target;
    // User information up to the last '@' is cut off before the host is read, which also keeps it
    // out of the Host header.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }

    std::string_view host = authority, portText;
    // An IPv6 address has colons of its own, so its port can only be looked for behind the
    // bracket: "[::1]:8080" gives host "::1" and port 8080.
    if (host.starts_with('[')) {
        auto close = host.find(']');
        if (close == std::string_view::npos) return failWith(r, "bad address");
        std::string_view after = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!after.empty()) {
            if (after[0] != ':') return failWith(r, "bad address");
            portText = after.substr(1);
        }
    } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        portText = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    // No port, or a colon with nothing behind it, means 80.
    std::optional<int> port = portText.empty() ? std::optional<int>(80) : parsePort(portText);
    if (!port) return failWith(r, "bad port");

    sockaddr_storage address{};
    socklen_t length = 0;
    std::string hostText(host);
    for (char& c : hostText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // inet_pton reads only numeric addresses and no names are looked up, so this one name is
    // translated by hand.
    if (hostText == "localhost") hostText = "127.0.0.1";
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, hostText.c_str(), &v4->sin_addr) == 1 &&
        (ntohl(v4->sin_addr.s_addr) >> 24) == 127) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(*port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, hostText.c_str(), &v6->sin6_addr) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(*port));
        length = sizeof(sockaddr_in6);
    } else {
        return failWith(r, "the sim reaches loopback hosts only");
    }

    r.fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (r.fd < 0) return failWith(r, std::string("cannot open a socket: ") + std::strerror(errno));
    // The socket is non-blocking, so connect() usually returns EINPROGRESS, and moveSocket()
    // learns the outcome later.
    if (::connect(r.fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        r.connecting = false;
    } else if (errno == EINPROGRESS) {
        r.connecting = true;
    } else {
        return failWith(r, std::string("cannot connect: ") + std::strerror(errno));
    }
    // The authority still has its port and brackets here, as the Host header needs them.
    r.out = writeHttpGet(authority, target);
}

void SimHttpClient::moveSocket(Request& r, short revents) {
    if (r.connecting) {
        // A connection attempt that ends, well or badly, shows up as one of these events; SO_ERROR
        // then tells which it was.
        if (!(revents & (POLLOUT | POLLERR | POLLHUP))) return;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(r.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        if (error) return failWith(r, std::string("cannot connect: ") + std::strerror(error));
        r.connecting = false;
    }
    bool closed = false;
    while (r.sent < r.out.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE,
        // which by default ends the process. A partial send is continued from r.sent.
        ssize_t n = ::send(r.fd, r.out.data() + r.sent, r.out.size() - r.sent, MSG_NOSIGNAL);
        if (n > 0) {
            r.sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        } else {
            closed = true;  // the server has gone; read what it may have said
            break;
        }
    }
    char buffer[16384];
    while (!closed) {
        ssize_t n = ::recv(r.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            r.in.append(buffer, static_cast<std::size_t>(n));
            // Checked while reading, so an answer that never completes cannot grow the buffer
            // without limit.
            if (r.in.size() > kMaxRawBytes) return failWith(r, kTooLarge);
        } else if (n == 0) {
            closed = true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            break;
        } else {
            closed = true;  // reset: whatever arrived is all there is
        }
    }
    // Parses everything received so far again on each pass, as nothing is kept from the previous
    // parse.
    HttpWireAnswer a = readHttpAnswer(r.in, closed, kMaxHttpAnswerBytes);
    switch (a.state) {
        case HttpWireAnswer::State::Incomplete:
            return;
        case HttpWireAnswer::State::Malformed:
            // When nothing at all arrived there is no answer to call malformed, so the parser's
            // error stands alone.
            return failWith(r, r.in.empty() ? a.error : "malformed answer: " + a.error);
        case HttpWireAnswer::State::TooLarge:
            return failWith(r, kTooLarge);
        case HttpWireAnswer::State::Complete:
            // Closed first because a redirect opens a new socket in the same request. The parsed
            // answer owns its strings, so clearing r.in does not touch them.
            r.closeSocket();
            return answer(r, a.status, a.location, std::move(a.body));
    }
}

void SimHttpClient::answer(Request& r, int status, const std::string& location, std::string body) {
    // A redirect status without a location is handled below like any other status and ends as, for
    // example, "HTTP status 302".
    if (isRedirect(status) && !location.empty()) {
        // Resolved against the address just fetched, not the first one of the chain; r.url changes
        // only in start().
        auto target = resolveHttpLocation(r.url, location);
        if (!target) return failWith(r, "redirect to a refused address");
        if (!r.request.followRedirects) {
            HttpResult result;
            result.status = status;
            result.url = r.url;
            result.location = *target;
            result.error = "redirect not followed";
            return finish(r, std::move(result));
        }
        if (!isSameHostRedirect(r.url, *target)) return failWith(r, "redirect to another host");
        // Counted before the comparison, so exactly kMaxHttpRedirects redirects are followed and
        // the next one fails.
        if (++r.redirects > kMaxHttpRedirects) return failWith(r, "too many redirects");
        r.closeSocket();
        return start(r, *target);
    }
    // Scripted bodies have not been through readHttpAnswer(), so the size cap is applied to them
    // here.
    if (body.size() > kMaxHttpAnswerBytes) return failWith(r, kTooLarge);
    HttpResult result;
    result.status = status;
    result.ok = status >= 200 && status < 300;
    result.body = std::move(body);
    result.url = r.url;
    if (!result.ok) result.error = "HTTP status " + std::to_string(status);
    finish(r, std::move(result));
}

void SimHttpClient::failWith(Request& r, const std::string& error) {
    HttpResult result;
    result.error = error;
    result.url = r.url;
    finish(r, std::move(result));
}

// Only stores the result. It neither calls done nor erases the request, because pollOnce() may be
// looping over requests_ or holding pointers into it; deliver() does both afterwards.
void SimHttpClient::finish(Request& r, HttpResult result) {
    r.closeSocket();
    r.scriptedWaiting = false;
    r.result = std::move(result);
}

void SimHttpClient::pollOnce(int waitMs) {
    const std::int64_t now = clock_.millisSinceStart();
    // An answer counts if it was due before the deadline, even when the pump comes late. With a
    // time-out of 100 ms, a delay of 80 is still answered by a pump at 150, while a delay of
    // exactly 100 times out.
    for (auto& [id, r] : requests_) {
        // A scripted redirect asks the responder again at once; a zero delay answers in this pump.
        while (!r->result && r->scriptedWaiting && r->answerAt <= now &&
               (!r->deadline || r->answerAt < *r->deadline)) {
            // Cleared before answer(), since a redirect sets it again through start() and so keeps
            // the loop going.
            r->scriptedWaiting = false;
            if (r->scripted.dead) {
                failWith(*r, "connection closed without an answer");
            } else {
                // The location is passed by reference into r.scripted, which start() overwrites,
                // so answer() must not read it after starting the next request.
                answer(*r, r->scripted.status, r->scripted.location, r->scripted.body);
            }
        }
    }

    std::vector<pollfd> fds;
    // These pointers stay valid through the loop below because moveSocket() leaves requests_ as it
    // is.
    std::vector<Request*> owners;
    for (auto& [id, r] : requests_) {
        if (r->result || r->fd < 0) continue;
        short events = (r->connecting || r->sent < r->out.size()) ? POLLOUT : POLLIN;
        fds.push_back({r->fd, events, 0});
        owners.push_back(r.get());
    }
    if (!fds.empty()) {
        ::poll(fds.data(), fds.size(), std::max(waitMs, 0));
        // Sockets without events are moved too; being non-blocking, they return at once with
        // nothing done.
        for (std::size_t i = 0; i < fds.size(); ++i)
            moveSocket(*owners[i], fds[i].revents);
    }

    for (auto& [id, r] : requests_) {
        // Comes after the answers, so one completed in this same pass wins over the time-out.
        if (!r->result && r->deadline && now >= *r->deadline) {
            failWith(*r, "timed out after " + std::to_string(r->request.timeoutMs) + " ms");
        }
    }
    deliver();
}

void SimHttpClient::deliver() {
    // A callback may call settle() and arrive here again. The inner call leaves at once, and
    // results it produced wait for a later pass.
    if (delivering_) return;
    delivering_ = true;
    // Ids are collected first because callbacks may send or cancel requests, which changes the map
    // during the loop.
    std::vector<HttpRequestId> ready;
    for (auto& [id, r] : requests_) {
        if (r->result) ready.push_back(id);
    }
    for (HttpRequestId id : ready) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;  // cancelled by an earlier callback
        // Taken out of the map before done runs, so a callback that cancels its own id finds
        // nothing to erase and the request lives until the call returns.
        std::unique_ptr<Request> r = std::move(it->second);
        requests_.erase(it);
        if (r->done) r->done(*r->result);
    }
    delivering_ = false;
    // Checked after the callbacks, so a request sent by one of them keeps the pump running.
    if (requests_.empty() && pumpTimer_) {
        timers_.cancel(pumpTimer_);
        pumpTimer_ = 0;
    }
}

void SimHttpClient::pump() {
    pollOnce(0);
}

// Waits in real time while the sim clock stands still, so waiting here does not bring any deadline
// nearer. True means that no socket is open; scripted answers due later on the sim clock may still
// be outstanding.
bool SimHttpClient::settle(int realMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    auto waitingOnNetwork = [this] {
        return std::any_of(requests_.begin(), requests_.end(),
                           [](const auto& entry) { return entry.second->fd >= 0; });
    };
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        until - std::chrono::steady_clock::now())
                        .count();
        // Polls at least once even when realMs is 0. Each wait is at most 50 ms, and a time left
        // below zero becomes no wait.
        pollOnce(static_cast<int>(std::clamp<std::int64_t>(left, 0, 50)));
        if (!waitingOnNetwork()) return true;
        if (left <= 0) return false;
    }
}

}  // namespace glintory::platform
