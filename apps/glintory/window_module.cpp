// The window mode's module: the game on the desktop backends; the web views follow the first
// frame from a module of their own.
#include <exception>
#include <future>
#include <iostream>
#include <type_traits>

#include "apps/glintory/game_modules.h"
#include "apps/glintory/game_root.h"
#include "apps/glintory/session_recorder.h"
#include "game/common/seen_lines.h"
#include "game/save_keys.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit/web_view_module.h"
#include "platform/settings_file.h"
#include "runtime/log.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

const char* const kNoRecordingNotice = "无法写入录制文件，这次的游戏不会被录下。\n点击关闭";

/// The recorder --record asks for, tapped into the window; nullptr, told on the terminal and in
/// the window, when its files cannot be written: the game is then played unrecorded.
std::unique_ptr<app::SessionRecorder> startRecording(platform::DesktopPlatform& desktop,
                                                     const std::filesystem::path& path) {
    std::string error;
    auto& stores = *desktop.backends().stores;
    auto save = stores.open(std::string(game::SAVE_STORE_NAME));
    auto seen = stores.open(std::string(game::SeenLines::STORE_NAME));
    auto recorder = app::SessionRecorder::open(path, desktop.clock(), *save, *seen, error);
    if (!recorder) {
        rt::logWarning("recorder: " + error + "; the game is played without recording");
        desktop.host().showNotice(kNoRecordingNotice);
        return nullptr;
    }
    desktop.setSessionTap(recorder.get());
    recorder->installInto(desktop.backends());
    return recorder;
}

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
    std::unique_ptr<app::SessionRecorder> recorder;
    if (!line.record.empty()) recorder = startRecording(*desktop, line.record);
    int code;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library,
                           app::loadSettings(o.hostArgs, o.assetDir));
        if (o.quitAtTitle) root.quitWhenTitleShows();
        code = desktop->run(stage);
    }
    desktop->setSessionTap(nullptr);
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
