// The game's window on GTK 4: drawing, input, the logic step and the application events.
#include "platform/desktop/gtk_host.h"

#include <glib-unix.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <utility>

#include "platform/settings_file.h"
#include "platform/window_keys.h"
#include "runtime/log.h"

namespace glintory::platform {

namespace {

/// Pointer events kept while no tick takes them (frame rate 0); beyond this, moves merge.
constexpr std::size_t kInputBacklog = 1024;

// Runs the game in a GTK window. GTK callbacks get the host as user data and turn pointer, wheel
// and key events into entries of input_, which wait in order of arrival until deliverInput()
// passes them to the stage. run() owns the main loop, where a one-shot timer set by the pacer
// leads to onTick(), which ticks the stage and sets the next timer. Mapping and minimising become
// activate and deactivate events, and a close request becomes an exit event followed by quit().
// The window's size and fullscreen state are read at construction and saved when the loop ends.
GtkHost* hostOf(gpointer data) {
    return static_cast<GtkHost*>(data);
}

void onDragBegin(GtkGestureDrag*, double x, double y, gpointer self) {
    hostOf(self)->onPointer(GtkHost::PointerKind::Down, x, y);
}

void onDragUpdate(GtkGestureDrag* drag, double dx, double dy, gpointer self) {
    double x = 0, y = 0;
    // The gesture reports offsets from the press, while onPointer wants widget positions: a press
    // at (100, 50) with an offset of (5, -3) gives (105, 47).
    gtk_gesture_drag_get_start_point(drag, &x, &y);
    hostOf(self)->onPointer(GtkHost::PointerKind::Move, x + dx, y + dy);
}

// Also emitted when the gesture is cancelled, so a press is always followed by a release.
void onDragEnd(GtkGestureDrag* drag, double dx, double dy, gpointer self) {
    double x = 0, y = 0;
    gtk_gesture_drag_get_start_point(drag, &x, &y);
    hostOf(self)->onPointer(GtkHost::PointerKind::Up, x + dx, y + dy);
}

// Serves "enter" as well as "motion", so the stage learns the pointer's position as soon as it
// comes in, before it moves further.
void onMotion(GtkEventControllerMotion*, double x, double y, gpointer self) {
    hostOf(self)->onPointer(GtkHost::PointerKind::Move, x, y);
}

void onLeave(GtkEventControllerMotion*, gpointer self) {
    hostOf(self)->onPointer(GtkHost::PointerKind::Leave, 0, 0);
}

/// The keys the stage hears, by GDK key value; the rest are left to the window.
std::optional<rt::Key> stageKey(guint keyval) {
    // Keypad and ISO variants share a key with the main ones. Letters are listed in both cases
    // because Shift or Caps Lock changes the key value GDK reports.
    switch (keyval) {
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab:
            return rt::Key::Tab;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return rt::Key::Enter;
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
            return rt::Key::Space;
        case GDK_KEY_Escape:
            return rt::Key::Escape;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return rt::Key::Left;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return rt::Key::Right;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return rt::Key::Up;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return rt::Key::Down;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return rt::Key::PageUp;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return rt::Key::PageDown;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return rt::Key::Home;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return rt::Key::End;
        case GDK_KEY_l:
        case GDK_KEY_L:
            return rt::Key::L;
        case GDK_KEY_F11:
            return rt::Key::F11;
        case GDK_KEY_q:
        case GDK_KEY_Q:
            return rt::Key::Q;
        case GDK_KEY_Control_L:
        case GDK_KEY_Control_R:
            return rt::Key::Ctrl;
        default:
            return std::nullopt;
    }
}

// Shift+Tab commonly arrives as ISO_Left_Tab, so that key value counts as shifted whatever the
// modifier state says.
rt::KeyPress pressOf(rt::Key key, guint keyval, GdkModifierType state) {
    // A Ctrl key is a key of its own, whatever the state says of it.
    return {key, (state & GDK_SHIFT_MASK) != 0 || keyval == GDK_KEY_ISO_Left_Tab,
            key != rt::Key::Ctrl && (state & GDK_CONTROL_MASK) != 0};
}

/// Which Ctrl key a key value is: 1 the left, 2 the right, 0 neither.
unsigned ctrlBit(guint keyval) {
    return keyval == GDK_KEY_Control_L ? 1u : keyval == GDK_KEY_Control_R ? 2u : 0u;
}

gboolean onKeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                      gpointer self) {
    auto key = stageKey(keyval);
    // FALSE lets a key the stage does not know travel on to the focused widget; TRUE below stops
    // it here.
    if (!key) return FALSE;
    hostOf(self)->heldCtrlKeys |= ctrlBit(keyval);
    hostOf(self)->onKey(pressOf(*key, keyval, state), true);
    return TRUE;
}

void onKeyReleased(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                   gpointer self) {
    auto key = stageKey(keyval);
    if (!key) return;
    // Both Ctrl keys are one key to the stage: it goes up when the last of them does.
    if (unsigned bit = ctrlBit(keyval)) {
        unsigned& down = hostOf(self)->heldCtrlKeys;
        // With both Ctrl keys down the bits are 1 | 2 = 3; letting go of the left one leaves 2 and
        // nothing is sent, and letting go of the right one leaves 0 and sends the release.
        down &= ~bit;
        if (down != 0) return;
    }
    hostOf(self)->onKey(pressOf(*key, keyval, state), false);
}

gboolean onScroll(GtkEventControllerScroll*, double, double dy, gpointer self) {
    // A purely horizontal movement is left unhandled.
    if (dy == 0) return FALSE;
    hostOf(self)->onWheel(dy);
    return TRUE;
}

/// A whole number of window units from the settings file, within [low, 16384].
std::optional<int> sizeSetting(const SettingsFile& file, const char* key, int low) {
    auto text = file.get(key);
    int value = 0;
    if (!text || text->empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "800" is accepted, while "800px" stops before its end and
    // "20000" is above the limit. The caller then keeps its default size.
    if (ec != std::errc() || end != text->data() + text->size() || value < low || value > 16384)
        return std::nullopt;
    return value;
}

// GLib dispatches this from the main loop and not inside the signal handler, so ordinary code may
// run here. The source has to stay installed, because run() removes it by its id after the loop.
gboolean onTerminateSignal(gpointer self) {
    hostOf(self)->onCloseRequest();
    return G_SOURCE_CONTINUE;
}

gboolean onCloseRequestSignal(GtkWindow*, gpointer self) {
    hostOf(self)->onCloseRequest();
    // TRUE keeps GTK from destroying the window itself.
    return TRUE;  // the window stays until the host is destroyed
}

void onMap(GtkWidget*, gpointer self) {
    hostOf(self)->onMapped(true);
}
void onUnmap(GtkWidget*, gpointer self) {
    hostOf(self)->onMapped(false);
}

void onSurfaceState(GObject* surface, GParamSpec*, gpointer self) {
    hostOf(self)->onToplevelState(gdk_toplevel_get_state(GDK_TOPLEVEL(surface)));
}

}  // namespace

GtkHost::GtkHost(CairoRenderer& renderer, MainLoopTimers& timers, WindowOptions options)
    : renderer_(renderer),
      timers_(timers),
      options_(std::move(options)),
      canvas_(renderer_),
      view_(canvas_) {
    window_ = GTK_WINDOW(gtk_window_new());
    // GTK drops its own reference when the window is destroyed; this one keeps window_ valid until
    // the destructor has finished with it.
    g_object_ref(window_);
    gtk_window_set_title(window_, options_.title.c_str());
    gtk_window_set_default_size(window_, options_.width, options_.height);
    gtk_window_set_resizable(window_, TRUE);

    // The overlay holds the stage's view as its main child, so that a notice can lie above it
    // without changing its layout.
    overlay_ = gtk_overlay_new();
    gtk_window_set_child(window_, overlay_);
    gtk_overlay_set_child(GTK_OVERLAY(overlay_), view_.widget());
    gtk_widget_set_size_request(view_.widget(), options_.minWidth, options_.minHeight);
    view_.setResizeHandler([this](int w, int h, int scaleFactor) { relayout(w, h, scaleFactor); });
    view_.setSnapshotHandler([this] { snapshotTaken(); });
    connectSignals();
    // Comes after the default size was set from the options, so that a remembered size replaces
    // it.
    restoreWindowState();
}

// Called with false when the window is presented and with true at the first frame; the second call
// replaces the one-second timer with an idle call, so that only one source is waiting.
void GtkHost::showIconSoon(bool firstFrameDrawn) {
    if (iconShown_) return;
    if (iconSource_) g_source_remove(iconSource_);
    auto show = [](gpointer self) -> gboolean {
        // The source ends when this returns, so its id is forgotten first; the destructor would
        // otherwise try to remove a source that no longer exists.
        hostOf(self)->iconSource_ = 0;
        hostOf(self)->showIcon();
        return G_SOURCE_REMOVE;
    };
    // Reading the icon theme takes a while: it waits for the first frame, or a second if there
    // is none (a window that starts minimised).
    iconSource_ = firstFrameDrawn ? g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, show, this, nullptr)
                                  : g_timeout_add(1000, show, this);
}

