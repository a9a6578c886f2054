// The sim HTTP client: scripted answers on the sim clock, and real GETs against a glintory-server
// of the test's own (success, 404, time-out, oversized, dead, malformed, cut-off, redirects).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_http_client.h"
#include "test_server.h"

namespace glintory::platform {
namespace {

/// A clock, its timer queue, and a frame step that moves both as the sim platform does.
struct SimLoop {
    // Declared before the queue, which is built on it.
    SimClock clock;
    TimerQueue timers{clock};
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // A frame is 42 ms, so n steps move the clock by n * 42 ms. The frame counts in the
            // tests below are worked out from this.
            clock.advance(42);
            timers.fireDue();
        }
    }
};

// Runs the client without a network: each address it asks for is noted in asked and answered by
// script. The latest answer lands in result, so a test that sends again must reset result first or
// it would check the older answer.
class ScriptedHttpTest : public ::testing::Test {
protected:
    SimLoop loop;
    std::vector<std::string> asked;
    std::function<SimHttpAnswer(const std::string&)> script = [](const std::string&) {
        return SimHttpAnswer{200, "<title>ad</title>"};
    };
    // The responder looks up script at each call, so a test can assign a new script at any time
    // without rebuilding the client.
    SimHttpClient http{loop.clock, loop.timers, [this](const std::string& url) {
                           asked.push_back(url);
                           return script(url);
                       }};
    std::optional<HttpResult> result;

    void get(const std::string& url, int timeoutMs = 10000, bool follow = true) {
        http.send({url, timeoutMs, follow}, [this](const HttpResult& r) { result = r; });
    }
};

TEST_F(ScriptedHttpTest, AnswersArriveAfterTheirDelayFromTheFrameStepNeverFromSend) {
    // The last field is the delay in sim milliseconds. 11 frames reach 462 ms, short of 500; two
    // more reach 546 ms and bring the answer.
    script = [](const std::string&) { return SimHttpAnswer{200, "hello", "", 500}; };
    get("http://api.test/a?x=1");
    EXPECT_FALSE(result) << "done ran inside send";
    loop.step(11);  // 462 ms
    EXPECT_FALSE(result);
    loop.step(2);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello");
    EXPECT_EQ(result->url, "http://api.test/a?x=1");
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_EQ(loop.timers.size(), 0u) << "the pump timer outlived the last request";
}

// Every row ends with ok false and a reason. Status 0 marks a request that yields no usable HTTP
// answer, while a 404 keeps both its status and its body.
TEST_F(ScriptedHttpTest, FailuresAreReportedNotThrown) {
    struct Case {
        const char* name;
        SimHttpAnswer answer;
        int timeoutMs;
        const char* url;
        int status;
        const char* error;
    };
    // Two rows sit on a limit. The oversized body is one byte over the maximum, and the late
    // answer has a delay equal to its time-out, 10000 ms each, where the time-out wins.
    const Case cases[] = {
        {"404 keeps its page",
         {404, "<title>404 Not Found</title>"},
         10000,
         "http://a.test/x",
         404,
         "HTTP status 404"},
        {"dead connection",
         {200, "", "", 0, true},
         10000,
         "http://a.test/x",
         0,
         "connection closed without an answer"},
        {"oversized",
         {200, std::string(kMaxHttpAnswerBytes + 1, 'x')},
         10000,
         "http://a.test/x",
         0,
         "answer larger than 1 MiB"},
        {"slower than the time-out",
         {200, "late", "", 10000},
         10000,
         "http://a.test/x",
         0,
         "timed out after 10000 ms"},
        {"file address",
         {},
         10000,
         "file:///etc/passwd",
         0,
         "only http and https addresses are fetched"},
        {"script address",
         {},
         10000,
         "javascript:alert(1)",
         0,
         "only http and https addresses are fetched"},
        {"redirect to a file",
         {302, "", "file:///etc/passwd"},
         10000,
         "http://a.test/x",
         0,
         "redirect to a refused address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = [&](const std::string&) { return c.answer; };
        // Without this, the result of the previous row would satisfy the check below even if this
        // request never answered.
        result.reset();
        get(c.url, c.timeoutMs);
        // 241 frames are 10122 ms, enough for the 10 s time-out to pass, so no request is carried
        // over into the next row.
        loop.step(241);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->error, c.error);
        if (c.status == 404) {
            EXPECT_EQ(result->body, c.answer.body);
        }
    }
    // Of the seven rows, the file and script addresses are refused before the responder is asked.
    // The redirect row counts once, for its first address; its file target is never asked for.
    EXPECT_EQ(asked.size(), 5u) << "refused addresses reached the responder";
}

