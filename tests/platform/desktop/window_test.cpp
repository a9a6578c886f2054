// The real window under a display server: it opens and draws, pointer input reaches the stage
// at mapped points on the next tick, hiding and minimising suspend, closing runs the exit
// handler before a clean quit, and a save that is not being kept is told once.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_platform.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

// The exit code the watchdog uses. The tests here expect 0 or 3 from `run()`, so a hung test fails
// its comparison and does not block the whole suite.
constexpr int kTimedOut = -1;

// Each test prepares its stage and its checks first, then enters `platform->run(stage)`, which
// blocks until `host->quit(code)` and returns that code. Whatever has to happen while the window
// is up therefore runs from `poll()`, a timer or an event handler.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's saves.
        storeDir = fs::temp_directory_path() / ("glintory-window-" + std::to_string(getpid()));
        DesktopOptions options;
        options.assetDir = GLINTORY_ASSET_DIR;
        options.storeDir = storeDir;
        // The stage is 640 × 960, so the height limits the scale: 480 / 960 = 0.5. It is shown 320
        // wide, which leaves (640 − 320) / 2 = 160 on either side; the pixel and pointer tests
        // rest on these numbers.
        options.window.width = 640;  // wider than the stage: margins left and right
        options.window.height = 480;
        std::string error;
        platform = DesktopPlatform::create(std::move(options), &error);
        // A fatal failure here skips the test body, but TearDown() still runs; it then finds
        // `watchdog` at 0 and an empty `platform`, which it copes with.
        ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
        host = &platform->host();
        // Whatever happens, the test ends.
        watchdog = g_timeout_add_seconds(
            10,
            [](gpointer self) {
                // Returning G_SOURCE_REMOVE destroys the source, so its id is forgotten first.
                // Otherwise TearDown() would remove a source that no longer exists.
                static_cast<WindowTest*>(self)->watchdog = 0;
                static_cast<WindowTest*>(self)->host->quit(kTimedOut);
                return G_SOURCE_REMOVE;
            },
            this);
    }
    void TearDown() override {
        // A pending watchdog holds a pointer to this fixture and must go before the fixture does.
        // The platform is destroyed next, ahead of the folder it was given for its saves.
        if (watchdog) g_source_remove(watchdog);
        platform.reset();
        fs::remove_all(storeDir);
    }

    /// Calls `check` every 10 ms of the main loop until it returns true.
    void poll(std::function<bool()> check) {
        // The callback needs the id to cancel itself, but `every()` returns it only after the
        // callback has been built. The shared holder is copied into the callback and filled in
        // afterwards.
        auto id = std::make_shared<TimerId>();
        *id = platform->backends().timers->every(10, [this, id, check] {
            if (check()) platform->backends().timers->cancel(*id);
        });
    }

    /// The drawing area rendered the way GTK would put it on screen, as 0xAARRGGBB pixels.
    std::vector<std::uint32_t> snapshotPixels(int* width, int* height) {
        GtkWidget* area = host->drawingArea();
        *width = gtk_widget_get_width(area);
        *height = gtk_widget_get_height(area);
        // The paintable mirrors the widget's current content, so the pixels come from what the
        // widget draws through GTK and not from the stage directly.
        GdkPaintable* paintable = gtk_widget_paintable_new(area);
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(paintable, snapshot, *width, *height);
        // This consumes the snapshot and gives null when nothing was drawn. The pixels then stay
        // 0, which is not even opaque black, so the colour checks fail.
        GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(*width) * *height);
        if (node) {
            // The window's own renderer is used, which exists only while the window is realised;
            // call this from inside a running main loop, after a draw.
            GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(area));
            graphene_rect_t viewport;
            graphene_rect_init(&viewport, 0, 0, static_cast<float>(*width),
                               static_cast<float>(*height));
            GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
            // The download writes one 32-bit word per pixel in native byte order, alpha in the top
            // byte. The last argument is the row length in bytes: 640 × 4 = 2560.
            gdk_texture_download(texture, reinterpret_cast<guchar*>(pixels.data()),
                                 static_cast<gsize>(*width) * 4);
            g_object_unref(texture);
            gsk_render_node_unref(node);
        }
        g_object_unref(paintable);
        return pixels;
    }

    fs::path storeDir;
    std::unique_ptr<DesktopPlatform> platform;
    // Borrowed from `platform`; not valid after `platform.reset()`.
    GtkHost* host = nullptr;
    // The GLib source id of the watchdog, or 0 when none is pending.
    guint watchdog = 0;
    rt::Stage stage;
};

