// WebKit views in the real window, against a small HTTP server on loopback: placement at the
// mapped stage rectangle with the page zoomed to the stage, the navigation gate (link clicks,
// redirects, script navigations, new windows), failures without WebKit's error page, and ten
// views sharing one web process; without a working web-view module, loads that fail.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "main_loop.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit/webkit_web_view.h"
#include "runtime/log.h"
#include "tiny_http_server.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;
using test::spinUntil;

// Starts the server on the first call and shares it between all tests of the process. It is never
// deleted, so no test has to care about its end. Its request counts run on from test to test,
// which is why they are compared with an earlier reading and not with a fixed number.
TinyHttpServer& server() {
    static auto* instance = [] {
        auto* s = new TinyHttpServer;
        // The title has non-ASCII characters to check that text comes through unharmed, and the
        // link's id `go` is what the tests click by script.
        s->route("/ad", {200,
                         "<!doctype html><html><head><meta charset=\"utf-8\">"
                         "<title>广告 Glintory</title></head>"
                         "<body style=\"margin:0;background:#3a6\">"
                         "<a id=\"go\" href=\"/landing\">去看看</a></body></html>"});
        // `target="_blank"` makes the click ask for a new window instead of navigating this one.
        s->route("/popup", {200,
                            "<title>Popup</title>"
                            "<a id=\"go\" target=\"_blank\" href=\"/landing\">open</a>"});
        s->route("/landing", {200, "<title>Landing</title><p>shop"});
        // A redirect: the third value is where it leads.
        s->route("/hop", {302, "", s->url("/landing")});
        // A 404 that brings a page of its own, so a failure can be told apart from an absent
        // document.
        s->route("/missing", {404, "<title>Nothing here</title>"});
        return s;
    }();
    return *instance;
}

/// Runs `script` in the view's page and answers its value as text.
std::string evaluate(GtkWidget* view, const std::string& script) {
    struct Outcome {
        bool done = false;
        std::string value;
    };
    // Owned by this function and by the callback together. If the wait below gives up, a late
    // answer still writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    webkit_web_view_evaluate_javascript(
        WEBKIT_WEB_VIEW(view), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Takes back the heap-allocated pointer passed as user data, so it is freed whichever
            // branch runs.
            std::unique_ptr<std::shared_ptr<Outcome>> kept(
                static_cast<std::shared_ptr<Outcome>*>(data));
            GError* error = nullptr;
            // Gives a new reference or null with `error` set. An error becomes text too, so a
            // comparison in a test fails with the reason in view.
            JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (value) {
                char* text = jsc_value_to_string(value);
                (*kept)->value = text;
                g_free(text);
                g_object_unref(value);
            } else {
                (*kept)->value = std::string("error: ") + (error ? error->message : "?");
                g_clear_error(&error);
            }
            (*kept)->done = true;
        },
        new std::shared_ptr<Outcome>(outcome));
    // The answer arrives through the main loop, which has to turn meanwhile. If the wait runs out,
    // the result is an empty string.
    spinUntil([&] { return outcome->done; });
    return outcome->value;
}

/// Records a view's events in order as short lines; answers navigations with `allow`.
struct Probe {
    // The handlers are given in order: title, completion, failure, navigation question. They hold
    // `this`, so the probe has to stay at its address while the view can still report to it.
    explicit Probe(WebView& view) {
        view.setEvents({
            [this](const std::string& title) { titles.push_back(title); },
            [this](const std::string& url) { log.push_back("complete " + url); },
            [this](const std::string& url, const std::string&) { log.push_back("failed " + url); },
            [this](const std::string& url) {
                // Noted before the answer is given, so a refused navigation leaves its "asked"
                // line as well.
                log.push_back("asked " + url);
                return allow;
            },
        });
    }
    std::vector<std::string> log;
    // Kept apart from `log`, so that the moment a title arrives does not disturb the comparisons
    // of event order.
    std::vector<std::string> titles;
    // Read at each question, so a test can change the answer between two clicks.
    bool allow = true;
};

