// The screenless web view over a scripted HTTP client: titles, completion and failure, stale
// answers, link following and redirects with the owner's allow or cancel, placement, and which
// navigations may take the page to the browser.
#include "platform/sim/sim_web_view.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_http_client.h"
#include "platform/sim/sim_services.h"

#include <map>
#include <string>
#include <vector>

namespace glintory::platform {
namespace {

/// Answers from a table, but only when the test delivers them (never inside send()).
class ScriptedHttp : public HttpClient {
public:
    // Keeps the whole request, so that tests can check its time-out and redirect setting, and
    // queues the callback without running it.
    HttpRequestId send(HttpRequest request, HttpDone done) override {
        asked.push_back(request);
        pending_[++lastId_] = {request.url, std::move(done)};
        return lastId_;
    }
    // Dropping the entry also drops the callback, so a cancelled request is never answered. An
    // unknown id changes nothing.
    void cancel(HttpRequestId id) override { pending_.erase(id); }

    void page(const std::string& url, std::string html, int status = 200) {
        // Only a 2xx status makes the answer ok; an error page still keeps its HTML, so its title
        // can be read.
        answers_[url] = {status >= 200 && status < 300, status, std::move(html), "", url};
    }
    void redirect(const std::string& url, const std::string& location) {
        answers_[url] = {false, 302, "", "", url, location};
    }
    /// Delivers every request waiting; unknown addresses get no connection.
    void deliver() {
        // A callback may send again, for instance to follow a redirect, so the loop runs until
        // nothing waits. A view that followed redirects without limit would keep it here forever.
        while (!pending_.empty()) {
            // The entry is moved out and erased before its callback runs, because the callback may
            // add or cancel requests and so change the map.
            auto [url, done] = std::move(pending_.begin()->second);
            pending_.erase(pending_.begin());
            auto known = answers_.find(url);
            done(known != answers_.end() ? known->second
                                         : HttpResult{false, 0, "", "connection refused", url});
        }
    }
    std::size_t waiting() const { return pending_.size(); }