void GtkHost::showIcon() {
    // Later calls do nothing, which keeps the search path from being added twice.
    if (std::exchange(iconShown_, true)) return;
    if (!options_.iconSearchPath.empty())
        gtk_icon_theme_add_search_path(
            gtk_icon_theme_get_for_display(gtk_widget_get_display(GTK_WIDGET(window_))),
            options_.iconSearchPath.c_str());
    gtk_window_set_icon_name(window_, options_.iconName.c_str());
    gtk_window_set_default_icon_name(options_.iconName.c_str());
}

void GtkHost::restoreWindowState() {
    if (options_.settingsFile.empty()) return;
    SettingsFile file = SettingsFile::load(options_.settingsFile);
    auto width = sizeSetting(file, "window_width", options_.minWidth);
    auto height = sizeSetting(file, "window_height", options_.minHeight);
    // Both numbers must be valid: a good width with a bad or missing height leaves the size from
    // the options.
    if (width && height) gtk_window_set_default_size(window_, *width, *height);
    if (file.get("fullscreen") == "true") setFullscreen(true);
}

void GtkHost::rememberWindowState() {
    if (options_.settingsFile.empty()) return;
    int width = 0, height = 0;
    // GTK 4 keeps the default size up to date as the user resizes and does not replace it with the
    // fullscreen size, so this is the size to come back to.
    gtk_window_get_default_size(window_, &width, &height);
    // Read again rather than kept from the start, so that lines other code wrote during the run
    // survive this save.
    SettingsFile file = SettingsFile::load(options_.settingsFile);
    // The same lower limits as in restoreWindowState(); a smaller or unset size leaves the
    // remembered one alone.
    if (width >= options_.minWidth && height >= options_.minHeight) {
        file.set("window_width", std::to_string(width));
        file.set("window_height", std::to_string(height));
    }
    file.set("fullscreen", fullscreen_ ? "true" : "false");
    std::string error;
    if (!file.save(options_.settingsFile, error))
        rt::logWarning("window: the size is not remembered: " + error);
}