// Opens the window without `platform->run()`: the tests turn the main loop themselves through
// `spinUntil()`. Views are made by a WebKit factory built directly on the window's overlay, not by
// the one among the platform's backends.
class WebViewWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server(); }

    void SetUp() override {
        storeDir = fs::temp_directory_path() / ("glintory-webview-" + std::to_string(getpid()));
        DesktopOptions options;
        options.assetDir = GLINTORY_ASSET_DIR;
        options.storeDir = storeDir;
        options.window.width = 640;  // scale 0.5, the stage's origin at (160, 0)
        options.window.height = 480;
        std::string error;
        platform = DesktopPlatform::create(std::move(options), &error);
        ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
        factory = std::make_unique<WebkitWebViewFactory>(platform->host().overlay(),
                                                         &platform->launchGate());
        gtk_window_present(platform->host().window());
        // The width is 0 until the window has been laid out. Waiting here means that a test starts
        // with the mapping already settled.
        ASSERT_TRUE(spinUntil([&] { return gtk_widget_get_width(overlay()) == 640; }));
    }
    void TearDown() override {
        // Order matters: the views go before the factory that made them, and the factory before
        // the platform, whose overlay and launch gate it points to.
        views.clear();
        factory.reset();
        platform.reset();
        fs::remove_all(storeDir);
    }

    GtkWidget* overlay() const { return GTK_WIDGET(platform->host().overlay()); }

    WebkitWebView& makeView() {
        // `views` keeps the view alive; the reference returned is good until `views.clear()`.
        // Later calls may grow the vector without moving the view itself. The cast to a reference
        // throws if the factory made some other kind of view.
        views.push_back(factory->create());
        return dynamic_cast<WebkitWebView&>(*views.back());
    }

    /// Loads `path` of the server and waits for its completion or failure.
    bool loadAndWait(WebkitWebView& view, Probe& probe, const std::string& path) {
        // Any new line ends the wait, a question or a failure too, so a true result does not mean
        // success. Callers compare the log's content.
        std::size_t before = probe.log.size();
        EXPECT_TRUE(view.load(server().url(path)));
        return spinUntil([&] { return probe.log.size() > before; });
    }

    /// Lets WebKit finish whatever it was doing with the view.
    void settle(WebkitWebView& view) {
        // Once loading has ended, a trivial script makes one more round trip to the page's
        // process. Events that were still on their way get a chance to reach the probe before the
        // log is compared.
        spinUntil([&] { return !webkit_web_view_is_loading(WEBKIT_WEB_VIEW(view.widget())); });
        evaluate(view.widget(), "0");
    }

    graphene_rect_t bounds(GtkWidget* widget) const {
        graphene_rect_t rect;
        // GTK cannot relate the two widgets if they have no common ancestor. The empty rectangle
        // then matches none of the expected ones.
        if (!gtk_widget_compute_bounds(widget, overlay(), &rect))
            graphene_rect_init(&rect, 0, 0, 0, 0);
        return rect;
    }

    fs::path storeDir;
    std::unique_ptr<DesktopPlatform> platform;
    std::unique_ptr<WebkitWebViewFactory> factory;
    std::vector<std::shared_ptr<WebView>> views;
};

bool hasBounds(const graphene_rect_t& r, float x, float y, float width, float height) {
    // Exact comparison of floats is fine here: the expected numbers are whole and small enough to
    // be represented exactly.
    return r.origin.x == x && r.origin.y == y && r.size.width == width && r.size.height == height;
}

std::string describe(const graphene_rect_t& r) {
    std::ostringstream text;
    text << "at " << r.origin.x << "," << r.origin.y << " size " << r.size.width << "x"
         << r.size.height;
    return text.str();
}

