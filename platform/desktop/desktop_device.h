// Device facts on the desktop: the window's size in device pixels (or the first monitor's) and
// the kernel's name and release.
#pragma once

#include <functional>
#include <optional>

#include "platform/device_info.h"

namespace glintory::platform {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class DesktopDevice : public DeviceInfo {
  public:
    /// `windowPixels` gives the window's drawing size in device pixels; when it is empty or gives
    /// nullopt, the first monitor of the default display is used (640 × 960 without a display).
    explicit DesktopDevice(std::function<std::optional<PixelSize>()> windowPixels = {});
    DeviceFacts facts() const override;

  private:
    std::function<std::optional<PixelSize>()> windowPixels_;
};

/// The first monitor's size in device pixels, if a display is open.
std::optional<PixelSize> primaryMonitorPixels();

}  // namespace glintory::platform