TEST_F(ScriptedHttpTest, RedirectsAreFollowedToTheSameHostWithinLimitsOrHandedBack) {
    script = [](const std::string& url) {
        // Seen from /ad/click, ".." climbs out of /ad/, so the target is /land?a=1 and the query
        // of the click is dropped.
        if (url.find("/click") != std::string::npos) return SimHttpAnswer{302, "", "../land?a=1"};
        return SimHttpAnswer{200, "landed"};
    };
    get("http://a.test/ad/click?id=3");
    // One frame is enough for both hops, since neither answer has a delay.
    loop.step();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->url, "http://a.test/land?a=1");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"http://a.test/ad/click?id=3", "http://a.test/land?a=1"}));

    // With following turned off, the redirect itself is the result: ok is false, the status is
    // 302, and location is already resolved to an absolute address.
    result.reset();
    get("http://a.test/ad/click?id=4", 10000, false);
    loop.step();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 302);
    EXPECT_EQ(result->location, "http://a.test/land?a=1");

    // A plain request stays with its host: another host, or https to http, fails it.
    for (const char* away : {"http://b.test/land", "//b.test/land", "http://a.test.evil/x"}) {
        SCOPED_TRACE(away);
        // The second target has no scheme and takes http from the page. The third merely begins
        // with the allowed host name, so the whole host has to be compared, not a prefix.
        script = [away](const std::string& url) {
            if (url.find("/click") != std::string::npos) return SimHttpAnswer{302, "", away};
            return SimHttpAnswer{200, "landed"};
        };
        result.reset();
        get("http://a.test/ad/click?id=5");
        loop.step();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->error, "redirect to another host");
    }

    // Every address redirects to /again, so the chain can end only through the redirect limit.
    script = [](const std::string&) { return SimHttpAnswer{301, "", "/again"}; };
    result.reset();
    get("http://a.test/loop");
    loop.step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "too many redirects");
}

TEST_F(ScriptedHttpTest, CancelledRequestsNeverAnswerAndCallbacksMaySendAgain) {
    int calls = 0;
    HttpRequestId first = http.get("http://a.test/1", 1000, [&](const HttpResult&) { ++calls; });
    // Cancelled before any frame step, so its callback must never run, although the responder
    // would have answered.
    http.cancel(first);
    http.cancel(999);  // unknown: nothing
    std::vector<std::string> order;
    http.get("http://a.test/2", 1000, [&](const HttpResult& r) {
        order.push_back(r.url);
        // Sends from inside a callback, so the client must cope with its list of requests growing
        // while it hands out answers.
        http.get("http://a.test/3", 1000, [&](const HttpResult& r3) { order.push_back(r3.url); });
    });
    loop.step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"http://a.test/2", "http://a.test/3"}));
}

TEST(RedirectTargets, APlainRequestFollowsOnlyToItsOwnHost) {
    struct Case {
        const char* from;
        const char* to;
        bool follows;
    } cases[] = {
        {"http://h.test/a", "http://h.test/b", true},
        {"http://h.test/a", "http://H.TEST:8080/b", true},  // another port of the same host
        {"http://h.test/a", "https://h.test/b", true},
        {"http://user@h.test:1/a", "http://h.test./b", true},
        {"http://[::1]:80/a", "http://[::1]:81/b", true},
        {"https://h.test/a", "http://h.test/b", false},  // never down to plain http
        {"http://h.test/a", "http://other.test/b", false},
        {"http://h.test/a", "http://h.test.other.test/b", false},
        {"http://h.test/a", "http://h.test@other.test/b", false},
        {"http://127.0.0.1:9/a", "http://localhost:9/b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSameHostRedirect(c.from, c.to), c.follows) << c.from << " -> " << c.to;
}

TEST(RedirectTargets, ResolveAgainstTheAnsweringAddressAndStayOnTheWeb) {
    struct Case {
        const char* base;
        const char* location;
        // Empty when the location must be refused: another scheme, a space in the address, or no
        // host.
        std::optional<std::string> expected;
    };
    // A relative path replaces the last segment, so "c" against /a/b gives /a/c. Dot segments are
    // folded, turning /x/./y/../z into /x/z. A bare query keeps the path, the scheme comes out in
    // lower case, and the fragment is cut off.
    const Case cases[] = {
        {"http://h:1/a/b?q", "c", "http://h:1/a/c"},
        {"http://h:1/a/b?q", "/x/./y/../z", "http://h:1/x/z"},
        {"http://h:1/a/b?q", "?r=2", "http://h:1/a/b?r=2"},
        {"http://h:1/a/b", "//other:2/p", "http://other:2/p"},
        {"http://h/a", "HTTPS://s.test/p#frag", "https://s.test/p"},
        {"http://h/a", "javascript:alert(1)", std::nullopt},
        {"http://h/a", "file:///etc/passwd", std::nullopt},
        {"http://h/a", "/with space", std::nullopt},
        {"http://h/a", "http:///nohost", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.location);
        EXPECT_EQ(resolveHttpLocation(c.base, c.location), c.expected);
    }
}

// Uses real sockets to a server process, so how many frames an answer needs is not predictable.
// fetch() therefore waits with settle() instead of counting steps.
class LoopbackHttpTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last, after the client that connects to it.
    test_support::TestServer server;
    SimLoop loop;
    SimHttpClient http{loop.clock, loop.timers};
    std::optional<HttpResult> result;

    void SetUp() override { ASSERT_TRUE(server.running()) << "glintory-server did not start"; }

    HttpResult fetch(const std::string& pathAndQuery, bool follow = true) {
        result.reset();
        http.send({server.url(pathAndQuery), 10000, follow},
                  [this](const HttpResult& r) { result = r; });
        EXPECT_TRUE(http.settle(20000)) << "no answer in 20 s of real time";
        // If nothing arrived, the status is -1, which no test expects, so a missing answer cannot
        // pass for a failure with status 0.
        return result.value_or(HttpResult{false, -1});
    }
};

TEST_F(LoopbackHttpTest, AnAdPageArrivesWhole) {
    HttpResult r = fetch("/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram=2");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("<title>Glintory"), std::string::npos);
    // The closing tag and its newline are the last bytes of the page, so a body cut short would
    // fail here.
    EXPECT_TRUE(r.body.ends_with("</html>\n"));
    EXPECT_EQ(http.fetched().size(), 1u);
}

