// In a real window: the game starts, draws its cover and reaches the title, then closes cleanly.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/glintory/game_root.h"
#include "game/system/scene_controller.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory {
namespace {

TEST(WindowTitle, TheGameReachesTheTitleAndQuitsCleanly) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "glintory-window-title";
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
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    game::MainSettings settings;
    settings.domain = settings.push_domain = "127.0.0.1:9";
    int code = -1;
    std::string reached;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library, settings);
        root.quitWhenTitleShows();
        guint guard = g_timeout_add_seconds(
            20,
            [](gpointer host) -> gboolean {
                static_cast<platform::AppHost*>(host)->quit(3);
                return G_SOURCE_REMOVE;
            },
            desktop->backends().app);
        code = desktop->run(stage);
        g_source_remove(guard);
        reached = root.main()->sceneController->getStartClass();
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reached, "TitleScene");
    EXPECT_TRUE(std::filesystem::exists(data / "tarn.sqlite"));  // the first run was saved
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace glintory
