// In a real window: the game starts, draws its cover and reaches the title, then closes cleanly.
#include <glib.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "apps/glintory/game_root.h"
#include "game/system/scene_controller.h"
#include "loaded_objects.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory {
namespace {

TEST(WindowTitle, TheGameReachesTheTitleAndQuitsCleanly) {
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("glintory-window-title-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would already hold a store, and the
    // check for `tarn.sqlite` at the end would then prove nothing about this run.
    std::filesystem::remove_all(data);
    platform::DesktopOptions options;
    options.assetDir = GLINTORY_ASSET_DIR;
    options.storeDir = data;
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    ASSERT_NE(desktop, nullptr) << error;
    desktop->backends().webViews = nullptr;  // no ad pages: this test is about the shell
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    EXPECT_TRUE(errors.empty());
    // Text layout and picture hit tests go through hooks shared by the whole process, and both are
    // given addresses inside the desktop's renderer. They are cleared after the run, while
    // `desktop` still exists, so no later code in this process reaches a destroyed renderer.
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    game::MainSettings settings;
    // Both hosts are loopback addresses, so requests to them stay on this machine and reaching the
    // title can't depend on an answer from outside.
    settings.domain = settings.push_domain = "127.0.0.1:9";
    int code = -1;
    std::string reached;
    {
        // The inner block ends the root first and then the stage, while the desktop and the two
        // hooks they were built with are still in place.
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library, settings);
        root.quitWhenTitleShows();
        // A run that never shows the title would block here for good. After 20 seconds the guard
        // ends the main loop with code 3, which fails the check for 0 below.
        guint guard = g_timeout_add_seconds(
            20,
            [](gpointer host) -> gboolean {
                static_cast<platform::AppHost*>(host)->quit(3);
                return G_SOURCE_REMOVE;
            },
            desktop->backends().app);
        code = desktop->run(stage);
        g_source_remove(guard);
        // Copied out here because the root, and the scene controller with it, is gone once the
        // block ends.
        reached = root.main()->sceneController->getStartClass();
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reached, "TitleScene");
    EXPECT_TRUE(std::filesystem::exists(data / "tarn.sqlite"));  // the first run was saved
    std::filesystem::remove_all(data);
}

/// Runs the game's program with `args` (and `environment`, "NAME=value ...") and its own data and
/// config folders; answers its exit code and what it wrote on stderr.
std::pair<int, std::string> runGame(const std::string& args, const std::string& environment = "") {
    namespace fs = std::filesystem;
    fs::path home = fs::temp_directory_path() / ("glintory-verbose-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    // The shell splits this string, so `args` may hold several arguments separated by spaces.
    // `env` sets the variables for the game alone: with `LD_DEBUG=files` the shell's own libraries
    // are not listed. Standard output is dropped and stderr goes to a file in the run's folder,
    // which has to be read before the folder is removed.
    std::string command = "env " + environment + " XDG_DATA_HOME=" + (home / "data").string() +
                          " XDG_CONFIG_HOME=" + (home / "config").string() + " " +
                          GLINTORY_GAME_PATH + " " + args + " >/dev/null 2>" +
                          (home / "stderr").string();
    int status = std::system(command.c_str());
    std::ifstream in(home / "stderr");
    std::stringstream err;
    err << in.rdbuf();
    fs::remove_all(home);
    // `system` answers a wait status, not an exit code, so the code has to be unpacked: a game
    // that exits with 2 gives 2 here, and a status that is no normal exit gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// The first two runs differ only in `--verbose`, so the trace lines can come from nothing else.
// The third passes `abc` where a number belongs and expects the message to name both the option
// and the rejected value.
TEST(WindowTitle, TraceLinesShowOnlyWithVerboseAndABadArgumentEndsWithCodeTwo) {
    const std::string play =
        "--quit-at-title --no-web-views --api-host 127.0.0.1:9 "
        "--push-host 127.0.0.1:9";
    auto [quiet, quietErr] = runGame(play);
    EXPECT_EQ(quiet, 0) << quietErr;
    EXPECT_EQ(quietErr.find("glintory info:"), std::string::npos) << quietErr;
    auto [verbose, verboseErr] = runGame(play + " --verbose");
    EXPECT_EQ(verbose, 0) << verboseErr;
    EXPECT_NE(verboseErr.find("glintory info:"), std::string::npos) << verboseErr;

    auto [bad, badErr] = runGame("--headless --frames abc");
    EXPECT_EQ(bad, 2);
    EXPECT_NE(badErr.find("--frames: \"abc\""), std::string::npos) << badErr;
}

// With `LD_DEBUG=files` the dynamic loader reports on stderr the objects it loads, also those
// opened while the program runs. `runGame` hands that text back and `loadedObjects` turns it into
// a set of names.
TEST(WindowTitle, TheTitleIsReachedWithoutGlOrTheWebEngineLoaded) {
    // The stage is drawn with Cairo: GDK must not probe for GL, which loads Mesa and LLVM.
    auto [code, err] =
        runGame("--quit-at-title --no-web-views --api-host 127.0.0.1:9 --push-host 127.0.0.1:9",
                "LD_DEBUG=files");
    EXPECT_EQ(code, 0);
    const std::set<std::string> loaded = test::loadedObjects(err);
    // An empty set would pass the loop below without checking anything, so one object that has to
    // be there is looked for first.
    EXPECT_TRUE(loaded.contains("glintory-window.so")) << "the loader listed nothing";
    for (const std::string& name : loaded) {
        // These are prefixes, so versioned names match too. The dot in `libGL.` keeps it to
        // `libGL.so` and its versions and leaves out other libraries whose names merely begin with
        // `libGL`.
        for (const char* unwanted : {"libEGL", "libGLX", "libGL.", "libgallium", "libLLVM",
                                     "libwebkitgtk", "libjavascriptcore", "glintory-webkit"})
            EXPECT_FALSE(name.starts_with(unwanted)) << name << " was loaded";
    }
}

}  // namespace
}  // namespace glintory