TEST_F(WindowTest, OpensTitledAndDrawsTheStageBetweenBlackMargins) {
    EXPECT_STREQ(gtk_window_get_title(host->window()), "Glintory");
    EXPECT_EQ(gtk_widget_get_parent(host->drawingArea()), GTK_WIDGET(host->overlay()));
    auto red = std::make_shared<rt::Shape>();
    // Red covers the whole stage, so a pixel that is not red has to lie in a margin.
    red->addRect({0, 0, 640, 960}, 0xFFFF0000);
    stage.root().addChild(red);

    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    poll([&] {
        // A draw may come before the stage has given any commands, so both counters are awaited
        // before the pixels are taken.
        if (host->draws() == 0 || host->lastDrawnCommandCount() == 0) return false;
        pixels = snapshotPixels(&width, &height);
        host->quit(0);
        return true;
    });
    ASSERT_EQ(platform->run(stage), 0);

    EXPECT_GE(host->ticks(), 1u);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    // Pixels are stored row by row: (80, 240) is at index 240 × 640 + 80 = 153680.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
    // The stage is 320 wide in the middle: margins of 160 on either side.
    EXPECT_EQ(at(80, 240), 0xFF000000u);
    EXPECT_EQ(at(560, 240), 0xFF000000u);
    // After the centre, two points 5 pixels inside opposite corners: the stage spans x 160 to 480
    // and y 0 to 480. A wrong scale or offset would turn one of them black even if the centre
    // stayed red.
    EXPECT_EQ(at(320, 240), 0xFFFF0000u);
    EXPECT_EQ(at(165, 5), 0xFFFF0000u);
    EXPECT_EQ(at(475, 475), 0xFFFF0000u);
}

// Two counters are compared: `canvasDraws()` for drawing the stage and `draws()` for presenting
// the widget. The steps below advance by ticks and not by time, since the 10 ms poll can run
// several times between two ticks.
TEST_F(WindowTest, AStillStageIsNeitherDrawnNorPresentedAgainAndAMoveIsBoth) {
    auto pad = std::make_shared<rt::Shape>();
    pad->addRect({0, 0, 100, 100}, 0xFF336699);
    stage.root().addChild(pad);
    enum class Step { FirstFrame, Settling, AtRest, Moved } step = Step::FirstFrame;
    std::uint64_t since = 0, canvasDraws = 0, snapshots = 0;
    poll([&] {
        switch (step) {
            case Step::FirstFrame:
                if (host->draws() == 0) return false;
                since = host->ticks();
                step = Step::Settling;
                return false;
            case Step::Settling:  // the window may be laid out once more as it maps
                if (host->ticks() < since + 3) return false;
                since = host->ticks();
                // Baselines are taken only after three further ticks, so that layout work from
                // opening the window is not counted against the still stage.
                canvasDraws = host->canvasDraws();
                snapshots = host->draws();
                step = Step::AtRest;
                return false;
            case Step::AtRest:
                if (host->ticks() < since + 6) return false;  // a quarter of a second
                EXPECT_EQ(host->canvasDraws(), canvasDraws) << "a still stage was drawn";
                EXPECT_EQ(host->draws(), snapshots) << "a still stage was presented";
                // The move comes after both rest checks, so the baselines still hold for the next
                // step.
                pad->setX(50);
                step = Step::Moved;
                return false;
            case Step::Moved:
                // Waits for the move to be presented, then expects one canvas draw more: a single
                // change costs a single drawing.
                if (host->draws() == snapshots) return false;
                EXPECT_EQ(host->canvasDraws(), canvasDraws + 1);
                host->quit(0);
                return true;
        }
        return true;
    });
    ASSERT_EQ(platform->run(stage), 0);
    EXPECT_EQ(step, Step::Moved);
}