    std::vector<HttpRequest> asked;

private:
    struct Pending {
        std::string url;
        HttpDone done;
    };
    // Ordered by id, and ids only grow, so answers are delivered in the order of sending.
    std::map<HttpRequestId, Pending> pending_;
    HttpRequestId lastId_ = 0;
    std::map<std::string, HttpResult> answers_;
};

/// Records the view's events in order as short lines.
struct Probe {
    // The handlers hold a pointer to this object, so it must stay in place for as long as the view
    // can report events.
    explicit Probe(WebView& view) {
        view.setEvents({
            [this](const std::string& title) { log.push_back("title " + title); },
            [this](const std::string& url) { log.push_back("complete " + url); },
            [this](const std::string& url, const std::string& error) {
                log.push_back("failed " + url + " (" + error + ")");
            },
            [this](const std::string& url) {
                log.push_back("asked " + url);
                // Read at the moment of asking, so a test can switch between allowing and refusing
                // from one navigation to the next.
                return allow;
            },
        });
    }
    std::vector<std::string> log;
    bool allow = true;
};

const std::string kAd = "http://ads.test/ad/a_fotter.php?app_id=1&xram=7";
// On another host than the ad: in the view, the owner's answer decides about a redirect there, not
// the same-host rule of a plain request.
const std::string kLanding = "http://shop.test/landing";

class SimWebViewTest : public ::testing::Test {
protected:
    ScriptedHttp http;
    SimWebViewFactory factory{http, 10000};
    // Must come before the next member, which takes the last view the factory has made.
    std::shared_ptr<WebView> made = factory.create();
    SimWebView& view = *factory.views().back();
    Probe probe{view};
};

// Runs of white space become one space and the ends are trimmed. Known entities are decoded, so
// &#x5E7F;&#21578; gives 广告, while unknown or malformed ones stay as written. A longer tag name
// such as titlebar does not match, and an unclosed title runs to the end of the text.
TEST(HtmlTitle, ReadsTheTitleAsABrowserReportsIt) {
    struct Case {
        const char* html;
        const char* title;
    } cases[] = {
        {"<html><head><title>广告</title></head></html>", "广告"},
        {"<TITLE lang=\"zh\">\n  Sale\t now \r\n</TITLE>", "Sale now"},
        {"<title>Tom &amp; Jerry &lt;3 &#x5E7F;&#21578;</title>", "Tom & Jerry <3 广告"},
        {"<title>&bogus; & &#xZZ;</title>", "&bogus; & &#xZZ;"},
        {"<titlebar>no</titlebar><title>yes</title>", "yes"},
        {"<html><body>no title at all</body></html>", ""},
        {"<title></title>", ""},
        {"<title>cut off", "cut off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlTitle(c.html), c.title) << c.html;
}

TEST_F(SimWebViewTest, ALoadReportsTheTitleThenCompletionLater) {
    http.page(kAd, "<title>404 Not Found</title>");
    ASSERT_TRUE(view.load(kAd));
    EXPECT_TRUE(probe.log.empty()) << "nothing is reported from inside load()";
    EXPECT_EQ(view.url(), kAd);
    EXPECT_TRUE(view.loading());
    ASSERT_EQ(http.asked.size(), 1u);
    EXPECT_EQ(http.asked[0].timeoutMs, 10000);
    EXPECT_FALSE(http.asked[0].followRedirects) << "every hop is announced by the view";

    http.deliver();
    // The title check is the owner's: a page titled like an error still completes.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"title 404 Not Found", "complete " + kAd}));
    EXPECT_EQ(view.title(), "404 Not Found");
    EXPECT_FALSE(view.loading());
}

TEST_F(SimWebViewTest, ErrorStatusesAndMissingAnswersFailWithoutCompleting) {
    http.page(kAd, "<title>Nothing here</title>", 404);
    ASSERT_TRUE(view.load(kAd));
    http.deliver();
    // The same view can load again after a failure. No title line appears this time, since no page
    // arrived.
    ASSERT_TRUE(view.load(kLanding));  // no page scripted: no connection
    http.deliver();
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"title Nothing here", "failed " + kAd + " (HTTP 404)",
                                        "failed " + kLanding + " (connection refused)"}));
}

TEST_F(SimWebViewTest, OnlyWebAddressesLoad) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "http://", "ads.test/x"}) {
        EXPECT_FALSE(view.load(url)) << url;
    }
    EXPECT_TRUE(http.asked.empty());
    EXPECT_EQ(view.url(), "");
}

TEST_F(SimWebViewTest, AReplacedOrStoppedLoadReportsNothing) {
    http.page(kAd, "<title>old</title>");
    http.page(kLanding, "<title>new</title>");
    view.load(kAd);
    // Replaces the first load before its answer is delivered, so neither the title nor a failure
    // of the old page may be reported.
    view.load(kLanding);
    http.deliver();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"title new", "complete " + kLanding}));

    probe.log.clear();
    view.load(kAd);
    view.stopLoading();
    EXPECT_FALSE(view.loading());
    http.deliver();
    EXPECT_TRUE(probe.log.empty());
    // The title changes when a page arrives, not when a load starts, so the stopped load leaves
    // the previous one in place.
    EXPECT_EQ(view.title(), "new");
}

TEST_F(SimWebViewTest, TheOwnersLoadIsNeverAnnouncedButALinkIs) {
    http.page(kAd, "<title>ad</title>");
    http.page(kLanding, "<title>shop</title>");
    view.load(kAd);
    http.deliver();
    EXPECT_TRUE(view.announced().empty());

    probe.allow = false;
    // A refused link sends no request, which is why requests() at the end lists just the ad and
    // the allowed landing page.
    EXPECT_FALSE(view.followLink(kLanding));
    EXPECT_EQ(view.url(), kAd) << "a cancelled link leaves the page in place";
    EXPECT_EQ(http.waiting(), 0u);

    probe.allow = true;
    probe.log.clear();
    EXPECT_TRUE(view.followLink(kLanding));
    EXPECT_EQ(view.url(), kLanding);
    http.deliver();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + kLanding, "title shop",
                                                   "complete " + kLanding}));
    EXPECT_EQ(view.requests(), (std::vector<std::string>{kAd, kLanding}));
}

