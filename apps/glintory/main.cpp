// glintory: the game in a window, or headless on the sim backends (--headless).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "apps/glintory/game_root.h"
#include "apps/glintory/headless_runner.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/log.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

const char* kUsage =
    "usage: glintory [--assets DIR] [--api-host H] [--push-host H]   play in a window\n"
    "       glintory --headless [--frames N] [--script FILE] [--out DIR]\n"
    "                [--snapshot F[,F...]] [--snapshot-every K] [--scale S] [--assets DIR]\n"
    "                [--save FILE.json] [--save-out FILE.json]\n"
    "       --quit-at-title ends either mode one frame after the title has started;\n"
    "       --no-web-views runs the window without ad pages\n";

int playInWindow(const std::filesystem::path& assets, const std::vector<std::string>& hostArgs,
                 bool quitAtTitle, bool webViews) {
    platform::DesktopOptions options;
    options.assetDir = assets;
    options.soundDir = GLINTORY_SOUND_DIR;
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    if (!desktop) {
        std::cerr << "glintory: cannot open a window: " << error << "\n";
        return 1;
    }
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(assets, errors);
    for (auto& e : errors)
        rt::logError("assets: " + e);
    if (!webViews) desktop->backends().webViews = nullptr;
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    desktop->backends().textLayout = &desktop->renderer().textLayout();
    int code;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library,
                           app::loadSettings(hostArgs, assets));
        if (quitAtTitle) root.quitWhenTitleShows();
        code = desktop->run(stage);
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool webViews = true;
    app::HeadlessOptions options;
    options.assetDir = app::defaultAssetDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "glintory: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless")
            headless = true;
        else if (a == "--quit-at-title")
            options.quitAtTitle = true;
        else if (a == "--no-web-views")
            webViews = false;
        else if (a == "--api-host" || a == "--push-host") {
            options.hostArgs.push_back(a);
            options.hostArgs.push_back(value());
        } else if (a.starts_with("--api-host=") || a.starts_with("--push-host="))
            options.hostArgs.push_back(a);
        else if (a == "--assets")
            options.assetDir = value();
        else if (a == "--frames")
            options.frames = std::atoi(value().c_str());
        else if (a == "--save")
            options.save = value();
        else if (a == "--save-out")
            options.saveOut = value();
        else if (a == "--script")
            options.script = value();
        else if (a == "--out")
            options.outDir = value();
        else if (a == "--snapshot-every")
            options.snapshotEvery = std::atoi(value().c_str());
        else if (a == "--scale")
            options.scale = std::atof(value().c_str());
        else if (a == "--snapshot") {
            std::stringstream list(value());
            for (std::string f; std::getline(list, f, ',');)
                options.snapshotFrames.push_back(std::atoi(f.c_str()));
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "glintory: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (options.scale <= 0 || options.frames < 0) {
        std::cerr << "glintory: --scale must be above 0 and --frames at least 0\n";
        return 2;
    }
    try {
        if (headless) return app::runHeadless(options, std::cerr);
        return playInWindow(options.assetDir, options.hostArgs, options.quitAtTitle, webViews);
    } catch (const std::exception& e) {
        // A fault the game cannot get past (a required asset missing at start-up).
        std::cerr << "glintory: " << e.what() << "\n";
        return 1;
    }
}