TEST_F(WindowTest, PointerInputReachesTheStageMappedOnTheNextTick) {
    auto pad = std::make_shared<rt::Shape>();
    pad->addRect({0, 0, 640, 960}, 0xFF336699);
    std::vector<std::string> seen;
    pad->addEventListener(rt::PointerEvent::DOWN, [&](rt::Event& e) {
        seen.push_back("down at " + std::to_string(int(e.stagePoint.x)) + "," +
                       std::to_string(int(e.stagePoint.y)));
    });
    stage.root().addChild(pad);
    poll([&] {
        if (host->draws() == 0) return false;
        // The widget is 640 × 480: scale 0.5, the stage's origin at (160, 0).
        host->onPointer(GtkHost::PointerKind::Down, 330, 250);
        // Were the press dispatched inside `onPointer()`, the listener would already have added
        // its line and this would record "delivered at once".
        seen.push_back(seen.empty() ? "queued" : "delivered at once");
        std::uint64_t tickAtPress = host->ticks();
        // `tickAtPress` is captured by value because the outer check has returned by the time this
        // one runs.
        poll([&, tickAtPress] {
            if (host->ticks() == tickAtPress) return false;
            host->quit(0);
            return true;
        });
        return true;
    });
    ASSERT_EQ(platform->run(stage), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"queued", "down at 340,500"}));
}

TEST_F(WindowTest, CloseRunsTheExitHandlerWhileTheWindowStandsThenQuits) {
    std::vector<std::string> events;
    host->setEventHandlers({
        .activate = [&] { events.push_back("activate"); },
        .deactivate = [&] { events.push_back("deactivate"); },
        .exit =
            [&] {
                // Taken inside the handler, before `quit()`, to show that the window is still
                // visible when the program gets its chance to save or ask.
                bool standing = gtk_widget_get_visible(GTK_WIDGET(host->window()));
                events.push_back(standing ? "exit, window standing" : "exit, window gone");
                // 3 differs from the default 0, so the result of `run()` proves that the handler's
                // code is passed on.
                host->quit(3);
            },
    });
    poll([&] {
        if (host->draws() == 0) return false;
        gtk_window_close(host->window());
        return true;
    });
    EXPECT_EQ(platform->run(stage), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "exit, window standing"}));

    // Without an exit handler the close still ends the run, with code 0.
    host->setEventHandlers({});
    // This is a second `run()` on the same platform, so a closed window must not keep it from
    // running again.
    poll([&] {
        gtk_window_close(host->window());
        return true;
    });
    EXPECT_EQ(platform->run(stage), 0);
}

