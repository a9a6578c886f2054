// The window as the desktop sees it: its application id and icon, its smallest size, F11 and
// Ctrl+Q pressed on the X server, and the size and fullscreen state remembered across two starts.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_platform.h"
#include "platform/settings_file.h"
#include "runtime/key_input.h"
#include "runtime/stage.h"

// Last: Xlib's macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xutil.h>

#include "x_gesture.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

// A GTK window as the X server knows it, for sending it keys and reading back its properties. It
// owns neither the window nor the display connection, so the steps below simply make a new one on
// each call.
struct XWindow {
    GtkWindow* window;
    Display* display;
    Window xid;
    explicit XWindow(GtkWindow* window) : window(window) {
        display = gdk_x11_display_get_xdisplay(GDK_X11_DISPLAY(gdk_display_get_default()));
        // The X id comes from the window's surface, which exists only once the window is realized;
        // that is why the tests make an XWindow from steps that run after the first drawing.
        xid = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window)));
    }
    /// `keysym` goes down or up (the window takes the focus first).
    void hold(KeySym keysym, bool down) {
        XRaiseWindow(display, xid);
        // A faked key goes to whichever window has the focus. The server takes one connection's
        // requests in order, so the focus has moved by the time the key arrives.
        XSetInputFocus(display, xid, RevertToParent, CurrentTime);
        // XTest wants a keycode, not a keysym. Its last argument is a delay, and CurrentTime is 0,
        // so the key goes at once.
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, CurrentTime);
        // Xlib buffers requests; without the flush the key could wait there until a later call.
        XFlush(display);
    }
    /// Presses and releases `keysym`, with Control held when `ctrl`.
    void key(KeySym keysym, bool ctrl = false) {
        test::XGesture(GTK_WIDGET(window)).key(keysym, ctrl);
    }
    std::pair<std::string, std::string> classHint() const {
        XClassHint hint{};
        // A window without the hint gives two empty strings.
        if (!XGetClassHint(display, xid, &hint)) return {};
        // Both strings are copied before Xlib's own are freed.
        std::pair<std::string, std::string> out{hint.res_name ? hint.res_name : "",
                                                hint.res_class ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
        return out;
    }
    /// The number of 32-bit items in _NET_WM_ICON (width, height, pixels, for each size).
    unsigned long iconItems() const {
        Atom icon = XInternAtom(display, "_NET_WM_ICON", False), type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so up to 4 MiB is read. A property that is not
        // set still counts as Success, with no items, and so gives 0 as a failed read does.
        if (XGetWindowProperty(display, xid, icon, 0, 1 << 20, False, AnyPropertyType, &type,
                               &format, &items, &after, &data) != Success)
            return 0;
        if (data) XFree(data);
        return items;
    }
    std::pair<int, int> minimumSize() const {
        XSizeHints hints{};
        long supplied = 0;
        // The minimum fields mean something only when the PMinSize flag is set; otherwise the
        // answer is {0, 0}.
        if (!XGetWMNormalHints(display, xid, &hints, &supplied) || !(hints.flags & PMinSize))
            return {0, 0};
        return {hints.min_width, hints.min_height};
    }
};

// Gives each test an empty directory and a platform whose settings file lies in it. Opening a
// second platform in the same test reads what the first one left there.
class WindowShellTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("glintory-shell-" + std::to_string(getpid()));
    fs::path settings = dir / "settings.conf";

    void SetUp() override {
        // Clears what an earlier process with the same id may have left, since remembered settings
        // would change the start.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<DesktopPlatform> open() {
        DesktopOptions options;
        options.storeDir = dir / "data";
        options.window.settingsFile = settings;
        options.window.iconSearchPath = GLINTORY_BUILD_ICON_DIR;
        std::string error;
        auto platform = DesktopPlatform::create(std::move(options), &error);
        // An ASSERT cannot be used in a function that returns a value, so callers check the
        // pointer again before using it.
        EXPECT_NE(platform, nullptr) << error << " (run under xvfb-run)";
        return platform;
    }

    /// Runs the window; `step` is called every 20 ms once it has drawn, with the number of the
    /// call, until it returns false. Returns run()'s code (-1 when it takes over ten seconds).
    int play(DesktopPlatform& platform, std::function<bool(int)> step, bool* exitHeard,
             rt::Stage* shown = nullptr) {
        GtkHost& host = platform.host();
        Timers& timers = *platform.backends().timers;
        // The pointer is kept in the handler, so the caller's flag has to outlive the run.
        host.setEventHandlers({{}, {}, [exitHeard] { *exitHeard = true; }});
        // Stands in when the caller has no listeners of its own to put on a stage.
        rt::Stage own;
        rt::Stage& stage = shown ? *shown : own;
        auto count = std::make_shared<int>(0);
        auto beat = std::make_shared<TimerId>();
        *beat = timers.every(20, [&, count, beat] {
            // Ticks before the first frame are not counted, so call 0 already finds a drawn window
            // with its X surface.
            if (host.draws() == 0) return;
            if (!step((*count)++)) timers.cancel(*beat);
        });
        // Ends a run whose step never quits the host. Ten seconds is about 500 calls at 20 ms, far
        // more than the steps below need.
        TimerId guard = timers.once(10'000, [&] { host.quit(-1); });
        int code = platform.run(stage);
        // A run that ended by itself leaves the guard pending, and its callback refers to this
        // function's locals.
        timers.cancel(guard);
        return code;
    }
};

