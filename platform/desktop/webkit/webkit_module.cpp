// The web-view module's entry: WebKitGTK views in the window's overlay.
#include <type_traits>

#include "platform/desktop/webkit/web_view_module.h"
#include "platform/desktop/webkit/webkit_web_view.h"

extern "C" glintory::platform::WebViewFactory* glintory_web_view_factory(
    GtkOverlay* overlay, glintory::platform::LaunchGate* gate) {
    return new glintory::platform::WebkitWebViewFactory(overlay, gate);
}

static_assert(
    std::is_same_v<decltype(&glintory_web_view_factory), glintory::platform::WebViewModuleEntry>);
