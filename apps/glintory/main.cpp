// glintory: reads its command line, then opens the module of the mode asked for (the game in a
// window, or headless on the sim backends), so that `--help` and a bad option load nothing
// large and a headless run no toolkit.
#include <iostream>

#include "apps/glintory/command_line.h"
#include "apps/glintory/data_paths.h"
#include "apps/glintory/game_modules.h"
#include "platform/loadable_module.h"

using namespace glintory;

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
    const auto module =
        app::moduleDir() / (line.headless ? app::kHeadlessModuleName : app::kWindowModuleName);
    auto run = reinterpret_cast<app::GameModuleEntry>(
        platform::openModuleSymbol(module, app::kGameModuleEntry, error));
    if (!run) {
        std::cerr << "glintory: " << error << "\n";
        return 1;
    }
    return run(line);
}
