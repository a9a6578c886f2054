// The keys the window answers itself, before the game hears them: F11 and Ctrl+Q.
#pragma once

#include "runtime/key_input.h"

namespace glintory::platform {

enum class WindowKeyAction { None, ToggleFullscreen, Quit };

/// F11 toggles fullscreen; Ctrl+Q quits as the close button does.
inline WindowKeyAction windowKeyAction(const rt::KeyPress& press) {
    if (press.key == rt::Key::F11 && !press.ctrl) return WindowKeyAction::ToggleFullscreen;
    if (press.key == rt::Key::Q && press.ctrl) return WindowKeyAction::Quit;
    return WindowKeyAction::None;
}

}  // namespace glintory::platform