void GtkHost::setFullscreen(bool on) {
    // Records the wish at once, so a second toggle before the desktop answers goes the other way.
    // onToplevelState() corrects it when the desktop reports a change.
    fullscreen_ = on;
    if (on)
        gtk_window_fullscreen(window_);
    else
        gtk_window_unfullscreen(window_);
}

// heldKeys_ has one entry for each key that is down. It tells a first press from the repeats sent
// while a key is held, and a release that belongs to a known press from a stray one.
void GtkHost::onKey(rt::KeyPress press, bool down) {
    auto held = std::find(heldKeys_.begin(), heldKeys_.end(), press.key);
    if (!down) {
        if (held == heldKeys_.end()) return;  // its press went elsewhere
        heldKeys_.erase(held);
        // Releases are queued even when the backlog is full, so the stage does not keep a key down
        // for want of room.
        input_.push_back({QueuedInput::Kind::KeyUp, {}, press});
        return;
    }
    bool repeat = held != heldKeys_.end();
    if (!repeat) heldKeys_.push_back(press.key);
    // The window's own shortcuts are not queued as presses. They act on the first press only, so
    // holding the fullscreen key does not switch back and forth.
    switch (windowKeyAction(press)) {
        case WindowKeyAction::ToggleFullscreen:
            if (!repeat) setFullscreen(!fullscreen_);
            return;
        case WindowKeyAction::Quit:
            if (!repeat) onCloseRequest();
            return;
        case WindowKeyAction::None:
            break;
    }
    // Once 1024 events wait, further presses are dropped.
    if (input_.size() < kInputBacklog)
        input_.push_back({QueuedInput::Kind::KeyDown, {}, press, repeat});
}