TEST_F(SimWebViewTest, AServerRedirectIsAnnouncedAndFollowedOrFailsTheLoad) {
    const std::string tracker = "http://adnet.test/click?id=3";
    http.redirect(kAd, tracker);
    http.page(tracker, "<title>tracker</title>");

    view.load(kAd);
    http.deliver();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + tracker, "title tracker",
                                                   "complete " + tracker}));
    EXPECT_EQ(view.url(), tracker);

    probe.log.clear();
    probe.allow = false;
    view.load(kAd);
    http.deliver();
    // By now the load is under way, so a refusal fails it, and the failure names the redirect
    // target rather than the address first loaded. A refused link, by contrast, reports no
    // failure.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + tracker,
                                                   "failed " + tracker + " (redirect refused)"}));
    EXPECT_EQ(http.waiting(), 0u);
}

TEST_F(SimWebViewTest, ARedirectLoopEndsInFailure) {
    http.redirect(kAd, kLanding);
    http.redirect(kLanding, kAd);
    view.load(kAd);
    // Both addresses are answered within this one call, so it returns only because the view gives
    // up.
    http.deliver();
    ASSERT_FALSE(probe.log.empty());
    EXPECT_TRUE(probe.log.back().ends_with("(too many redirects)")) << probe.log.back();
    EXPECT_EQ(http.waiting(), 0u);
    // The first load plus one request for each redirect followed up to the limit.
    EXPECT_EQ(view.requests().size(), 1u + kMaxHttpRedirects);
}

TEST_F(SimWebViewTest, AScriptNavigationIsAnnouncedWhileLoadingAndAfter) {
    const std::string tracker = "http://adnet.test/click?id=3";
    http.page(kAd, "<title>ad</title>");
    http.page(tracker, "<title>tracker</title>");

    view.load(kAd);
    // Comes while the ad is still loading and replaces that load, so "title ad" never shows up in
    // the log.
    EXPECT_TRUE(view.redirectTo(tracker));
    EXPECT_EQ(view.url(), tracker);
    http.deliver();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + tracker, "title tracker",
                                                   "complete " + tracker}));

    // Refused after the page loaded: the page stays and nothing fails.
    view.load(kAd);
    http.deliver();
    probe.log.clear();
    probe.allow = false;
    EXPECT_FALSE(view.redirectTo(tracker));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + tracker}));
    EXPECT_EQ(view.url(), kAd);
    EXPECT_EQ(http.waiting(), 0u);
}

TEST_F(SimWebViewTest, RecordsPlacementAndVisibility) {
    EXPECT_FALSE(view.shown()) << "a new view is hidden";
    view.setRect({0, 860, 640, 100});
    // Being shown takes both a visible flag and a rectangle with some area; here the flag is still
    // missing.
    EXPECT_FALSE(view.shown());
    view.setVisible(true);
    EXPECT_TRUE(view.shown());
    EXPECT_EQ(view.rect().y, 860);
    // The flag stays set, but an empty rectangle is enough to hide the view.
    view.setRect({0, 0, 0, 0});
    EXPECT_FALSE(view.shown()) << "no area, nothing shown";
}

TEST(SimWebViewLifetime, AnAnswerAfterTheViewIsGoneIsDropped) {
    ScriptedHttp http;
    http.page(kAd, "<title>ad</title>");
    bool reported = false;
    {
        SimWebView view(http);
        view.setEvents({.loadComplete = [&](const std::string&) { reported = true; }});
        // The view is destroyed while this request is open. The client outlives it, so the
        // delivery below would reach a dead view unless the request was cancelled or its callback
        // checks for that.
        view.load(kAd);
    }
    http.deliver();
    EXPECT_FALSE(reported);
}

