// Facts about the device the game runs on.
#pragma once

#include <string>

namespace glintory::platform {

struct DeviceFacts {
    int screenWidth = 640;   ///< pixels of the screen (or window) the stage is scaled into
    int screenHeight = 960;
    std::string manufacturer = "Linux";  ///< tested for "iOS", "Android", "Linux"
    std::string os = "Linux";            ///< operating-system text, tested for "Windows"
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFacts facts() const = 0;
};

}  // namespace glintory::platform
