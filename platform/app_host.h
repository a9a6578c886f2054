// The application's host: activation, deactivation and exit events, frame rate, quitting.
#pragma once

#include <functional>

namespace glintory::platform {

struct AppEventHandlers {
    std::function<void()> activate;    ///< the window came back (restored, shown, focused)
    std::function<void()> deactivate;  ///< the window was minimised or hidden
    std::function<void()> exit;        ///< the window is closing; quit() follows
};

class AppHost {
public:
    virtual ~AppHost() = default;
    virtual void setEventHandlers(AppEventHandlers handlers) = 0;
    /// Ticks per second; 0 stops the per-frame tick (timers keep running).
    virtual double frameRate() const = 0;
    virtual void setFrameRate(double fps) = 0;
    /// Ends the application with `code` once the current event has been handled.
    virtual void quit(int code) = 0;
    /// Keeps the screen from blanking while the game runs (best effort).
    virtual void setKeepAwake(bool on) = 0;
};

}  // namespace glintory::platform
