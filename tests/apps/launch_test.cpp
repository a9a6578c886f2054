// The glintory program reads its command line before it loads anything large: `--help` and a bad
// option load no drawing library and none of the game's modules, a headless run neither GTK nor
// WebKit. What is loaded is read from the dynamic loader's own list (LD_DEBUG=files).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "loaded_objects.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::set<std::string> loaded;  ///< file names of every shared object the loader opened
};

GameRun runGame(const std::string& args) {
    fs::path home = fs::temp_directory_path() / ("glintory-launch-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    std::string command =
        "cd " + home.string() + " && env LD_DEBUG=files XDG_DATA_HOME=" + (home / "data").string() +
        " " + GLINTORY_GAME_PATH + " " + args + " >/dev/null 2>" + (home / "stderr").string();
    GameRun run;
    int status = std::system(command.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(home / "stderr");
    std::stringstream trace;
    trace << in.rdbuf();
    run.loaded = test::loadedObjects(trace.str());
    fs::remove_all(home);
    return run;
}

bool loadedAny(const GameRun& run, const std::string& prefix) {
    for (const std::string& name : run.loaded)
        if (name.starts_with(prefix)) return true;
    return false;
}

TEST(Launch, HelpLoadsNothingLargeAndAHeadlessRunNoToolkit) {
    struct Case {
        std::string args;
        int code;
        std::vector<std::string> loads, loadsNot;
    };
    const std::vector<std::string> nothingLarge = {
        "glintory-", "libcairo", "libpango", "librsvg", "libgtk-4", "libwebkitgtk", "libSDL2"};
    const Case cases[] = {
        {"--help", 0, {}, nothingLarge},
        {"--frames x", 2, {}, nothingLarge},
        {"--headless --frames 2",
         0,
         {"glintory-headless.so", "libcairo"},
         {"glintory-window", "glintory-webkit", "libgtk-4", "libwebkitgtk", "libSDL2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = runGame(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_FALSE(run.loaded.empty()) << "the loader listed nothing";
        for (const std::string& name : c.loads)
            EXPECT_TRUE(loadedAny(run, name)) << name << " was not loaded";
        for (const std::string& name : c.loadsNot)
            EXPECT_FALSE(loadedAny(run, name)) << name << " was loaded";
    }
}

}  // namespace
}  // namespace glintory
