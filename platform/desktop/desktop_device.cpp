// Device facts on the desktop, from GDK and uname.
#include "platform/desktop/desktop_device.h"

#include <gtk/gtk.h>
#include <sys/utsname.h>

#include <string>
#include <utility>

namespace glintory::platform {

namespace {
// Nothing is cached: each facts() call asks the window callback first, then GDK for the first
// monitor, and if neither gives a size the defaults of DeviceFacts stay, while the system text
// falls back to plain "Linux" when uname fails.
std::string operatingSystemText() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release;
}
}  // namespace

std::optional<PixelSize> primaryMonitorPixels() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return std::nullopt;
    GListModel* monitors = gdk_display_get_monitors(display);
    // The list hands out a new reference, or null when it has no monitors, so the unref below must
    // come after the last use of the monitor.
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    if (!monitor) return std::nullopt;
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    int scale = gdk_monitor_get_scale_factor(monitor);
    g_object_unref(monitor);
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // GDK reports geometry in logical pixels: 1280 × 720 at scale 2 gives 2560 × 1440.
    return PixelSize{area.width * scale, area.height * scale};
}

DesktopDevice::DesktopDevice(std::function<std::optional<PixelSize>()> windowPixels)
    : windowPixels_(std::move(windowPixels)) {
}

DeviceFacts DesktopDevice::facts() const {
    DeviceFacts facts;
    std::optional<PixelSize> size;
    if (windowPixels_) size = windowPixels_();
    if (!size) size = primaryMonitorPixels();
    if (size) {
        facts.screenWidth = size->width;
        facts.screenHeight = size->height;
    }
    facts.manufacturer = "Linux";
    facts.os = operatingSystemText();
    return facts;
}

}  // namespace glintory::platform
