// The game's window on GTK 4: the stage scaled into a drawing area, pointer, key and wheel input
// for the stage, the fixed 24 fps logic step, the application events, fullscreen, and the size
// remembered in the settings file.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_host.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/cairo/stage_canvas.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/keep_awake.h"
#include "platform/desktop/main_loop_timers.h"
#include "platform/desktop/stage_fit.h"
#include "platform/desktop/stage_view.h"
#include "platform/session_tap.h"
#include "runtime/key_input.h"
#include "runtime/stage.h"

namespace glintory::platform {

struct WindowOptions {
    std::string title = "Glintory";
    int width = 480;  ///< default size in window units; the window is resizable
    int height = 720;
    int minWidth = 320;  ///< the smallest the window may become
    int minHeight = 480;
    /// The window's icon, named as in the icon theme (the application id).
    std::string iconName = GLINTORY_APP_ID;
    /// A folder of icon themes added to the search path (the game's own prefix or build tree).
    std::filesystem::path iconSearchPath;
    /// Where the size and fullscreen state are remembered (window_width, window_height,
    /// fullscreen); empty: nothing is remembered.
    std::filesystem::path settingsFile;
};

/// Needs GTK initialised (gtk_init_check). Pointer, key and wheel input is queued as it arrives
/// and handed to the stage in the next tick; the application events are handed to their handlers
/// at once, since ticks stop while the game is suspended. F11 and Ctrl+Q are the window's own.
class GtkHost : public AppHost, public rt::FrameHost {
public:
    GtkHost(CairoRenderer& renderer, MainLoopTimers& timers, WindowOptions options = {});
    ~GtkHost() override;
    GtkHost(const GtkHost&) = delete;
    GtkHost& operator=(const GtkHost&) = delete;

    /// Shows the window and runs the main loop, ticking `stage`, until quit(); returns its code.
    int run(rt::Stage& stage);

    // AppHost
    void setEventHandlers(AppEventHandlers handlers) override { handlers_ = std::move(handlers); }
    double frameRate() const override { return fps_; }
    void setFrameRate(double fps) override;
    void quit(int code) override;
    void setKeepAwake(bool on) override { keepAwake_.set(on); }

    // FrameHost
    void fireDueTimers() override { timers_.fireDue(); }
    void deliverInput(rt::Stage& stage) override;
    void present(const rt::RenderList& commands, bool changed) override;

    GtkWindow* window() const { return window_; }
    /// Holds the stage's widget; views laid over the stage are added here.
    GtkOverlay* overlay() const { return GTK_OVERLAY(overlay_); }
    /// The widget the stage is shown in.
    GtkWidget* drawingArea() const { return view_.widget(); }
    /// The stage's place in the drawing area (and so in the overlay) at its current size.
    StageFit fit() const;
    rt::Rect stageToWidget(const rt::Rect& stageRect) const { return fit().toWidget(stageRect); }
    /// Called whenever the drawing area changes size, with the new fit.
    void setFitChangedHandler(std::function<void(const StageFit&)> handler);
    /// Called once, as GTK takes the stage's first drawn frame: for work that waits until then.
    void setFirstFrameHandler(std::function<void()> handler) { firstFrame_ = std::move(handler); }
    /// The stage widget's size in device pixels (the default size before it is first laid out).
    PixelSize drawingPixels() const;

    // The window's events, public so that tests can raise them where the display cannot.
    enum class PointerKind { Down, Move, Up, Leave };
    void onPointer(PointerKind kind, double widgetX, double widgetY);
    void onToplevelState(GdkToplevelState state);
    void onMapped(bool mapped);
    /// The window's close button: the exit handler runs while the window still stands.
    void onCloseRequest();
    /// A key went down (`repeat` while held) or up; the window's own keys act at once.
    void onKey(rt::KeyPress press, bool down);
    /// Every key still held goes up (the window lost the focus).
    void letGoKeys();
    /// The Ctrl keys down now (1 the left, 2 the right), told to the stage as one key.
    unsigned heldCtrlKeys = 0;
    /// A wheel turn of `steps` notches (negative: up).
    void onWheel(double steps);