TEST_F(LoopbackHttpTest, EveryFailureModeIsAFailureWithAReason) {
    struct Case {
        const char* mode;
        int status;
        const char* errorStart;
    };
    const Case cases[] = {
        {"404", 404, "HTTP status 404"},
        {"dead", 0, "connection closed without an answer"},
        {"oversized", 0, "answer larger than 1 MiB"},
        {"malformed", 0, "malformed answer"},
        {"truncated", 0, "malformed answer: connection closed inside the body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The failure mode is set for one path on the server, and each round replaces the mode of
        // the round before.
        server.control(std::string("mode=") + c.mode + "&path=/qb-tarn");
        HttpResult r = fetch("/qb-tarn");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        // Only the beginning is compared, because a reason may go on with details, as the
        // truncated row shows for "malformed answer".
        EXPECT_TRUE(r.error.starts_with(c.errorStart)) << r.error;
    }
    server.control("mode=reset");
    EXPECT_TRUE(fetch("/qb-tarn").ok) << "the server did not recover";
}

TEST_F(LoopbackHttpTest, ASlowAnswerTimesOutOnTheSimClock) {
    // The server holds its answer back for 60 s of real time, while the frames below run the sim
    // clock past 10 s almost at once. The time-out therefore has to be measured on the sim clock.
    server.control("mode=slow&path=/api_v1/ad_ng_list.php&delay_ms=60000");
    http.get(server.url("/api_v1/ad_ng_list.php?xram=5"), 10000,
             [this](const HttpResult& r) { result = r; });
    loop.step(237);  // 9954 ms
    EXPECT_FALSE(result);
    // 239 frames in all are 10038 ms, the first frame end past the limit.
    loop.step(2);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "timed out after 10000 ms");
}

TEST_F(LoopbackHttpTest, TheAdNetworkRedirectLeadsToALandingPage) {
    // The target is percent-encoded so that its own "?" and "=" stay inside the "to" parameter.
    // Decoded, it is /landing/cafe?from=fotter.
    std::string click = "/adnet/click?to=%2Flanding%2Fcafe%3Ffrom%3Dfotter";
    HttpResult followed = fetch(click);
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.url, server.url("/landing/cafe?from=fotter"));
    HttpResult handedBack = fetch(click, false);
    EXPECT_EQ(handedBack.status, 302);
    EXPECT_EQ(handedBack.location, server.url("/landing/cafe?from=fotter"));
}

TEST(LoopbackHttpRefusals, NoServerOrNoLoopbackIsAFailure) {
    SimLoop loop;
    SimHttpClient http{loop.clock, loop.timers};
    std::vector<HttpResult> results;
    auto keep = [&](const HttpResult& r) { results.push_back(r); };
    // Taken from a server that is gone again at the end of the block, so nothing should be
    // listening on this port when the client connects.
    int freePort;
    {
        test_support::TestServer gone;
        freePort = gone.port();
    }
    http.get("http://127.0.0.1:" + std::to_string(freePort) + "/", 1000, keep);
    http.get("http://example.org/", 1000, keep);
    http.get("https://127.0.0.1:1/", 1000, keep);
    EXPECT_TRUE(http.settle(5000));
    // The checks below go by index, so they also expect the three failures in the order of
    // sending.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].error.starts_with("cannot connect")) << results[0].error;
    EXPECT_EQ(results[1].error, "the sim reaches loopback hosts only");
    EXPECT_EQ(results[2].error, "https is not available in the sim");
}

}  // namespace
}  // namespace glintory::platform