TEST_F(WindowTest, HidingSuspendsAndTimersStillRunAtFrameRateZero) {
    std::vector<std::string> events;
    // A GLib callback gets one data pointer, so the host and the tick count travel together.
    // `count` lives on the test's stack, which outlasts `run()`.
    struct Count {
        GtkHost* host;
        std::uint64_t ticksWhenHidden = 0;
    } count{host};
    std::uint64_t& ticksWhenHidden = count.ticksWhenHidden;
    host->setEventHandlers({
        .activate =
            [&] {
                events.push_back("activate");
                // The first activation is the window opening. The second comes when the timer
                // presents the window again, and only that one checks the ticks and quits.
                if (events.size() == 1) return;
                EXPECT_EQ(host->ticks(), ticksWhenHidden) << "ticked at frame rate 0";
                host->setFrameRate(24);
                host->quit(0);
            },
        .deactivate =
            [&] {
                events.push_back("deactivate");
                host->setFrameRate(0);
                // Timers may fire inside a tick: count once the tick under way has ended.
                g_idle_add(
                    [](gpointer data) {
                        // This idle callback has to run before the 100 ms timer shows the window
                        // again; until then `ticksWhenHidden` is 0 and the comparison in
                        // `activate` would fail.
                        auto* c = static_cast<Count*>(data);
                        c->ticksWhenHidden = c->host->ticks();
                        return G_SOURCE_REMOVE;
                    },
                    &count);
                // Only a timer can bring the window back now.
                platform->backends().timers->once(100, [&] { gtk_window_present(host->window()); });
            },
    });
    poll([&] {
        // Two ticks first, so the later comparison is made against a clock that was really
        // running.
        if (host->ticks() < 2) return false;
        gtk_widget_set_visible(GTK_WIDGET(host->window()), false);
        return true;
    });
    ASSERT_EQ(platform->run(stage), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

// Xvfb runs no window manager, so gtk_window_minimize() changes nothing there; the test raises
// the toplevel states the window manager would set, through the handler the surface calls.
TEST_F(WindowTest, MinimisingAndRestoringDeactivateAndActivate) {
    std::vector<std::string> events;
    host->setEventHandlers({
        .activate = [&] { events.push_back("activate"); },
        .deactivate = [&] { events.push_back("deactivate"); },
    });
    poll([&] {
        if (host->draws() == 0) return false;
        // Three states in turn: minimised deactivates, minimised with focus added is still
        // minimised and raises nothing, and focus without the minimised flag activates. The first
        // "activate" in the expected list is from the window opening.
        host->onToplevelState(GdkToplevelState(GDK_TOPLEVEL_STATE_MINIMIZED));
        host->onToplevelState(GdkToplevelState(GDK_TOPLEVEL_STATE_MINIMIZED |
                                               GDK_TOPLEVEL_STATE_FOCUSED));  // no change
        host->onToplevelState(GDK_TOPLEVEL_STATE_FOCUSED);
        host->quit(0);
        return true;
    });
    ASSERT_EQ(platform->run(stage), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

TEST(WindowNotice, ASaveThatIsNotKeptIsToldOnceUntilClicked) {
    const fs::path occupied =
        fs::temp_directory_path() / ("glintory-window-notice-" + std::to_string(getpid()));
    std::FILE* f = std::fopen(occupied.c_str(), "w");  // a file where the save folder belongs
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    DesktopOptions options;
    options.storeDir = occupied;
    std::string error;
    auto platform = DesktopPlatform::create(std::move(options), &error);
    ASSERT_NE(platform, nullptr) << error << " (run under xvfb-run)";
    GtkHost& host = platform->host();
    // An unusable save folder does not stop the platform from being created, and it is not told
    // until a store is opened.
    EXPECT_EQ(host.notice(), nullptr);

    ::testing::internal::CaptureStderr();
    // Opening still works without a usable folder; the notice is a side effect of it. What is
    // written to stderr meanwhile is captured and not checked.
    auto save = platform->backends().stores->open("tarn");
    GtkWidget* notice = host.notice();
    ASSERT_NE(notice, nullptr);
    GtkWidget* label = gtk_button_get_child(GTK_BUTTON(notice));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), kUnsavedSaveNotice);
    EXPECT_EQ(gtk_widget_get_parent(notice), GTK_WIDGET(host.overlay()));
    // A second store meets the same obstacle. The same widget must still be there, neither
    // replaced nor added to.
    auto adList = platform->backends().stores->open("ng_ad_string");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(host.notice(), notice) << "told a second time";

    // Stands for a user's click. `notice` must not be used after this, since the host has let go
    // of it.
    g_signal_emit_by_name(notice, "clicked");
    EXPECT_EQ(host.notice(), nullptr);
    fs::remove(occupied);
}

}  // namespace
}  // namespace glintory::platform