// Queues a release, without modifiers, for each key still held. A real release that arrives later
// finds its key no longer in heldKeys_ and is ignored by onKey(), so the stage does not hear it
// twice.
void GtkHost::letGoKeys() {
    for (rt::Key key : heldKeys_)
        input_.push_back({QueuedInput::Kind::KeyUp, {}, {key}});
    heldKeys_.clear();
    heldCtrlKeys = 0;
}

void GtkHost::onWheel(double steps) {
    // Wheel steps beyond the backlog are dropped, not added to the last one.
    if (input_.size() < kInputBacklog)
        input_.push_back({QueuedInput::Kind::Wheel, {}, {}, false, steps});
}

void GtkHost::connectSignals() {
    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(onDragBegin), this);
    g_signal_connect(drag, "drag-update", G_CALLBACK(onDragUpdate), this);
    g_signal_connect(drag, "drag-end", G_CALLBACK(onDragEnd), this);
    // The widget takes ownership of the controller here, as it does with the ones below, so none
    // of them is released by hand.
    gtk_widget_add_controller(view_.widget(), GTK_EVENT_CONTROLLER(drag));

    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "enter", G_CALLBACK(onMotion), this);
    g_signal_connect(motion, "motion", G_CALLBACK(onMotion), this);
    g_signal_connect(motion, "leave", G_CALLBACK(onLeave), this);
    gtk_widget_add_controller(view_.widget(), motion);

    GtkEventController* scroll =
        gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
    g_signal_connect(scroll, "scroll", G_CALLBACK(onScroll), this);
    gtk_widget_add_controller(view_.widget(), scroll);

    // On the window and before its children, so that a web view over the stage never keeps the
    // game's keys.
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(onKeyPressed), this);
    g_signal_connect(keys, "key-released", G_CALLBACK(onKeyReleased), this);
    gtk_widget_add_controller(GTK_WIDGET(window_), keys);

    // A key let go while another window has the focus is never reported: a held key (Ctrl
    // skipping lines) is let go as the focus leaves.
    g_signal_connect(window_, "notify::is-active",
                     G_CALLBACK(+[](GObject* window, GParamSpec*, gpointer self) {
                         // The property changes on gaining the focus too; only losing it lets the
                         // keys go.
                         if (!gtk_window_is_active(GTK_WINDOW(window))) hostOf(self)->letGoKeys();
                     }),
                     this);
    g_signal_connect(window_, "close-request", G_CALLBACK(onCloseRequestSignal), this);
    g_signal_connect(window_, "map", G_CALLBACK(onMap), this);
    g_signal_connect(window_, "unmap", G_CALLBACK(onUnmap), this);
    // The surface exists only while the window is realized, so the state handler is connected here
    // and taken off again at "unrealize". A window realized again gets a new surface and a new
    // connection.
    g_signal_connect(window_, "realize", G_CALLBACK(+[](GtkWidget* window, gpointer self) {
                         auto* host = hostOf(self);
                         host->surface_ = gtk_native_get_surface(GTK_NATIVE(window));
                         g_signal_connect(host->surface_, "notify::state",
                                          G_CALLBACK(onSurfaceState), host);
                     }),
                     this);
    g_signal_connect(window_, "unrealize", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                         auto* host = hostOf(self);
                         if (host->surface_)
                             g_signal_handlers_disconnect_by_data(host->surface_, host);
                         host->surface_ = nullptr;
                     }),
                     this);
}

