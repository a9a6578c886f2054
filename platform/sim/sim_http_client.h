// The sim's web requests: real GETs over loopback with non-blocking sockets, or answers from a
// scripted responder; time-outs run on the sim clock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/timers.h"

namespace glintory::platform {

/// One scripted answer.
struct SimHttpAnswer {
    int status = 200;
    std::string body;
    std::string location;      ///< sent as the Location header when not empty
    std::int64_t delayMs = 0;  ///< sim time before it arrives
    bool dead = false;         ///< the connection closes without an answer
};

/// Asked once per address requested (each redirect target too).
using SimHttpResponder = std::function<SimHttpAnswer(const std::string& url)>;

/// While a request is pending the client pumps itself once per frame from `timers`; a test that
/// waits on a real server calls settle(). Answers are delivered in pump order, never from send().
/// Real requests reach loopback hosts only (127.0.0.0/8, [::1], localhost) and http only.
class SimHttpClient : public HttpClient {
public:
    /// Real requests over loopback.
    SimHttpClient(const Clock& clock, Timers& timers);
    /// Scripted answers only; no socket is opened.
    SimHttpClient(const Clock& clock, Timers& timers, SimHttpResponder responder);
    ~SimHttpClient() override;
    SimHttpClient(const SimHttpClient&) = delete;
    SimHttpClient& operator=(const SimHttpClient&) = delete;

    HttpRequestId send(HttpRequest request, HttpDone done) override;
    void cancel(HttpRequestId id) override;

    /// Moves every request on without blocking: reads what has arrived, fails what is past its
    /// deadline on the sim clock, then calls the finished requests' `done` in the order sent.
    void pump();
    /// Pumps, waiting on the sockets, until no request waits on the network or `realMs` of real
    /// time passed; the sim clock does not move. True when none waits any more.
    bool settle(int realMs = 5000);

    std::size_t pending() const { return requests_.size(); }
    /// Every address fetched (redirect targets included), in order.
    const std::vector<std::string>& fetched() const { return fetched_; }

private:
    struct Request;
    void start(Request& r, const std::string& url);
    void answer(Request& r, int status, const std::string& location, std::string body);
    void finish(Request& r, HttpResult result);
    void failWith(Request& r, const std::string& error);
    void openSocket(Request& r, const std::string& url);
    void moveSocket(Request& r, short revents);
    void pollOnce(int waitMs);
    void deliver();
    void armPump();

    const Clock& clock_;
    Timers& timers_;
    SimHttpResponder responder_;
    std::map<HttpRequestId, std::unique_ptr<Request>> requests_;
    std::vector<std::string> fetched_;
    HttpRequestId nextId_ = 1;
    TimerId pumpTimer_ = 0;
    bool delivering_ = false;
};

}  // namespace glintory::platform