TEST_F(WebViewWindowTest, ShowsThePageAtTheMappedRectangleZoomedToTheStageAndFollowsResizing) {
    WebkitWebView& view = makeView();
    Probe probe(view);
    EXPECT_FALSE(gtk_widget_get_visible(view.widget())) << "a new view is hidden";
    // At scale 0.5 with the origin at (160, 0), this becomes x = 160 + 0 = 160, y = 860 × 0.5 =
    // 430, and 320 × 50 in size.
    view.setRect({0, 860, 640, 100});  // the footer
    view.setVisible(true);
    // The server answers by path, while the address that is reported keeps its query.
    ASSERT_TRUE(loadAndWait(view, probe, "/ad?app_id=1&xram=7"));

    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"complete " + server().url("/ad?app_id=1&xram=7")}));
    EXPECT_EQ(view.title(), "广告 Glintory");
    EXPECT_EQ(probe.titles, (std::vector<std::string>{"广告 Glintory"}));
    EXPECT_EQ(view.url(), server().url("/ad?app_id=1&xram=7"));
    // Polled because the widget is placed by a later layout pass, not inside `setRect()`.
    EXPECT_TRUE(spinUntil([&] { return hasBounds(bounds(view.widget()), 160, 430, 320, 50); }))
        << describe(bounds(view.widget()));
    // One CSS pixel is one stage unit, whatever the window's scale.
    EXPECT_TRUE(spinUntil([&] { return evaluate(view.widget(), "window.innerWidth") == "640"; }));

    // Now the scale is the smaller of 960 / 640 = 1.5 and 960 / 960 = 1, and the margin (960 −
    // 640) / 2 = 160. The x stays the same while y, width and height double.
    gtk_window_set_default_size(platform->host().window(), 960, 960);  // scale 1, origin (160, 0)
    EXPECT_TRUE(spinUntil([&] { return hasBounds(bounds(view.widget()), 160, 860, 640, 100); }))
        << describe(bounds(view.widget()));
    // The page keeps its width of 640 because zoom and widget grow together: 320 / 0.5 before, 640
    // / 1 now.
    EXPECT_TRUE(spinUntil([&] { return evaluate(view.widget(), "window.innerWidth") == "640"; }));

    // `setVisible(true)` still stands, but an empty rectangle overrides it.
    view.setRect({0, 0, 0, 0});
    EXPECT_FALSE(gtk_widget_get_visible(view.widget())) << "a view without an area is not shown";
}

TEST_F(WebViewWindowTest, ALinkClickIsAskedAboutAndCancelledInTheViewWhenRefused) {
    WebkitWebView& view = makeView();
    Probe probe(view);
    view.setRect({0, 860, 640, 100});
    view.setVisible(true);
    ASSERT_TRUE(loadAndWait(view, probe, "/ad?xram=1"));
    ASSERT_EQ(probe.log.back(), "complete " + server().url("/ad?xram=1"));

    probe.allow = false;
    // Drops the first load's line, so the comparison covers just what the click causes.
    probe.log.clear();
    // Other tests load this page from the same server, so the count is taken right before the
    // click.
    const int landingsBefore = server().timesAsked("/landing");
    evaluate(view.widget(), "document.getElementById('go').click()");
    ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }));
    // The question alone does not show that the navigation ended. Settling gives a load that went
    // on in spite of the refusal time to show up in the log or the server's count.
    settle(view);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + server().url("/landing")}));
    EXPECT_EQ(view.url(), server().url("/ad?xram=1"));
    EXPECT_EQ(evaluate(view.widget(), "document.title"), "广告 Glintory");
    EXPECT_EQ(server().timesAsked("/landing"), landingsBefore) << "the refused page was requested";

    // The same link in the same page again: a refusal must not leave the view unable to navigate.
    probe.allow = true;
    probe.log.clear();
    evaluate(view.widget(), "document.getElementById('go').click()");
    ASSERT_TRUE(spinUntil([&] { return probe.log.size() >= 2; }));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"asked " + server().url("/landing"),
                                                   "complete " + server().url("/landing")}));
    EXPECT_EQ(view.title(), "Landing");
}

