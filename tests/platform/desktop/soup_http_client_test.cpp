// The libsoup client on a GLib main loop against a glintory-server of the test's own: answers,
// every failure mode, time-outs (also in the middle of a body), redirects and cancelling.
#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/soup_http_client.h"
#include "test_server.h"

namespace glintory::platform {
namespace {

/// Iterates the default main context until `done` or 20 s of watchdog.
template <class Done>
bool runUntil(Done done) {
    bool gaveUp = false;
    guint watchdog = g_timeout_add_seconds(
        20,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &gaveUp);
    // TRUE lets each iteration block until a source is ready; the watchdog is itself such a
    // source, so the wait ends even if nothing else happens.
    while (!done() && !gaveUp)
        g_main_context_iteration(nullptr, TRUE);
    // A watchdog that fired has already removed itself, and GLib complains about an unknown source
    // id. One still waiting must go, because it holds the address of the local gaveUp.
    if (!gaveUp) g_source_remove(watchdog);
    return !gaveUp;
}

// Members are destroyed in reverse order, so the client goes before the server it talks to.
class SoupHttpClientTest : public ::testing::Test {
protected:
    test_support::TestServer server;
    SoupHttpClient http;

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // missing server.
    void SetUp() override { ASSERT_TRUE(server.running()) << "glintory-server did not start"; }

    // Turns the asynchronous client into a blocking call by running the main loop until the
    // callback has stored a result. A leading slash means a path on the test server; anything else
    // is sent as it stands.
    HttpResult fetch(const std::string& pathOrUrl, int timeoutMs = 10000, bool follow = true) {
        std::string url = pathOrUrl.starts_with("/") ? server.url(pathOrUrl) : pathOrUrl;
        std::optional<HttpResult> result;
        http.send({url, timeoutMs, follow}, [&](const HttpResult& r) { result = r; });
        // The callback may only come from the main loop, so nothing can have arrived before the
        // loop has run.
        EXPECT_FALSE(result) << "done ran inside send";
        EXPECT_TRUE(runUntil([&] { return result.has_value(); })) << "no answer for " << url;
        // Without an answer the test has already failed above; the fallback only avoids reading an
        // empty optional.
        return result.value_or(HttpResult{false, -1});
    }
};

TEST_F(SoupHttpClientTest, PagesAndPlainAnswersArriveWhole) {
    HttpResult page = fetch("/ad/tarn/tarn_600_500.php?app_id=96&width=300&v_no=1.0.0&xram=7");
    EXPECT_TRUE(page.ok) << page.error;
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("width:300px;height:250px"), std::string::npos);
    EXPECT_TRUE(page.body.ends_with("</html>\n"));

    HttpResult ng = fetch("/api_v1/ad_ng_list.php?xram=1");
    EXPECT_TRUE(ng.ok);
    EXPECT_EQ(ng.body, "/adnet/\r\n/adnet-sync/");
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(SoupHttpClientTest, EveryFailureModeIsAFailure) {
    struct Case {
        const char* mode;
        int status;
    };
    // Only the 404 case expects a status and a readable body; the other modes must report status
    // 0.
    for (const Case& c : {Case{"404", 404}, Case{"dead", 0}, Case{"oversized", 0},
                          Case{"malformed", 0}, Case{"truncated", 0}}) {
        SCOPED_TRACE(c.mode);
        server.control(std::string("mode=") + c.mode + "&path=/qb-tarn");
        HttpResult r = fetch("/qb-tarn");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.error.empty());
        if (c.status == 404) {
            EXPECT_NE(r.body.find("<title>404 Not Found</title>"), std::string::npos);
        }
    }
    // The comma operator makes the server switch mode before the fetch begins.
    HttpResult oversized = (server.control("mode=oversized&path=/qb-tarn"), fetch("/qb-tarn"));
    EXPECT_EQ(oversized.error, "answer larger than 1 MiB");
    // The part received before the limit was passed is dropped, not handed over.
    EXPECT_TRUE(oversized.body.empty());
}

TEST_F(SoupHttpClientTest, TimeOutsEndSlowAnswersAndStalledBodies) {
    for (const char* mode : {"slow", "stall"}) {
        SCOPED_TRACE(mode);
        // A delay of 60 s outlasts the 20 s watchdog too, so only the client's own 300 ms limit
        // can produce the expected answer.
        server.control(std::string("mode=") + mode + "&path=/qb-tarn&delay_ms=60000");
        HttpResult r = fetch("/qb-tarn", 300);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "timed out after 300 ms");
    }
}

TEST_F(SoupHttpClientTest, RedirectsAreFollowedToTheSameHostOrHandedBackAndOnlyToTheWeb) {
    // The target is percent-encoded so that its own ? and = stay inside the single parameter "to";
    // decoded it is /landing/cafe?from=feed.
    std::string click = "/adnet/click?to=%2Flanding%2Fcafe%3Ffrom%3Dfeed";
    HttpResult followed = fetch(click);
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.url, server.url("/landing/cafe?from=feed"));

    HttpResult handedBack = fetch(click, 10000, false);
    // A redirect that is not followed counts as not ok, yet its status and full target address are
    // filled in for the caller.
    EXPECT_FALSE(handedBack.ok);
    EXPECT_EQ(handedBack.status, 302);
    EXPECT_EQ(handedBack.location, server.url("/landing/cafe?from=feed"));

    // The server sends every click to 127.0.0.1: asked as localhost, that is another host.
    std::string elsewhere = server.url(click);
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "localhost");
    HttpResult crossed = fetch(elsewhere);
    EXPECT_FALSE(crossed.ok);
    EXPECT_EQ(crossed.error, "redirect to another host");
    // The ban on other hosts concerns following only: with following off, the same redirect is
    // handed back with its target.
    EXPECT_EQ(fetch(elsewhere, 10000, false).location, server.url("/landing/cafe?from=feed"));

    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        HttpResult refused = fetch(url);
        EXPECT_EQ(refused.error, "only http and https addresses are fetched");
    }
}

TEST_F(SoupHttpClientTest, CancelledAndAbandonedRequestsNeverAnswer) {
    // The answer would come after 500 ms, well within the 5000 ms limit, so silence can only be
    // due to cancelling.
    server.control("mode=slow&path=/qb-tarn&delay_ms=500");
    int calls = 0;
    HttpRequestId id = http.get(server.url("/qb-tarn"), 5000, [&](const HttpResult&) { ++calls; });
    http.cancel(id);
    bool after = false;
    // An ordinary request sent afterwards shows that cancelling one leaves the client working for
    // others.
    http.get(server.url("/api_v1/review.php?app_id=96"), 5000,
             [&](const HttpResult&) { after = true; });
    EXPECT_TRUE(runUntil([&] { return after; }));
    {
        // The client is destroyed before the loop runs again, with a slow request and a refused
        // address both still unanswered; neither callback may run later.
        SoupHttpClient shortLived;
        shortLived.get(server.url("/qb-tarn"), 5000, [&](const HttpResult&) { ++calls; });
        shortLived.get("file:///x", 5000, [&](const HttpResult&) { ++calls; });
    }
    bool waited = false;
    // 800 ms is longer than the server's 500 ms delay, so a late answer would have been counted by
    // then. The lambda returns FALSE, which makes the timer fire once.
    g_timeout_add(
        800, [](gpointer flag) { return *static_cast<bool*>(flag) = true, FALSE; }, &waited);
    EXPECT_TRUE(runUntil([&] { return waited; }));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace glintory::platform
