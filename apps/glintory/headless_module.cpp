// The headless mode's module: the game on the sim backends, no toolkit loaded.
#include <exception>
#include <iostream>
#include <type_traits>

#include "apps/glintory/game_modules.h"
#include "apps/glintory/headless_runner.h"

extern "C" int glintory_run(const glintory::app::CommandLine& line) {
    try {
        return glintory::app::runHeadless(line.options, std::cerr);
    } catch (const std::exception& e) {
        // A fault the game cannot get past (a required asset missing at start-up).
        std::cerr << "glintory: " << e.what() << "\n";
        return 1;
    }
}

static_assert(std::is_same_v<decltype(&glintory_run), glintory::app::GameModuleEntry>);
