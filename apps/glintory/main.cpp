// glintory: the game in a window, or headless on the sim backends (--headless).
#include <exception>
#include <iostream>

#include "apps/glintory/command_line.h"
#include "apps/glintory/game_root.h"
#include "apps/glintory/headless_runner.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/settings_file.h"
#include "runtime/log.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

int playInWindow(const app::CommandLine& line) {
    const app::HeadlessOptions& o = line.options;
    // Development trace lines are for --verbose; warnings and errors always show.
    if (!line.verbose) rt::setLogThreshold(rt::LogLevel::Warning);
    platform::DesktopOptions options;
    options.assetDir = o.assetDir;
    options.soundDir = app::defaultSoundDir();
    options.window.iconSearchPath = app::iconDir();
    options.window.settingsFile = platform::settingsFilePath(platform::processEnvironment());
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    if (!desktop) {
        std::cerr << "glintory: cannot open a window: " << error << "\n";
        return 1;
    }
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(o.assetDir, errors);
    for (auto& e : errors)
        rt::logError("assets: " + e);
    if (!line.webViews) desktop->backends().webViews = nullptr;
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    desktop->backends().textLayout = &desktop->renderer().textLayout();
    int code;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library,
                           app::loadSettings(o.hostArgs, o.assetDir));
        if (o.quitAtTitle) root.quitWhenTitleShows();
        code = desktop->run(stage);
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine line;
    std::string error;
    if (!app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                               app::defaultAssetDir(), line, error)) {
        std::cerr << "glintory: " << error << "\n" << app::kUsage;
        return 2;
    }
    if (line.help) {
        std::cout << app::kUsage;
        return 0;
    }
    try {
        if (line.headless) return app::runHeadless(line.options, std::cerr);
        return playInWindow(line);
    } catch (const std::exception& e) {
        // A fault the game cannot get past (a required asset missing at start-up).
        std::cerr << "glintory: " << e.what() << "\n";
        return 1;
    }
}