TEST_F(WebViewWindowTest, RedirectsScriptNavigationsAndNewWindowsAreAsked) {
    const std::string landing = server().url("/landing");
    const std::string scriptNavigation = "location.replace('/landing')";
    const std::string popupClick = "document.getElementById('go').click()";
    // A refused redirect ends the load that the program asked for, so it is also reported as
    // failed. A refused script navigation or new window leaves a finished page in place, so the
    // question is all that is logged. An allowed new window completes in the view that asked for
    // it.
    struct Case {
        const char* path;
        std::string action;  ///< run in the page once it has loaded
        bool allow;
        std::vector<std::string> expected;
    } cases[] = {
        {"/hop", "", true, {"asked " + landing, "complete " + landing}},
        {"/hop", "", false, {"asked " + landing, "failed " + landing}},
        {"/ad", scriptNavigation, true, {"asked " + landing, "complete " + landing}},
        {"/ad", scriptNavigation, false, {"asked " + landing}},
        {"/popup", popupClick, true, {"asked " + landing, "complete " + landing}},
        {"/popup", popupClick, false, {"asked " + landing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (" " + c.action) + (c.allow ? " allowed" : " refused"));
        WebkitWebView& view = makeView();
        Probe probe(view);
        probe.allow = c.allow;
        ASSERT_TRUE(view.load(server().url(c.path)));
        // With no action, as for `/hop`, loading itself raises the question. Otherwise the page
        // must first complete, and without a question: the program's own `load()` is not asked
        // about.
        if (!c.action.empty()) {
            ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }));
            ASSERT_EQ(probe.log, (std::vector<std::string>{"complete " + server().url(c.path)}));
            probe.log.clear();
            evaluate(view.widget(), c.action);
        }
        // The result is not checked, because the comparison below shows what is lacking. Settling
        // afterwards lets surplus events in, so they fail the test as well.
        spinUntil([&] { return probe.log.size() >= c.expected.size(); });
        settle(view);
        EXPECT_EQ(probe.log, c.expected);
        // The refused redirect is left out here, since it never had a page of its own to stay on.
        if (!c.allow && !c.action.empty()) {
            EXPECT_EQ(view.url(), server().url(c.path)) << "a refused navigation leaves the page";
        }
        views.clear();  // before its probe goes
    }
}

TEST_F(WebViewWindowTest, AFailureIsReportedOnceAndWebKitsErrorPageIsNoPage) {
    // An address whose load fails without any page arriving, in contrast to the 404, which fails
    // although the server sent one.
    const std::string refused = refusedAddress();
    struct Case {
        std::string address;
        std::string documentShown;  ///< the server's own 404 page, or still the empty document
    } cases[] = {
        {server().url("/missing"), server().url("/missing")},
        {refused, "about:blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        WebkitWebView& view = makeView();
        Probe probe(view);
        view.setRect({0, 860, 640, 100});
        view.setVisible(true);
        ASSERT_TRUE(view.load(c.address));
        ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }));
        settle(view);
        // One line even after settling: a 404 whose body loads to its end must not also be
        // reported as complete.
        EXPECT_EQ(probe.log, (std::vector<std::string>{"failed " + c.address}));
        // WebKit's error page would stand at the failed address.
        EXPECT_EQ(evaluate(view.widget(), "location.href"), c.documentShown);
        views.clear();  // before its probe goes
    }
    WebkitWebView& view = makeView();
    // These are turned down by the return value of `load()` itself, before any loading starts.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "about:blank"}) {
        EXPECT_FALSE(view.load(address)) << address;
    }
}

TEST_F(WebViewWindowTest, AStoppedOrReplacedLoadIsNoFailure) {
    WebkitWebView& view = makeView();
    Probe probe(view);
    // Replaced at once, before the main loop turns. The first load must give neither a completion
    // nor a failure, so a single line about the second is expected.
    ASSERT_TRUE(view.load(server().url("/ad?xram=2")));
    ASSERT_TRUE(view.load(server().url("/landing")));
    // The test's first page waits for WebKit to start its web and network processes, which on a
    // loaded machine has taken more than 20 s.
    ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }, 60));
    settle(view);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"complete " + server().url("/landing")}));

    // A stopped load reports nothing before the next one completes.
    probe.log.clear();
    ASSERT_TRUE(view.load(server().url("/ad?xram=3")));
    view.stopLoading();
    // The query sets this address apart from the earlier landing page, so the line awaited cannot
    // belong to that load.
    ASSERT_TRUE(view.load(server().url("/landing?again")));
    ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"complete " + server().url("/landing?again")}));
}