    /// Fullscreen as asked for (F11, the remembered state); the desktop may still refuse it.
    bool fullscreenWanted() const { return fullscreen_; }
    void setFullscreen(bool on);
    /// Writes the size and fullscreen state to the settings file (also done as run() ends).
    void rememberWindowState();

    /// Shows `text` in a plate above the stage until it is clicked or half a minute has passed:
    /// for what the player must know of the machine (a save that is not being kept).
    void showNotice(const std::string& text);
    /// The plate shown last, or nullptr while none shows.
    GtkWidget* notice() const { return notice_; }
    void dismissNotice();

    /// Told of every tick, application event and input the game is handed; nullptr: none.
    void setTap(SessionTap* tap) { tap_ = tap; }
    /// The stage as last drawn, letterbox and all.
    const StageCanvas& canvas() const { return canvas_; }

    std::uint64_t ticks() const { return ticks_; }
    /// Snapshots GTK took of the stage's widget, and the commands of the frame it showed last.
    std::uint64_t draws() const { return draws_; }
    std::size_t lastDrawnCommandCount() const { return lastDrawnCommands_; }
    /// Times the stage was drawn (only where it changed) on its canvas.
    std::uint64_t canvasDraws() const { return canvas_.draws(); }

private:
    struct QueuedInput {
        enum class Kind { Down, Move, Up, Leave, KeyDown, KeyUp, Wheel } kind;
        rt::Point at;  ///< stage coordinates
        rt::KeyPress press{};
        bool repeat = false;
        double steps = 0;
    };
    static QueuedInput::Kind kindOf(PointerKind kind);
    static void tell(SessionTap& tap, const QueuedInput& event);
    void restoreWindowState();
    /// Gives the window its icon once the first frame is drawn (`firstFrameDrawn`), or later.
    void showIconSoon(bool firstFrameDrawn);
    void showIcon();

    void connectSignals();
    void relayout(int width, int height, int scaleFactor);
    void snapshotTaken();
    void updateActive();
    void scheduleTick();
    void stopTicking();
    int onTick();

    CairoRenderer& renderer_;
    MainLoopTimers& timers_;
    WindowOptions options_;
    GtkWindow* window_ = nullptr;
    GtkWidget* overlay_ = nullptr;
    StageCanvas canvas_;
    StageView view_;
    GdkSurface* surface_ = nullptr;  ///< watched for minimising while realised
    GtkWidget* notice_ = nullptr;
    unsigned noticeTimeout_ = 0;
    unsigned iconSource_ = 0;  ///< the call that gives the window its icon, while it is due
    bool iconShown_ = false;
    KeepAwake keepAwake_;

    AppEventHandlers handlers_;
    SessionTap* tap_ = nullptr;
    std::function<void(const StageFit&)> fitChanged_;
    std::function<void()> firstFrame_;
    bool mapped_ = false;
    bool minimized_ = false;
    bool active_ = false;
    bool closing_ = false;  ///< being destroyed: window events are no longer reported

    rt::Stage* stage_ = nullptr;
    GMainLoop* loop_ = nullptr;
    bool quitRequested_ = false;
    int quitCode_ = 0;

    double fps_ = 24;
    FramePacer pacer_;
    unsigned tickSource_ = 0;
    std::uint64_t paceGeneration_ = 0;  ///< bumped when the rate changes mid-tick
    std::uint64_t ticks_ = 0;

    std::vector<QueuedInput> input_;
    std::vector<rt::Key> heldKeys_;  ///< keys down now, so a held key is told as repeats
    bool fullscreen_ = false;
    bool surfaceFullscreen_ = false;  ///< as the desktop last reported it
    rt::Point lastPointer_;           ///< widget coordinates of the last press or move
    bool hasLastPointer_ = false;
    std::uint64_t draws_ = 0;
    std::size_t lastDrawnCommands_ = 0;
};

}  // namespace glintory::platform
