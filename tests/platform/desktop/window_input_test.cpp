// Real pointer input through the X server (XTest): a press, a drag past the drag threshold and
// a release on the window reach the stage as down, moves and up at the mapped stage points; a
// web page's timer reaches no browser, a click on the shown page does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_loop.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit/webkit_web_view.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "tiny_http_server.h"
#include "x_gesture.h"  // last: Xlib's macros would clash with the headers above

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;
using test::spinUntil;

struct Seen {
    std::string type;
    int x, y;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.type << "(" << s.x << "," << s.y << ")";
}

using glintory::test::XGesture;

TEST(WindowInputTest, ADragOnTheWindowReachesTheStageAtMappedPoints) {
    fs::path storeDir = fs::temp_directory_path() / ("glintory-input-" + std::to_string(getpid()));
    DesktopOptions options;
    options.storeDir = storeDir;
    options.window.width = 640;  // scale 0.5, the stage's origin at (160, 0)
    options.window.height = 480;
    std::string error;
    auto platform = DesktopPlatform::create(std::move(options), &error);
    ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs an X11 display";
    GtkHost& host = platform->host();
    Timers& timers = *platform->backends().timers;

    rt::Stage stage;
    auto pad = std::make_shared<rt::Shape>();
    pad->addRect({0, 0, 640, 960}, 0xFF336699);
    std::vector<Seen> seen;
    for (const char* type :
         {rt::PointerEvent::DOWN, rt::PointerEvent::MOVE, rt::PointerEvent::UP}) {
        pad->addEventListener(type, [&seen, type](rt::Event& e) {
            seen.push_back({type, static_cast<int>(std::lround(e.stagePoint.x)),
                            static_cast<int>(std::lround(e.stagePoint.y))});
        });
    }
    stage.root().addChild(pad);

    // Once the window shows: press at stage (320, 480), drag 120 stage units right in four
    // steps, release.
    bool played = false;
    auto beat = std::make_shared<TimerId>();
    *beat = timers.every(10, [&, beat] {
        if (!played && host.draws() > 0) {
            played = true;
            XGesture gesture(host.drawingArea());
            gesture.moveTo(320, 240);
            gesture.button(true);
            for (int step = 1; step <= 4; ++step) {
                gesture.moveTo(320 + 15 * step, 240);
            }
            gesture.button(false);
        }
        bool released = std::any_of(seen.begin(), seen.end(),
                                    [](const Seen& s) { return s.type == rt::PointerEvent::UP; });
        if (released) {
            timers.cancel(*beat);
            host.quit(0);
        }
    });
    timers.once(10'000, [&] { host.quit(-1); });
    ASSERT_EQ(platform->run(stage), 0);
    platform.reset();
    fs::remove_all(storeDir);

    // From the press to the release: down where pressed, moves to the right along y = 480 with
    // no repeats (GDK may merge motions that arrive together), up where released.
    auto isType = [](const char* type) { return [type](const Seen& s) { return s.type == type; }; };
    auto down = std::find_if(seen.begin(), seen.end(), isType(rt::PointerEvent::DOWN));
    auto up = std::find_if(down, seen.end(), isType(rt::PointerEvent::UP));
    ASSERT_NE(up, seen.end()) << ::testing::PrintToString(seen);
    std::vector<Seen> gesture(down, up + 1);
    ASSERT_GE(gesture.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_EQ(gesture.front(), (Seen{rt::PointerEvent::DOWN, 320, 480}));
    EXPECT_EQ(gesture.back(), (Seen{rt::PointerEvent::UP, 440, 480}));
    std::vector<Seen> moves(gesture.begin() + 1, gesture.end() - 1);
    ASSERT_FALSE(moves.empty());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].type, rt::PointerEvent::MOVE) << i;
        EXPECT_EQ(moves[i].y, 480) << i;
        if (i > 0) {
            EXPECT_GT(moves[i].x, moves[i - 1].x) << ::testing::PrintToString(moves);
        }
    }
    EXPECT_EQ(moves.back(), (Seen{rt::PointerEvent::MOVE, 440, 480}));
}

// ---- a web page's way to the browser --------------------------------------------------------

/// Clicks the middle of `widget` with the real pointer.
void clickMiddleOf(GtkWidget* widget) {
    XGesture gesture(widget);
    gesture.moveTo(gtk_widget_get_width(widget) / 2.0, gtk_widget_get_height(widget) / 2.0);
    gesture.button(true);
    gesture.button(false);
}

TEST(WindowInputTest, APageTimerReachesNoBrowserAndAClickOnTheShownPageDoes) {
    TinyHttpServer server;
    // A footer whose link covers it, and whose timer sends it elsewhere every 50 ms.
    server.route("/pushy",
                 {200,
                  "<!doctype html><html style=\"height:100%\"><head><meta charset=\"utf-8\">"
                  "<title>pushy</title></head><body style=\"margin:0;height:100%\">"
                  "<a id=\"go\" href=\"/landing?clicked\" style=\"display:block;height:100%;"
                  "background:#3a6\">去看看</a><script>let n = 0; setInterval(() => "
                  "{ location.href = '/landing?timer=' + ++n; }, 50);</script></body></html>"});
    server.route("/landing", {200, "<title>Landing</title>"});

    fs::path storeDir = fs::temp_directory_path() / ("glintory-gate-" + std::to_string(getpid()));
    std::vector<std::string> launched;
    DesktopOptions options;
    options.storeDir = storeDir;
    options.window.width = 640;  // scale 0.5
    options.window.height = 480;
    options.launcher = [&launched](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    std::string error;
    auto platform = DesktopPlatform::create(std::move(options), &error);
    ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs an X11 display";
    Browser& browser = *platform->backends().browser;

    // As the ad slots do: every navigation of the page goes to the browser, the page stays.
    WebkitWebViewFactory factory(platform->host().overlay(), &platform->launchGate());
    std::shared_ptr<WebView> made = factory.create();
    auto& view = dynamic_cast<WebkitWebView&>(*made);
    int asked = 0;
    bool loaded = false;
    view.setEvents({.loadComplete = [&](const std::string&) { loaded = true; },
                    .navigating =
                        [&](const std::string& url) {
                            ++asked;
                            browser.open(url);
                            return false;
                        }});
    view.setRect({0, 860, 640, 100});
    view.setVisible(true);
    gtk_window_present(platform->host().window());
    ASSERT_TRUE(view.load(server.url("/pushy")));
    ASSERT_TRUE(spinUntil([&] { return loaded && gtk_widget_get_mapped(view.widget()); }, 20));

    // A second and a half of the page's timer: asked every time, nothing launched.
    ASSERT_TRUE(spinUntil([&] { return asked >= 10; }, 20));
    spinUntil([] { return false; }, 1.5);
    EXPECT_EQ(launched, std::vector<std::string>{});

    // A click on the page launches, once; the timer goes on asking in vain.
    clickMiddleOf(view.widget());
    ASSERT_TRUE(spinUntil([&] { return !launched.empty(); }, 20));
    const int askedAtTheClick = asked;
    spinUntil([] { return false; }, 1.5);
    EXPECT_GT(asked, askedAtTheClick);
    EXPECT_EQ(launched, std::vector<std::string>{server.url("/landing?clicked")});

    made.reset();
    platform.reset();
    fs::remove_all(storeDir);
}

}  // namespace
}  // namespace glintory::platform