TEST_F(WebViewWindowTest, AnEndedWebProcessFailsThePageUntilItIsLoadedAgain) {
    WebkitWebView& view = makeView();
    Probe probe(view);
    ASSERT_TRUE(loadAndWait(view, probe, "/ad?xram=4"));
    probe.log.clear();
    // The end of the process is noticed through the main loop. It is reported as a failure of the
    // page that was showing, although that page had completed.
    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(view.widget()));
    ASSERT_TRUE(spinUntil([&] { return !probe.log.empty(); }));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"failed " + server().url("/ad?xram=4")}));

    probe.log.clear();
    // The same view is used again, which requires a new web process behind it.
    ASSERT_TRUE(loadAndWait(view, probe, "/ad?xram=5"));
    EXPECT_EQ(probe.log, (std::vector<std::string>{"complete " + server().url("/ad?xram=5")}));
}

// ---- ten views: one web process, and what they cost ---------------------------------------

struct Process {
    int pid;
    std::string name;
    long rssKiB;
};

std::string readFirstLine(const fs::path& file) {
    // A process may end between being listed and being read. The file then does not open and the
    // result is an empty string, which callers have to expect.
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

long rssKiB(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        // Skips the six characters of `VmRSS:`; `strtol` passes over the blanks and stops at the
        // unit, so `VmRSS:   2048 kB` gives 2048.
        if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // The process has gone, or its status has no such line.
    return 0;
}

/// Every process below this one, found through /proc.
std::vector<Process> descendants() {
    // Maps a parent's id to the ids of its children, built in one pass over /proc and then walked
    // from this process down.
    std::map<int, std::vector<int>> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // Entries that are not processes have names that do not begin with a digit, for which
        // `atoi` gives 0.
        int pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0) continue;
        std::string stat = readFirstLine(entry.path() / "stat");
        // The name stands in parentheses and may itself hold spaces or a `)`, so the last one is
        // sought. From `42 (a) b) S 7` the rest is `S 7`: state S, parent 7.
        auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        children[parent].push_back(pid);
    }
    std::vector<Process> found;
    // Starts with this process, which is not itself part of the result.
    std::vector<int> todo{getpid()};
    while (!todo.empty()) {
        int pid = todo.back();
        todo.pop_back();
        for (int child : children[pid]) {
            found.push_back(
                {child, readFirstLine("/proc/" + std::to_string(child) + "/comm"), rssKiB(child)});
            todo.push_back(child);
        }
    }
    return found;
}

int countWebProcesses() {
    // Linux cuts the names in `comm` to 15 characters, so `WebKitWebProcess`, with 16, appears
    // without its last letter. The comparison uses the cut form.
    int count = 0;
    for (const Process& p : descendants())
        count += p.name.starts_with("WebKitWebProces");
    return count;
}

TEST_F(WebViewWindowTest, TenViewsShareOneWebProcess) {
    // Earlier tests in this process may have left a web process behind, so the check further down
    // is on the difference: at most one more, however many views there are.
    const int before = countWebProcesses();
    const long rssBefore = rssKiB(getpid());
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 10; ++i) {
        WebkitWebView& view = makeView();
        probes.push_back(std::make_unique<Probe>(view));
        view.setRect({0, 100.0 * i, 640, 100});
        view.setVisible(true);
        view.load(server().url("/ad?xram=" + std::to_string(100 + i)));
    }
    // Waits for a first line from each probe, whichever kind it is; the loop after it requires
    // that line to be a completion.
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(probes.begin(), probes.end(),
                           [](const auto& p) { return !p->log.empty(); });
    }));
    for (const auto& probe : probes)
        EXPECT_TRUE(probe->log.front().starts_with("complete "));
    EXPECT_LE(countWebProcesses() - before, 1);

    // The memory figures are printed and recorded, not checked. Pages shared between processes are
    // counted once in each, so the sum is higher than what is really in use.
    long total = rssKiB(getpid());
    std::cout << "RSS with ten views loaded: test process " << total / 1024 << " MiB ("
              << rssBefore / 1024 << " MiB before the views)\n";
    for (const Process& p : descendants()) {  // WebKit's processes and their sandbox helpers
        std::cout << "  " << p.name << " (" << p.pid << ") " << p.rssKiB / 1024 << " MiB\n";
        total += p.rssKiB;
    }
    std::cout << "  together " << total / 1024 << " MiB\n";
    RecordProperty("rss_total_kib", std::to_string(total));
}

