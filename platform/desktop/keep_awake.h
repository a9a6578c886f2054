// Keeping the screen awake through the desktop portal's idle inhibitor (best effort).
#pragma once

#include <memory>

namespace glintory::platform {

/// Asks org.freedesktop.portal.Inhibit to hold off idling while on. Where the session bus or the
/// portal is missing it logs once that keeping awake is unavailable and does nothing else.
class KeepAwake {
  public:
    KeepAwake();
    ~KeepAwake();
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

    void set(bool on);
    bool wanted() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace glintory::platform
