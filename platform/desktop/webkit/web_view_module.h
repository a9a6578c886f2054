// The entry of the web-view module, which the window opens once it has shown its first frame so
// that WebKitGTK and its libraries load only then.
#pragma once

#include <gtk/gtk.h>

#include "platform/launch_gate.h"
#include "platform/web_view.h"

namespace glintory::platform {

/// The module's file name, in the folder of the game's modules.
inline constexpr const char* kWebViewModuleName = "glintory-webkit.so";
/// Its one exported function: a factory of views in `overlay` (which the caller owns, as it owns
/// the factory returned), their navigations to the browser checked by `gate`.
inline constexpr const char* kWebViewModuleEntry = "glintory_web_view_factory";
using WebViewModuleEntry = WebViewFactory* (*)(GtkOverlay* overlay, LaunchGate* gate);

}  // namespace glintory::platform
