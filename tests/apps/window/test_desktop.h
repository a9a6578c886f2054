// A desktop for one window test: the shipped assets, its data and settings file in a folder of
// its own, and no ad pages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/desktop_platform.h"

namespace glintory::test {

/// Keeps its stores in `dir`/data and its settings in `dir`/settings.conf; nullptr (and a
/// failure) without a display.
inline std::unique_ptr<platform::DesktopPlatform> openTestDesktop(
    const std::filesystem::path& dir) {
    platform::DesktopOptions options;
    options.assetDir = GLINTORY_ASSET_DIR;
    options.storeDir = dir / "data";
    options.window.settingsFile = dir / "settings.conf";
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    EXPECT_NE(desktop, nullptr) << error << " (run under xvfb-run)";
    if (desktop) desktop->backends().webViews = nullptr;
    return desktop;
}

}  // namespace glintory::test