// Reads the properties afresh on each call until the icon has arrived, then quits; the values of
// the last call are the ones checked. Waiting stops at call 150, about 3 seconds in, so a missing
// icon fails at its own expectation and not through play()'s guard.
TEST_F(WindowShellTest, TheWindowNamesItselfShowsItsIconAndKeepsItsSmallestSize) {
    auto platform = open();
    ASSERT_NE(platform, nullptr);
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs an X11 display";
    GtkWindow* window = platform->host().window();
    bool exitHeard = false;
    std::pair<std::string, std::string> wmClass;
    unsigned long iconItems = 0;
    std::pair<int, int> minimum;
    play(
        *platform,
        [&](int call) {
            XWindow x(window);
            wmClass = x.classHint();
            iconItems = x.iconItems();
            minimum = x.minimumSize();
            // The icon is given once the first frame is drawn and reaches the X server after it.
            if (iconItems <= 2 && call < 150) return true;
            platform->host().quit(0);
            return false;
        },
        &exitHeard);
    EXPECT_STREQ(g_get_prgname(), GLINTORY_APP_ID);
    EXPECT_EQ(wmClass, std::make_pair(std::string(GLINTORY_APP_ID), std::string(GLINTORY_APP_ID)));
    EXPECT_STREQ(gtk_window_get_icon_name(window), GLINTORY_APP_ID);
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    EXPECT_TRUE(gtk_icon_theme_has_icon(theme, GLINTORY_APP_ID));
    // Two items would be a width and a height with no pixels, so a real icon has more.
    EXPECT_GT(iconItems, 2u) << "the icon reaches the X server as _NET_WM_ICON";
    EXPECT_EQ(minimum, std::make_pair(320, 480));
}

// The first start resizes the window, presses F11 three times and quits with Ctrl+Q; the second
// only opens and is asked what it remembers. The inner block destroys the first platform before
// the file is read. Steps are five calls, about 100 ms, apart, so that each key is handled before
// the next.
TEST_F(WindowShellTest, F11AndCtrlQWorkAndTheSizeIsRememberedAcrossTwoStarts) {
    {
        auto platform = open();
        ASSERT_NE(platform, nullptr);
        if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs X11";
        GtkHost& host = platform->host();
        // Each flag starts at the opposite of what is expected, so a step that never ran cannot
        // pass.
        bool exitHeard = false, fullscreenAfterFirst = false, fullscreenAfterSecond = true;
        int code = play(
            *platform,
            [&](int call) {
                XWindow x(host.window());
                switch (call) {
                    case 0:  // the player makes the window larger, as the desktop would
                        // Done before any F11, so 520 by 780 is the windowed size that has to
                        // survive going fullscreen.
                        XResizeWindow(x.display, x.xid, 520, 780);
                        XFlush(x.display);
                        return true;
                    case 5:
                        x.key(XK_F11);
                        return true;
                    case 10:
                        // The host's wish is read, not the window's actual state, which would
                        // depend on a window manager granting it.
                        fullscreenAfterFirst = host.fullscreenWanted();
                        x.key(XK_F11);
                        return true;
                    case 15:
                        fullscreenAfterSecond = host.fullscreenWanted();
                        // The third press leaves fullscreen wanted at the end, so the saved file
                        // must hold both that and the windowed size.
                        x.key(XK_F11);
                        return true;
                    case 20:
                        x.key(XK_q, true);
                        return true;
                    default:
                        // After Ctrl+Q the calls only wait for the run to end. Should the key do
                        // nothing, they stop at call 100 and the guard ends the run with -1, which
                        // fails the check of the code.
                        return call < 100;
                }
            },
            &exitHeard);
        EXPECT_EQ(code, 0) << "Ctrl+Q ends the game";
        EXPECT_TRUE(exitHeard) << "as the close button does, with the exit handler";
        EXPECT_TRUE(fullscreenAfterFirst);
        EXPECT_FALSE(fullscreenAfterSecond);
    }
    SettingsFile saved = SettingsFile::load(settings);
    EXPECT_EQ(saved.get("window_width"), "520");
    EXPECT_EQ(saved.get("window_height"), "780");
    EXPECT_EQ(saved.get("fullscreen"), "true");

    auto second = open();
    ASSERT_NE(second, nullptr);
    int width = 0, height = 0;
    // The second window is never run, so its default size is asked for, which needs no main loop.
    gtk_window_get_default_size(second->host().window(), &width, &height);
    EXPECT_EQ(width, 520);
    EXPECT_EQ(height, 780);
    EXPECT_TRUE(second->host().fullscreenWanted());
}

