// The window mode's module: the game on the desktop backends; the web views follow the first
// frame from a module of their own.
#include <exception>
#include <future>
#include <iostream>
#include <type_traits>

#include "apps/glintory/game_modules.h"
#include "apps/glintory/game_root.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit/web_view_module.h"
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
    if (line.webViews) options.webViewModule = app::moduleDir() / platform::kWebViewModuleName;
    std::string error;
    if (!platform::DesktopPlatform::openDisplay(options.window.title, &error)) {
        std::cerr << "glintory: cannot open a window: " << error << "\n";
        return 1;
    }
    // The library is read while the window and the backends are made (after GTK has set the
    // locale, which reading numbers depends on).
    std::vector<std::string> errors;
    auto loading =
        std::async(std::launch::async, [&] { return app::loadGameAssets(o.assetDir, errors); });
    auto desktop = platform::DesktopPlatform::create(options, &error);
    if (!desktop) {
        std::cerr << "glintory: cannot open a window: " << error << "\n";
        return 1;
    }
    auto library = loading.get();
    for (auto& e : errors)
        rt::logError("assets: " + e);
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

extern "C" int glintory_run(const app::CommandLine& line) {
    try {
        return playInWindow(line);
    } catch (const std::exception& e) {
        // A fault the game cannot get past (a required asset missing at start-up).
        std::cerr << "glintory: " << e.what() << "\n";
        return 1;
    }
}

static_assert(std::is_same_v<decltype(&glintory_run), app::GameModuleEntry>);