namespace {

/// The look of the game's popups: cream plate, darker rim, brown text.
constexpr const char* kNoticeCss =
    ".glintory-notice { background: #FFF3DC; color: #412A13; border: 2px solid #B88A5A;"
    " border-radius: 18px; padding: 14px 22px; font-family: \"Noto Sans CJK SC\";"
    " font-size: 15px; box-shadow: 0 3px 10px rgba(65, 42, 19, 0.35); }";

}  // namespace

void GtkHost::showNotice(const std::string& text) {
    // At most one notice is on screen: an earlier one goes, along with its timeout, before the new
    // one takes over notice_ and noticeTimeout_.
    dismissNotice();
    // Built at the first notice and shared by later ones for the rest of the process.
    static GtkCssProvider* css = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kNoticeCss, -1);
        return provider;
    }();
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    notice_ = gtk_button_new();
    gtk_button_set_child(GTK_BUTTON(notice_), label);
    gtk_widget_add_css_class(notice_, "glintory-notice");
    // Attached to this button alone; the label inside inherits its colour and font through CSS.
    gtk_style_context_add_provider(gtk_widget_get_style_context(notice_), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_widget_set_halign(notice_, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(notice_, GTK_ALIGN_START);
    gtk_widget_set_margin_top(notice_, 24);
    gtk_widget_set_margin_start(notice_, 24);
    gtk_widget_set_margin_end(notice_, 24);
    g_signal_connect_swapped(notice_, "clicked",
                             G_CALLBACK(+[](gpointer self) { hostOf(self)->dismissNotice(); }),
                             this);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), notice_);
    noticeTimeout_ = g_timeout_add_seconds(
        30,
        [](gpointer self) -> gboolean {
            // Cleared first, so that dismissNotice() does not remove the source that is running
            // now.
            hostOf(self)->noticeTimeout_ = 0;
            hostOf(self)->dismissNotice();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkHost::dismissNotice() {
    if (noticeTimeout_) g_source_remove(noticeTimeout_);
    noticeTimeout_ = 0;
    // The overlay holds the reference to the button, so notice_ must not be used after the removal
    // and is set to null. With no notice on screen the method does nothing, which lets
    // showNotice() call it freely.
    if (notice_) gtk_overlay_remove_overlay(GTK_OVERLAY(overlay_), notice_);
    notice_ = nullptr;
}

GtkHost::~GtkHost() {
    if (noticeTimeout_) g_source_remove(noticeTimeout_);
    if (iconSource_) g_source_remove(iconSource_);
    // Set before the window is torn down: from here on updateActive() and onCloseRequest() do
    // nothing, so no game handler runs during destruction.
    closing_ = true;
    stopTicking();
    if (surface_) g_signal_handlers_disconnect_by_data(surface_, this);
    surface_ = nullptr;
    // Destroying the window emits signals such as "unmap"; with the handlers gone they cannot
    // reach a host that is half destroyed. The surface is a separate object, so its handler is
    // taken off above.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_window_destroy(window_);
    g_object_unref(window_);
}

int GtkHost::run(rt::Stage& stage) {
    // A quit() made before run() is honoured: the window is not presented, the loop is skipped and
    // the code given to quit() is returned.
    if (!quitRequested_) {
        stage_ = &stage;
        loop_ = g_main_loop_new(nullptr, FALSE);
        // Ctrl-C and a polite kill end the game like the close button, so the save is flushed.
        guint sigint = g_unix_signal_add(SIGINT, onTerminateSignal, this);
        guint sigterm = g_unix_signal_add(SIGTERM, onTerminateSignal, this);
        gtk_window_present(window_);
        showIconSoon(false);
        // At rate 0 no timer is set, and the loop only handles events until setFrameRate() starts
        // a pace.
        if (fps_ > 0) {
            pacer_.start(fps_, g_get_monotonic_time());
            scheduleTick();
        }
        g_main_loop_run(loop_);
        g_source_remove(sigint);
        g_source_remove(sigterm);
        stopTicking();
        // Still before the host is destroyed, while the window can report its size.
        rememberWindowState();
        g_main_loop_unref(loop_);
        loop_ = nullptr;
        stage_ = nullptr;
    }
    quitRequested_ = false;  // the host may be run again
    return quitCode_;
}

// May be called from inside a tick or an event handler: the loop ends once that callback has
// returned, and quitRequested_ keeps onTick() from running further ticks in the meantime.
void GtkHost::quit(int code) {
    quitCode_ = code;
    quitRequested_ = true;
    stopTicking();
    if (loop_) g_main_loop_quit(loop_);
}

void GtkHost::setFrameRate(double fps) {
    if (!(fps > 0)) fps = 0;  // negative and NaN rates stop the tick
    // Setting the same rate again keeps the running pace and its origin.
    if (fps == fps_) return;
    fps_ = fps;
    // Tells an onTick() further up the call stack that the ticks it still counts belong to the old
    // pace.
    ++paceGeneration_;
    stopTicking();
    // Before run() has made the loop only the rate is stored; run() starts the pace itself.
    if (fps_ > 0 && loop_ && !quitRequested_) {
        pacer_.start(fps_, g_get_monotonic_time());
        scheduleTick();
    }
}

void GtkHost::scheduleTick() {
    std::int64_t wait = pacer_.microsUntilNext(g_get_monotonic_time());
    // Rounded up to whole milliseconds so that the timer does not fire before the tick is due: a
    // wait of 41667 microseconds becomes 42 ms, where rounding down to 41 would wake up with
    // nothing to run.
    auto ms = static_cast<guint>((wait + 999) / 1000);
    tickSource_ = g_timeout_add(
        ms, [](gpointer self) { return hostOf(self)->onTick(); }, this);
}

void GtkHost::stopTicking() {
    if (tickSource_) g_source_remove(tickSource_);
    tickSource_ = 0;
}

int GtkHost::onTick() {
    // This one-shot source ends on return. With its id cleared, a stopTicking() inside the tick
    // does not touch it, and a nonzero id after the loop means that a new timer was set.
    tickSource_ = 0;
    const std::uint64_t generation = paceGeneration_;
    int due = pacer_.takeDue(g_get_monotonic_time());
    // Runs the ticks that are due one after another to catch up after a late wake-up. The
    // conditions are checked before each one, because a tick may quit the game or change the rate,
    // and the rest must then not run.
    for (int i = 0; i < due && stage_ && !quitRequested_ && generation == paceGeneration_; ++i) {
        if (tap_) tap_->tickStarts();
        stage_->tick(*this);
        if (tap_) tap_->tickEnds();
        ++ticks_;
    }
    // A rate change inside the tick has already scheduled the new pace.
    if (fps_ > 0 && loop_ && !quitRequested_ && tickSource_ == 0) scheduleTick();
    return G_SOURCE_REMOVE;
}

void GtkHost::present(const rt::RenderList& commands, bool changed) {
    // Only the tiles where this frame differs are drawn and handed to GTK; none, no redraw.
    if (changed) view_.invalidate(canvas_.update(commands));
}

// StageFit works in widget units and the canvas in device pixels, so sizes, offsets and scale are
// multiplied: an 800 x 600 widget at scale factor 2 gets a 1600 x 1200 canvas.
void GtkHost::relayout(int width, int height, int scaleFactor) {
    const StageFit fit = StageFit::forWidget(width, height);
    canvas_.setLayout({width * scaleFactor, height * scaleFactor, fit.offsetX * scaleFactor,
                       fit.offsetY * scaleFactor, fit.scale * scaleFactor});
    // A new layout moves the whole picture, so it is redrawn from the canvas without waiting for
    // the next present().
    view_.invalidate(canvas_.refresh());
    // The handler gets the fit in widget units, not in device pixels.
    if (fitChanged_) fitChanged_(fit);
}

void GtkHost::snapshotTaken() {
    // Start-up is measured to this line (bench/window_figures.py).
    if (draws_++ == 0) {
        rt::logInfo("window: first frame drawn");
        showIconSoon(true);
        if (firstFrame_) firstFrame_();
    }
    lastDrawnCommands_ = canvas_.commands().size();
}

StageFit GtkHost::fit() const {
    // Worked out from the widget's current size at each call, so a pointer position is converted
    // with the layout in force when it arrives.
    return StageFit::forWidget(gtk_widget_get_width(view_.widget()),
                               gtk_widget_get_height(view_.widget()));
}

void GtkHost::setFitChangedHandler(std::function<void(const StageFit&)> handler) {
    fitChanged_ = std::move(handler);
}

PixelSize GtkHost::drawingPixels() const {
    int scale = gtk_widget_get_scale_factor(view_.widget());
    int width = gtk_widget_get_width(view_.widget()),
        height = gtk_widget_get_height(view_.widget());
    // Before its first layout the widget has no size. The window's default size stands in, and
    // then the options' size for a dimension that is unset: 960 x 640 at scale factor 2 gives 1920
    // x 1280.
    if (width <= 0 || height <= 0) {
        gtk_window_get_default_size(window_, &width, &height);
        width = width > 0 ? width : options_.width;
        height = height > 0 ? height : options_.height;
    }
    return {width * scale, height * scale};
}

GtkHost::QueuedInput::Kind GtkHost::kindOf(PointerKind kind) {
    switch (kind) {
        case PointerKind::Down:
            return QueuedInput::Kind::Down;
        case PointerKind::Move:
            return QueuedInput::Kind::Move;
        case PointerKind::Up:
            return QueuedInput::Kind::Up;
        case PointerKind::Leave:
            // Leaves the switch for the return below, which also gives the function a result on
            // every path.
            break;
    }
    return QueuedInput::Kind::Leave;
}

void GtkHost::onPointer(PointerKind kind, double widgetX, double widgetY) {
    if (kind == PointerKind::Leave) {
        input_.push_back({QueuedInput::Kind::Leave, {}});
        // Forgotten so that coming back at the very same point counts as a movement again.
        hasLastPointer_ = false;
        return;
    }
    rt::Point widget{widgetX, widgetY};
    // The drag and the motion controller may both report one movement.
    if (kind == PointerKind::Move && hasLastPointer_ && widget == lastPointer_) return;
    lastPointer_ = widget;
    hasLastPointer_ = true;
    // Converted on arrival, so a resize before the next delivery does not shift events already
    // queued.
    QueuedInput event{kindOf(kind), fit().toStage(widget)};
    // With a full backlog a movement replaces the last entry if that is a movement too, so only
    // the latest position is kept. Presses and releases are appended regardless, and a movement
    // does not merge across one, which keeps their order.
    bool merge = kind == PointerKind::Move && input_.size() >= kInputBacklog &&
                 input_.back().kind == QueuedInput::Kind::Move;
    if (merge) {
        input_.back() = event;
    } else {
        input_.push_back(event);
    }
}

// Has the same cases as the switch in deliverInput(); a new kind of input needs an entry in both,
// or the tap and the stage hear different things.
void GtkHost::tell(SessionTap& tap, const QueuedInput& event) {
    switch (event.kind) {
        case QueuedInput::Kind::Down:
            return tap.pointer(TappedPointer::Down, event.at);
        case QueuedInput::Kind::Move:
            return tap.pointer(TappedPointer::Move, event.at);
        case QueuedInput::Kind::Up:
            return tap.pointer(TappedPointer::Up, event.at);
        case QueuedInput::Kind::Leave:
            return tap.pointer(TappedPointer::Leave, {});
        case QueuedInput::Kind::KeyDown:
            return tap.key(event.press, true, event.repeat);
        case QueuedInput::Kind::KeyUp:
            return tap.key(event.press, false, false);
        case QueuedInput::Kind::Wheel:
            return tap.wheel(event.steps);
    }
}

void GtkHost::deliverInput(rt::Stage& stage) {
    std::vector<QueuedInput> events;
    // The queue is emptied before delivery: input that arrives while the stage handles an event
    // goes into input_ for the next call and cannot disturb the loop over events.
    events.swap(input_);
    for (const QueuedInput& event : events) {
        // The tap hears of an event before the stage acts on it, so whatever the event causes
        // comes after it.
        if (tap_) tell(*tap_, event);
        switch (event.kind) {
            case QueuedInput::Kind::Down:
                stage.pointerDown(event.at);
                break;
            case QueuedInput::Kind::Move:
                stage.pointerMove(event.at);
                break;
            case QueuedInput::Kind::Up:
                stage.pointerUp(event.at);
                break;
            case QueuedInput::Kind::Leave:
                stage.pointerLeave();
                break;
            case QueuedInput::Kind::KeyDown:
                stage.keyDown(event.press, event.repeat);
                break;
            case QueuedInput::Kind::KeyUp:
                stage.keyUp(event.press);
                break;
            case QueuedInput::Kind::Wheel:
                stage.wheel(event.steps);
                break;
        }
    }
}

void GtkHost::onToplevelState(GdkToplevelState state) {
    minimized_ = (state & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
    // Only a change the desktop reports: one that never answers a request changes nothing.
    bool fullscreen = (state & GDK_TOPLEVEL_STATE_FULLSCREEN) != 0;
    // Compared with the last report, not with the wish. After setFullscreen(true), an unrelated
    // state change that still says "not fullscreen" equals the last report and leaves fullscreen_
    // true; when the desktop does switch, both become true.
    if (fullscreen != surfaceFullscreen_) fullscreen_ = surfaceFullscreen_ = fullscreen;
    updateActive();
}

void GtkHost::onMapped(bool mapped) {
    mapped_ = mapped;
    updateActive();
}

// Active means mapped and not minimised. Both sources of change end here, and the comparison with
// active_ lets a handler run only when the result flips: a minimised window that is then unmapped
// is deactivated once.
void GtkHost::updateActive() {
    bool active = mapped_ && !minimized_;
    if (active == active_ || closing_) return;
    active_ = active;
    const auto& handler = active ? handlers_.activate : handlers_.deactivate;
    if (tap_) tap_->appEvent(active ? TappedAppEvent::Activate : TappedAppEvent::Deactivate);
    if (handler) handler();
}

// The close button, the window's quit key, SIGINT and SIGTERM all come through here, so each gives
// the game its exit event before the loop ends.
void GtkHost::onCloseRequest() {
    if (closing_) return;
    if (tap_) tap_->appEvent(TappedAppEvent::Exit);
    // Runs before quit(0), so a handler that calls quit() itself decides the exit code.
    if (handlers_.exit) handlers_.exit();
    // The user asked the window to close: it closes even if the handler forgot to quit.
    if (!quitRequested_) quit(0);
}

}  // namespace glintory::platform