TEST(SimWebViewOverSimHttp, AServersRelativeRedirectIsAnnouncedAsAnAbsoluteAddress) {
    SimClock clock;
    TimerQueue timers{clock};
    // Everything outside /ad/ gets the landing page, so the chain is one redirect long. The
    // location is relative, and the client has to complete it before the view announces it.
    SimHttpClient http(clock, timers, [](const std::string& url) {
        if (url.starts_with("http://ads.test/ad/")) return SimHttpAnswer{302, "", "/click?id=3"};
        return SimHttpAnswer{200, "<title>landing</title>"};
    });
    SimWebView view(http);
    Probe probe(view);
    view.load(kAd);
    // At most 24 frames, or 1008 ms, so a load that never ends shows up as a wrong log instead of
    // a hanging test.
    for (int frame = 0; frame < 24 && view.loading(); ++frame) {
        clock.advance(42);
        timers.fireDue();
    }
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"asked http://ads.test/click?id=3", "title landing",
                                        "complete http://ads.test/click?id=3"}));
}

/// A web view under a launch gate whose owner sends every navigation but its own loads to the
/// browser and keeps the page, as the ad slots do.
class GatedSimWebViewTest : public ::testing::Test {
protected:
    // Leaves the ad page loaded before each test starts. The owner's own load is not announced, so
    // it neither opens the browser nor counts as refused.
    GatedSimWebViewTest() {
        browser.gate = &gate;
        // Returning false keeps the page in the view, whether or not the browser accepted the
        // address.
        view.setEvents({.navigating = [this](const std::string& url) {
            browser.open(url);
            return false;
        }});
        http.page(kAd, "<title>ad</title>");
        view.load(kAd);
        http.deliver();
    }
    // The gate is built on this clock, and the view on both the client and the gate, so this order
    // has to stay.
    SimClock clock;
    LaunchGate gate{clock};
    SimBrowser browser;
    ScriptedHttp http;
    SimWebView view{http, 10000, &gate};
};

TEST_F(GatedSimWebViewTest, OnlyAClickOnAShownViewOpensTheBrowserAtMostOnceASecond) {
    view.setRect({0, 860, 640, 100});
    view.followLink(kLanding);  // hidden
    view.setVisible(true);
    // The five calls spread over 2000 ms, and nothing has opened the browser before them. They are
    // refused for lack of a click, not for coming too soon.
    for (int i = 0; i < 5; ++i, clock.advance(400))
        view.redirectTo(kLanding + "?timer=" + std::to_string(i));  // the page's own timer
    EXPECT_TRUE(browser.opened.empty());
    // One link in the hidden view plus five navigations by the page's timer.
    EXPECT_EQ(browser.refused.size(), 6u);

    view.followLink(kLanding + "?click=1");
    clock.advance(999);
    view.followLink(kLanding + "?click=2");  // too soon after the first
    // Exactly 1000 ms after the first click, which is enough. The refused click at 999 ms did not
    // start the wait again.
    clock.advance(1);
    view.followLink(kLanding + "?click=3");
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{kLanding + "?click=1", kLanding + "?click=3"}));

    // The game's own buttons are no page's doing: never held back.
    EXPECT_TRUE(browser.open(kLanding + "?button"));
    EXPECT_TRUE(browser.open(kLanding + "?button"));
}

TEST_F(GatedSimWebViewTest, ARedirectOfTheUsersLinkIsHisButNotOfTheOwnersLoad) {
    const std::string tracker = "http://adnet.test/click?id=3";
    http.redirect(tracker, kLanding);
    view.setVisible(true);
    view.setRect({0, 860, 640, 100});
    // The owner lets the tracker load in the view; its redirect to the shop opens the browser.
    view.setEvents({.navigating = [&](const std::string& url) {
        if (url == tracker) return true;
        browser.open(url);
        return false;
    }});
    // The click also covers the redirect that the tracker answers with, so the shop address passes
    // the gate.
    view.followLink(tracker);
    http.deliver();
    EXPECT_EQ(browser.opened, (std::vector<std::string>{kLanding}));

    // The same redirect of a load the owner started is the page's.
    clock.advance(5000);
    view.load(tracker);
    http.deliver();
    EXPECT_EQ(browser.opened.size(), 1u);
    // The redirect still reaches the owner's handler and the browser, but the gate turns it down
    // because no click led to it.
    EXPECT_EQ(browser.refused, (std::vector<std::string>{kLanding}));
}

}  // namespace
}  // namespace glintory::platform
