// Every desktop backend in one place: the window, clocks and timers, random numbers, device
// facts, text files, stores, the system browser, the share dialog, and the renderer the window
// draws with.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/desktop/deferred_web_views.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_text_files.h"
#include "platform/desktop/file_player_settings.h"
#include "platform/desktop/gio_browser.h"
#include "platform/desktop/gio_notifications.h"
#include "platform/desktop/gtk_host.h"
#include "platform/desktop/gtk_share_dialog.h"
#include "platform/desktop/main_loop_timers.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_gamepad.h"
#include "platform/desktop/soup_http_client.h"
#include "platform/desktop/speechd_speech.h"
#include "platform/desktop/sqlite_store.h"
#include "platform/desktop/system_clock.h"
#include "platform/desktop/system_random.h"
#include "platform/latched_clock.h"
#include "platform/session_tap.h"
#include "runtime/stage.h"

namespace glintory::platform {

/// What the window tells the player when the save cannot be written, or not read or made.
extern const char* const kReadOnlySaveNotice;
extern const char* const kUnsavedSaveNotice;

struct DesktopOptions {
    std::filesystem::path assetDir;  ///< where text files are read from
    std::filesystem::path storeDir = defaultStoreDirectory();
    WindowOptions window;
    GioBrowser::Launcher launcher;   ///< empty: the desktop's default browser
    std::filesystem::path soundDir;  ///< where the generated <AssetClass>.ogg files are
    /// Where the share dialog saves pictures; empty: the user's pictures folder.
    std::filesystem::path picturesFolder;
    /// The web-view module (see webkit/web_view_module.h), opened after the first frame is
    /// shown; empty: no web views.
    std::filesystem::path webViewModule;
};

class DesktopPlatform {
public:
    /// Opens the display (gtk_init_check, which also sets the process's locale) once, naming
    /// the application; false with `error` filled when there is none. create() does it too.
    static bool openDisplay(const std::string& applicationName, std::string* error = nullptr);
    /// Opens the display and builds the window, not yet shown; nullptr with `error` filled when
    /// there is no display.
    static std::unique_ptr<DesktopPlatform> create(DesktopOptions options,
                                                   std::string* error = nullptr);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// The services for the game. Those the desktop does not offer yet are nullptr.
    Backends& backends() { return backends_; }
    GtkHost& host() { return *host_; }
    GtkShareDialog& shareDialog() { return *shareDialog_; }
    CairoRenderer& renderer() { return renderer_; }
    LaunchGate& launchGate() { return launchGate_; }
    /// The web views' factory, nullptr without a module.
    DeferredWebViewFactory* webViews() { return webViews_.get(); }
    /// The game's clock, the timers' too.
    LatchedClock& clock() { return clock_; }
    /// Tells `tap` of each tick, event, timer wake-up and input, with the clock held between
    /// them (latched at each); nullptr ends it.
    void setSessionTap(SessionTap* tap);

    /// Shows the window and ticks `stage` at the frame rate until the game quits; returns the
    /// exit code given to quit().
    int run(rt::Stage& stage) { return host_->run(stage); }

private:
    explicit DesktopPlatform(DesktopOptions options);
    void openWebViewsLater(const std::filesystem::path& module);

    SystemClock systemClock_;
    LatchedClock clock_{systemClock_};
    /// Between web pages and the browser: only the user's click on a page on screen opens it.
    LaunchGate launchGate_{clock_};
    MainLoopTimers timers_{clock_};
    SystemRandom random_;
    DesktopTextFiles textFiles_;
    GioBrowser browser_;
    SqliteStoreProvider stores_;
    /// Before the window, which takes the options' settings file.
    FilePlayerSettings playerSettings_;
    CairoRenderer renderer_;
    CairoPngEncoder pngEncoder_{&renderer_};
    std::unique_ptr<GtkHost> host_;
    DesktopDevice device_;
    std::unique_ptr<DeferredWebViewFactory> webViews_;
    unsigned openWebViews_ = 0;  ///< the idle call that opens them, while it is due
    SoupHttpClient http_;
    GioNotifications notifications_;
    SpeechDispatcherSpeech speech_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<GtkShareDialog> shareDialog_;
    std::unique_ptr<SdlGamepad> gamepad_;
    unsigned gamepadPoll_ = 0;
    unsigned padPollMs_ = 0;
    void schedulePadPoll(unsigned intervalMs);
    Backends backends_;
    bool toldStoreTrouble_ = false;
};

}  // namespace glintory::platform