// Presses the left key, then the right, lets go of left and then right, presses left again and
// moves the focus away. One "Ctrl" stands for both keys, so the stage should hear down, up, down,
// up.
TEST_F(WindowShellTest, EitherCtrlKeyIsHeldUntilTheLastIsLetGoOrTheWindowLosesTheFocus) {
    auto platform = open();
    ASSERT_NE(platform, nullptr);
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs X11";
    rt::Stage stage;
    std::vector<std::string> heard;
    for (const char* type : {rt::KeyEvent::DOWN, rt::KeyEvent::UP})
        stage.root().addEventListener(type, [&heard, type](rt::Event& e) {
            auto& k = static_cast<rt::KeyboardEvent&>(e);
            // The right key pressed while the left is held comes as a repeat and is dropped here.
            if (!k.repeat)
                heard.push_back(rt::keyName(k.press) +
                                (type == rt::KeyEvent::DOWN ? " down" : " up"));
        });
    GtkHost& host = platform->host();
    // Another window of the same display, which takes the focus away.
    GtkWindow* other = GTK_WINDOW(gtk_window_new());
    bool exitHeard = false;
    std::size_t heardWhileBothHeld = 0, heardBeforeFocusLeft = 0;
    play(
        *platform,
        [&](int call) {
            XWindow x(host.window());
            switch (call) {
                case 2:
                    x.hold(XK_Control_L, true);
                    return true;
                case 6:
                    x.hold(XK_Control_R, true);
                    return true;
                case 10:
                    x.hold(XK_Control_L, false);
                    return true;
                case 14:
                    // Taken before the right key is let go: one entry, the first press, shows that
                    // releasing the left key alone was not heard as an up.
                    heardWhileBothHeld = heard.size();
                    x.hold(XK_Control_R, false);
                    return true;
                case 18:
                    x.hold(XK_Control_L, true);
                    return true;
                case 22:
                    // Three entries by now: down, up and the second down.
                    heardBeforeFocusLeft = heard.size();
                    // Only shows the window. The focus is set eight calls later, as X refuses it
                    // to a window that is not yet viewable.
                    gtk_window_present(other);
                    return true;
                case 30: {
                    XWindow away(other);
                    XSetInputFocus(away.display, away.xid, RevertToParent, CurrentTime);
                    XFlush(away.display);
                    return true;
                }
                case 40: {
                    // Let go while the other window has the focus.
                    XWindow away(other);
                    // Sent without hold(), which would first give the focus back to the game's
                    // window. It also keeps the key from staying pressed on the X server after the
                    // test.
                    XTestFakeKeyEvent(away.display, XKeysymToKeycode(away.display, XK_Control_L),
                                      False, CurrentTime);
                    XFlush(away.display);
                    return true;
                }
                case 50:
                    host.quit(0);
                    return false;
                default:
                    return true;
            }
        },
        &exitHeard, &stage);
    // This window does not belong to the platform, so the test destroys it itself.
    gtk_window_destroy(other);
    EXPECT_EQ(heardWhileBothHeld, 1u) << "the right key's press is the held key's repeat";
    EXPECT_EQ(heardBeforeFocusLeft, 3u);
    // The last "Ctrl up" comes from losing the focus, since the key itself was let go over the
    // other window.
    EXPECT_EQ(heard, (std::vector<std::string>{"Ctrl down", "Ctrl up", "Ctrl down", "Ctrl up"}));
}

// One unusable value drops the pair: a height of 900 beside a width of 100, below the smallest
// 320, still gives 480 by 720, and so does a width of 600 with no height. The other texts try a
// huge number, a negative one and a word.
TEST(WindowSettings, AnUnusableRememberedSizeLeavesTheDefault) {
    fs::path file = fs::temp_directory_path() / ("glintory-size-" + std::to_string(getpid()));
    for (const char* text :
         {"window_width = 100\nwindow_height = 900\n", "window_width = 9e9\nwindow_height = 700\n",
          "window_width = -640\nwindow_height = abc\n", "window_width = 600\n"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the platform reads it, and it replaces the previous case's text.
        std::ofstream(file) << text;
        DesktopOptions options;
        // The settings path is a plain file here, so the store gets a directory beside it.
        options.storeDir = file.string() + "-data";
        options.window.settingsFile = file;
        auto platform = DesktopPlatform::create(std::move(options));
        ASSERT_NE(platform, nullptr);
        int width = 0, height = 0;
        gtk_window_get_default_size(platform->host().window(), &width, &height);
        EXPECT_EQ(width, 480);
        EXPECT_EQ(height, 720);
        fs::remove_all(file.string() + "-data");
    }
    fs::remove(file);
}

}  // namespace
}  // namespace glintory::platform
