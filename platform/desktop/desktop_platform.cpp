// Every desktop backend in one place, wired into one Backends set.
#include "platform/desktop/desktop_platform.h"

#include "platform/desktop/webkit/web_view_module.h"
#include "platform/loadable_module.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glintory::platform {

const char* const kReadOnlySaveNotice =
    "存档无法写入（文件或磁盘是只读的）。\n可以继续游戏，但这次的进度不会被保存。\n点击关闭";
const char* const kUnsavedSaveNotice =
    "无法读取或建立存档，原有的存档没有被改动。\n这次的进度不会被保存。\n点击关闭";

namespace {

/// Opens GTK. The stage is drawn by Cairo on the processor and handed to GTK as images, which
/// GTK's Cairo renderer shows as they are: unless a GL renderer is asked for in GSK_RENDERER,
/// GDK is kept from probing for GL (the probe loads Mesa and LLVM, starts a dozen threads and
/// costs some 50 MiB), and GSK falls back to Cairo. The flag is GTK's own debug setting: it is
/// set for this process's display only, not for the programs it starts.
bool initGtk() {
    const char* renderer = g_getenv("GSK_RENDERER");
    if (renderer && *renderer && std::string_view(renderer) != "cairo") return gtk_init_check();
    const char* debug = g_getenv("GDK_DEBUG");
    std::optional<std::string> kept;
    if (debug) kept = debug;
    g_setenv("GDK_DEBUG", kept && !kept->empty() ? (*kept + ",gl-disable").c_str() : "gl-disable",
             TRUE);
    const bool opened = gtk_init_check();
    if (kept) {
        g_setenv("GDK_DEBUG", kept->c_str(), TRUE);
    } else {
        g_unsetenv("GDK_DEBUG");
    }
    return opened;
}

}  // namespace

bool DesktopPlatform::openDisplay(const std::string& applicationName, std::string* error) {
    static bool opened = false;
    if (opened) return true;
    // The application id names the window to the desktop: Wayland's app id, X11's WM_CLASS,
    // which match the desktop entry and the icon.
    if (!g_get_prgname() || std::string_view(g_get_prgname()) != GLINTORY_APP_ID)
        g_set_prgname(GLINTORY_APP_ID);
    static bool named = false;
    if (!std::exchange(named, true)) g_set_application_name(applicationName.c_str());
    if (!initGtk()) {
        if (error) *error = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }
#ifdef GDK_WINDOWING_X11
    if (GdkDisplay* display = gdk_display_get_default(); GDK_IS_X11_DISPLAY(display))
        gdk_x11_display_set_program_class(display, GLINTORY_APP_ID);
#endif
    opened = true;
    return true;
}

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(DesktopOptions options,
                                                         std::string* error) {
    if (!openDisplay(options.window.title, error)) return nullptr;
    return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(options)));
}

DesktopPlatform::DesktopPlatform(DesktopOptions options)
    : textFiles_(options.assetDir),
      browser_(std::move(options.launcher), &launchGate_),
      stores_(options.storeDir),
      playerSettings_(options.window.settingsFile),
      host_(std::make_unique<GtkHost>(renderer_, timers_, std::move(options.window))),
      device_([host = host_.get()] { return std::optional<PixelSize>(host->drawingPixels()); }) {
    backends_.clock = &clock_;
    backends_.timers = &timers_;
    backends_.random = &random_;
    backends_.device = &device_;
    backends_.app = host_.get();
    backends_.textFiles = &textFiles_;
    backends_.stores = &stores_;
    backends_.browser = &browser_;
    if (!options.webViewModule.empty()) openWebViewsLater(options.webViewModule);
    backends_.http = &http_;
    backends_.notifications = &notifications_;
    backends_.speech = &speech_;
    backends_.settings = &playerSettings_;
    audio_ = std::make_unique<SdlAudio>(SdlAudioOptions{options.soundDir});
    backends_.audio = audio_.get();
    backends_.textLayout = &renderer_.textLayout();
    backends_.pngEncoder = &pngEncoder_;
    shareDialog_ = std::make_unique<GtkShareDialog>(host_->window(), browser_,
                                                    std::move(options.picturesFolder));
    backends_.shareExtension = shareDialog_.get();
    gamepad_ = std::make_unique<SdlGamepad>(
        [host = host_.get()](rt::Key key, bool down) { host->onKey({key}, down); });
    // The first look comes as soon as the main loop runs, for a controller plugged in already.
    if (gamepad_->available()) schedulePadPoll(0);
    // The player hears once that this session's progress is not being kept.
    stores_.setTroubleHandler([this](const std::string&, StoreSaving saving) {
        if (toldStoreTrouble_) return;
        toldStoreTrouble_ = true;
        host_->showNotice(saving == StoreSaving::ReadOnly ? kReadOnlySaveNotice
                                                          : kUnsavedSaveNotice);
    });
}

void DesktopPlatform::schedulePadPoll(unsigned intervalMs) {
    padPollMs_ = intervalMs;
    gamepadPoll_ = g_timeout_add(
        intervalMs,
        [](gpointer self) -> gboolean {
            auto* platform = static_cast<DesktopPlatform*>(self);
            platform->gamepad_->poll(g_get_monotonic_time() / 1000);
            // A connected controller is read 60 times a second; without one the poll only
            // looks for one being plugged in, twice a second, so a still game hardly wakes.
            const unsigned wanted = platform->gamepad_->connected() ? 16 : 500;
            if (wanted == platform->padPollMs_) return G_SOURCE_CONTINUE;
            platform->schedulePadPoll(wanted);
            return G_SOURCE_REMOVE;
        },
        this);
}

void DesktopPlatform::setSessionTap(SessionTap* tap) {
    clock_.hold(tap != nullptr);
    host_->setTap(tap);
    timers_.setTap(tap);
}

DesktopPlatform::~DesktopPlatform() {
    if (gamepadPoll_) g_source_remove(gamepadPoll_);
    if (openWebViews_) g_source_remove(openWebViews_);
}

void DesktopPlatform::openWebViewsLater(const std::filesystem::path& module) {
    webViews_ = std::make_unique<DeferredWebViewFactory>(
        [this, module](std::string& error) -> std::unique_ptr<WebViewFactory> {
            auto entry = reinterpret_cast<WebViewModuleEntry>(
                openModuleSymbol(module, kWebViewModuleEntry, error));
            if (!entry) return nullptr;
            std::unique_ptr<WebViewFactory> factory(entry(host_->overlay(), &launchGate_));
            if (!factory) error = "the module " + module.string() + " made no factory";
            return factory;
        });
    backends_.webViews = webViews_.get();
    // Loading the engine takes a while: it waits until the first frame is on screen, below the
    // priority of GTK's drawing.
    host_->setFirstFrameHandler([this] {
        openWebViews_ = g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            [](gpointer self) -> gboolean {
                auto* platform = static_cast<DesktopPlatform*>(self);
                platform->openWebViews_ = 0;
                platform->webViews_->open();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    });
}

}  // namespace glintory::platform