// Without a working module the window goes on: the reason is logged once, and every load, asked
// before the first frame or after it, is reported failed from the main loop (an ad then shows
// its placeholder).
TEST(WebViewModule, AMissingOrBrokenModuleIsLoggedOnceAndEveryLoadFails) {
    fs::path dir = fs::temp_directory_path() / ("glintory-web-module-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything tries to load it.
    std::ofstream(dir / "broken.so") << "not a shared object\n";
    Dl_info gtk{};
    // Finds the file of the library that holds `gtk_init`: a shared object sure to load in this
    // process, but without the factory symbol the platform looks for.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&gtk_init), &gtk), 0);
    struct Case {
        fs::path module;
        const char* why;
    };
    const Case cases[] = {
        {dir / "missing" / "glintory-webkit.so", "cannot open the module"},
        {dir / "broken.so", "cannot open the module"},
        {gtk.dli_fname, "has no glintory_web_view_factory"},  // a library, but not the module
        {"glintory-webkit.so", "not named by a full path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module.string());
        std::vector<std::string> warnings;
        // The sink writes to `warnings`, a local of this round, so the previous sink has to be put
        // back before the round ends.
        auto previous = rt::setLogSink([&](rt::LogLevel level, const std::string& line) {
            if (level != rt::LogLevel::Info) warnings.push_back(line);
        });
        DesktopOptions options;
        options.storeDir = dir / "store";
        options.webViewModule = c.module;
        std::string error;
        auto platform = DesktopPlatform::create(std::move(options), &error);
        ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
        std::vector<std::string> failures;
        auto failed = [&](const std::string& url, const std::string& why) {
            failures.push_back(url + " " + why);
        };
        // Made before the window has been shown. The load is accepted and the address is already
        // reported, though nothing has yet tried the module.
        auto early = platform->backends().webViews->create();
        early->setEvents({.loadFailed = failed});
        ASSERT_TRUE(early->load(server().url("/ad")));
        EXPECT_EQ(early->url(), server().url("/ad"));
        // A condition that never holds turns the main loop for a full second, time enough for a
        // premature attempt to report its failure.
        spinUntil([] { return false; }, 1);
        EXPECT_EQ(failures.size(), 0u) << "the module is tried only once a frame was shown";

        // Showing the window leads to the first frame, after which the module is tried and the
        // waiting load fails.
        gtk_window_present(platform->host().window());
        ASSERT_TRUE(spinUntil([&] { return failures.size() == 1; }));
        // The handler joined address and reason with a space, so this one search checks both the
        // address and the start of the reason.
        EXPECT_NE(failures[0].find(server().url("/ad") + " web views are unavailable"),
                  std::string::npos)
            << failures[0];
        EXPECT_NE(failures[0].find(c.why), std::string::npos) << failures[0];
        auto late = platform->backends().webViews->create();
        late->setEvents({.loadFailed = failed});
        // An unsuitable address is still refused by the return value, even with no module to load
        // it. It adds nothing to `failures`.
        EXPECT_FALSE(late->load("file:///etc/passwd"));
        ASSERT_TRUE(late->load(server().url("/ad")));
        EXPECT_EQ(failures.size(), 1u) << "told from the main loop, not inside load()";
        ASSERT_TRUE(spinUntil([&] { return failures.size() == 2; }));
        EXPECT_EQ(platform->webViews()->state(), DeferredWebViewFactory::State::Unavailable);
        // Two loads have failed by now, but the reason was logged once.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("web views are unavailable"), std::string::npos);
        rt::setLogSink(previous);
        // Views first, then the platform they came from, all within the round, so the next case
        // starts afresh.
        early.reset();
        late.reset();
        platform.reset();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory::platform
