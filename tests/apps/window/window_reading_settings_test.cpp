// In a real window: the reading settings chosen at the title survive the game's restart, beside
// the lines the window writes about its own size when it closes.
#include <glib.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/glintory/game_root.h"
#include "game/common/reading_comforts.h"
#include "game/system/scene_controller.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"
#include "tests/apps/window/test_desktop.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

/// One run of the game in a window on `dir`'s data and settings file: it reaches the title, where
/// `atTitle` sees (and may change) its reading comforts, then quits. Answers the exit code.
template <typename AtTitle>
int playToTheTitle(const fs::path& dir, AtTitle atTitle) {
    auto desktop = test::openTestDesktop(dir);
    // Not an exit code the test accepts, so a missing display fails the caller's check too.
    if (!desktop) return -1;
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    // Both setters keep a static pointer into this desktop's renderer, which is why they are
    // cleared again before the desktop goes at the return.
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    game::MainSettings settings;
    settings.domain = settings.push_domain = "127.0.0.1:9";
    int code = -1;
    {
        // The inner block ends the game and its stage while the desktop, the library and the two
        // static pointers are still there.
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library, settings);
        // GLib takes a plain function and one pointer, so the callback cannot capture; it gets
        // what it needs through this struct, which lives on the stack and must outlast the timer.
        struct Watch {
            app::GameRoot* root;
            platform::AppHost* host;
            AtTitle* atTitle;
            int ticks = 0;
            bool over = false;
        } watch{&root, desktop->backends().app, &atTitle};
        guint poll = g_timeout_add(
            50,
            [](gpointer data) -> gboolean {
                auto& w = *static_cast<Watch*>(data);
                game::Main* main = w.root->main();
                if (main->sceneController->getStartClass() == "TitleScene") {
                    (*w.atTitle)(*main->reading);
                    // Quitting and removing the timer together lets atTitle run once only.
                    w.host->quit(0);
                    w.over = true;
                    return G_SOURCE_REMOVE;
                }
                if (++w.ticks > 400) {  // twenty seconds
                    // Any code but 0 fails the caller's check, so a game that never reaches the
                    // title does not hang the test.
                    w.host->quit(3);
                    w.over = true;
                    return G_SOURCE_REMOVE;
                }
                return G_SOURCE_CONTINUE;
            },
            &watch);
        code = desktop->run(stage);
        // The loop can also end before the callback is done; the timer would then still point at a
        // dead `watch`. When `over` is set the source has removed itself, and its id must not be
        // removed again.
        if (!watch.over) g_source_remove(poll);
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    return code;
}

// A file that cannot be opened reads as empty text, so the searches in it fail.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowReadingSettings, TheChoiceMadeAtTheTitleIsTheNextRunsAndTheWindowsLinesStay) {
    fs::path dir =
        fs::temp_directory_path() / ("glintory-window-reading-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id could hold a settings file, and the
    // first run must start from the defaults.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No speech service: read aloud cannot be kept on, the other three can.
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + (dir / "none.sock").string()).c_str(), 1);

    game::ReadingSettings chosen;
    chosen.textSpeed = 6, chosen.autoPause = 1, chosen.skipUnseen = true;
    ASSERT_EQ(playToTheTitle(dir,
                             [&](game::ReadingComforts& reading) {
                                 // Shows that the first run did not find a 6 already there, so the
                                 // value seen later comes from this change.
                                 EXPECT_EQ(reading.settings().textSpeed,
                                           game::ReadingSettings::kDefaultTextSpeed);
                                 reading.change(chosen);
                             }),
              0);
    // Read only after the run has returned and its desktop is gone, so the lines written at
    // closing are in it.
    const std::string kept = readAll(dir / "settings.conf");
    EXPECT_NE(kept.find("window_width = "), std::string::npos) << kept;
    EXPECT_NE(kept.find("text_speed = 6\n"), std::string::npos) << kept;

    // Starts at the defaults and is filled inside the second run, which changes nothing: the
    // values below can only come from the kept file.
    game::ReadingSettings next;
    EXPECT_EQ(
        playToTheTitle(dir, [&](game::ReadingComforts& reading) { next = reading.settings(); }), 0);
    EXPECT_EQ(next.textSpeed, 6);
    EXPECT_EQ(next.autoPause, 1);
    EXPECT_TRUE(next.skipUnseen);
    EXPECT_FALSE(next.readAloud);
    // The second close has written the file once more; the choices must still stand in it.
    const std::string after = readAll(dir / "settings.conf");
    EXPECT_NE(after.find("auto_pause = 1\n"), std::string::npos) << after;
    EXPECT_NE(after.find("skip_unseen = true\n"), std::string::npos) << after;
    ::unsetenv("SPEECHD_ADDRESS");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory
