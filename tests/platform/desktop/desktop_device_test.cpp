// Device facts on the desktop: the window's pixels when there is a window.
#include <gtest/gtest.h>

#include "platform/desktop/desktop_device.h"

namespace glintory::platform {
namespace {

TEST(DesktopDeviceTest, ReportsTheWindowPixelsAndTheSystem) {
    DesktopDevice device([] { return std::optional<PixelSize>(PixelSize{1080, 1920}); });
    DeviceFacts facts = device.facts();
    EXPECT_EQ(facts.screenWidth, 1080);
    EXPECT_EQ(facts.screenHeight, 1920);
    EXPECT_EQ(facts.manufacturer, "Linux");
    EXPECT_EQ(facts.os.rfind("Linux", 0), 0u) << facts.os;
    EXPECT_EQ(facts.os.find("Windows"), std::string::npos);
}

}  // namespace
}  // namespace glintory::platform
