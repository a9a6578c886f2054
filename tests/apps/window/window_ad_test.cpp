// In a real window: the footer slot shows the local server's ad page at its rectangle, and a click
// on the ad's link is cancelled in the view and handed to the system browser.
#include <glib.h>
#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <unistd.h>

#include <filesystem>

#include "apps/glintory/game_root.h"
#include "game/system/ad.h"
#include "game/system/scene_controller.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit_web_view.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"
#include "test_server.h"

namespace glintory {
namespace {

TEST(WindowAd, TheFooterShowsItsPageAndALinkGoesToTheBrowser) {
    test_support::TestServer server;
    ASSERT_TRUE(server.running());
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("glintory-window-ad-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> launched;
    platform::DesktopOptions options;
    options.assetDir = GLINTORY_ASSET_DIR;
    options.storeDir = data;
    options.launcher = [&](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    ASSERT_NE(desktop, nullptr) << error;
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    game::MainSettings settings;
    settings.domain = settings.push_domain = server.host();

    int state = 0;
    std::string adAddress, addressAfterClick;
    int x = 0, y = 0, w = 0, h = 0;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library, settings);
        game::Main& main = *root.main();
        auto view = [&]() -> platform::WebkitWebView* {
            return dynamic_cast<platform::WebkitWebView*>(main.ad_fotter->webView());
        };
        stage.addFrameHandler([&] {
            game::Ad& footer = *main.ad_fotter;
            if (state == 0 && main.sceneController->getStartClass() == "TitleScene") {
                footer._start();
                state = 1;
            } else if (state == 1 && footer.is_start() && view()->visible()) {
                x = footer.adX, y = footer.adY, w = footer.adW, h = footer.adH;
                adAddress = view()->url();
                webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view()->widget()),
                                                    "document.getElementById('ad').click()", -1,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
                state = 2;
            } else if (state == 2 && !launched.empty()) {
                addressAfterClick = view()->url();
                desktop->backends().app->quit(0);
            }
        });
        guint guard = g_timeout_add_seconds(
            30,
            [](gpointer host) -> gboolean {
                static_cast<platform::AppHost*>(host)->quit(3);
                return G_SOURCE_REMOVE;
            },
            desktop->backends().app);
        EXPECT_EQ(desktop->run(stage), 0) << "stopped in state " << state;
        g_source_remove(guard);
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 860);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 100);
    EXPECT_NE(adAddress.find("/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram="),
              std::string::npos)
        << adAddress;
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_NE(launched[0].find("/landing/"), std::string::npos) << launched[0];
    EXPECT_EQ(addressAfterClick, adAddress);  // the view kept its page
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace glintory
