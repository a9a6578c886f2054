// In a real window: the footer slot shows the local server's ad page at its rectangle, and a click
// on the ad's link is cancelled in the view and handed to the system browser. The slots are made
// with the game, but the web-view module is opened only after the first frame was drawn; without
// it the game goes on and the slot shows its placeholder.
#include <glib.h>
#include <gtest/gtest.h>
#include <link.h>
#include <webkit/webkit.h>

#include <unistd.h>

#include <filesystem>

#include "apps/glintory/game_root.h"
#include "game/system/ad.h"
#include "game/system/scene_controller.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/webkit/web_view_module.h"
#include "runtime/log.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"
#include "test_server.h"

namespace glintory {
namespace {

/// True when a shared object whose path ends in `name` is loaded in this process.
bool loaded(const std::string& name) {
    std::pair<const std::string*, bool> seen{&name, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* seen = static_cast<std::pair<const std::string*, bool>*>(data);
            std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.ends_with(*seen->first)) seen->second = true;
            return 0;
        },
        &seen);
    return seen.second;
}

/// The WebKit view on show in the overlay, if any.
GtkWidget* shownWebView(GtkOverlay* overlay) {
    for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(overlay)); child;
         child = gtk_widget_get_next_sibling(child)) {
        if (WEBKIT_IS_WEB_VIEW(child) && gtk_widget_get_visible(child)) return child;
    }
    return nullptr;
}

/// The game in a window from the title on, against the local server, with `module` for its web
/// views; `onTick` runs every tick until it quits the game.
struct AdWindowRun {
    explicit AdWindowRun(const std::filesystem::path& module) {
        data = std::filesystem::temp_directory_path() /
               ("glintory-window-ad-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        platform::DesktopOptions options;
        options.assetDir = GLINTORY_ASSET_DIR;
        options.storeDir = data;
        options.webViewModule = module;
        options.launcher = [this](const std::string& url) {
            launched.push_back(url);
            return true;
        };
        std::string error;
        desktop = platform::DesktopPlatform::create(options, &error);
        EXPECT_NE(desktop, nullptr) << error;
        std::vector<std::string> errors;
        library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
        rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
        rt::Picture::setHitTester(&desktop->renderer().pictures());
        settings.domain = settings.push_domain = server.host();
    }
    ~AdWindowRun() {
        rt::TextField::setLayoutEngine(nullptr);
        rt::Picture::setHitTester(nullptr);
        std::filesystem::remove_all(data);
    }

    /// Runs the game until it quits (or 30 s); its exit code.
    int run(const std::function<void(game::Main&)>& madeWith,
            const std::function<void(game::Main&)>& onTick) {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library, settings);
        madeWith(*root.main());
        stage.addFrameHandler([&] { onTick(*root.main()); });
        guint guard = g_timeout_add_seconds(
            30,
            [](gpointer host) -> gboolean {
                static_cast<platform::AppHost*>(host)->quit(3);
                return G_SOURCE_REMOVE;
            },
            desktop->backends().app);
        int code = desktop->run(stage);
        g_source_remove(guard);
        return code;
    }

    test_support::TestServer server;
    std::filesystem::path data;
    std::vector<std::string> launched;
    std::unique_ptr<platform::DesktopPlatform> desktop;
    std::unique_ptr<rt::AssetLibrary> library;
    game::MainSettings settings;
};

TEST(WindowAd, TheFooterShowsItsPageAndALinkGoesToTheBrowser) {
    AdWindowRun game(GLINTORY_WEB_VIEW_MODULE);
    ASSERT_TRUE(game.server.running());
    ASSERT_NE(game.desktop, nullptr);
    platform::DesktopPlatform& desktop = *game.desktop;
    using State = platform::DeferredWebViewFactory::State;

    int state = 0;
    bool madeFirst = false, openedBeforeAFrame = false;
    std::string adAddress, addressAfterClick;
    int x = 0, y = 0, w = 0, h = 0;
    auto made = [&](game::Main& main) {
        // The slots have their views already; WebKit is not loaded yet.
        madeFirst = main.ad_fotter->webView() && desktop.webViews()->state() == State::Waiting &&
                    !loaded(platform::kWebViewModuleName);
    };
    auto tick = [&](game::Main& main) {
        if (desktop.host().draws() == 0 && desktop.webViews()->state() != State::Waiting)
            openedBeforeAFrame = true;
        game::Ad& footer = *main.ad_fotter;
        GtkWidget* page = shownWebView(desktop.host().overlay());
        if (state == 0 && main.sceneController->getStartClass() == "TitleScene") {
            footer._start();
            state = 1;
        } else if (state == 1 && footer.is_start() && footer.webView()->visible() && page) {
            x = footer.adX, y = footer.adY, w = footer.adW, h = footer.adH;
            adAddress = footer.webView()->url();
            webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(page),
                                                "document.getElementById('ad').click()", -1,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
            state = 2;
        } else if (state == 2 && !game.launched.empty()) {
            addressAfterClick = footer.webView()->url();
            desktop.backends().app->quit(0);
        }
    };
    EXPECT_EQ(game.run(made, tick), 0) << "stopped in state " << state;
    EXPECT_TRUE(madeFirst);
    EXPECT_FALSE(openedBeforeAFrame);
    EXPECT_EQ(desktop.webViews()->state(), State::Open);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 860);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 100);
    EXPECT_NE(adAddress.find("/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram="),
              std::string::npos)
        << adAddress;
    ASSERT_EQ(game.launched.size(), 1u);
    EXPECT_NE(game.launched[0].find("/landing/"), std::string::npos) << game.launched[0];
    EXPECT_EQ(addressAfterClick, adAddress);  // the view kept its page
}

TEST(WindowAd, WithoutTheWebViewModuleTheGameGoesOnAndTheFooterFallsBack) {
    std::vector<std::string> warnings;
    auto previous = rt::setLogSink([&](rt::LogLevel level, const std::string& line) {
        if (level != rt::LogLevel::Info) warnings.push_back(line);
    });
    AdWindowRun game(std::filesystem::temp_directory_path() / "glintory-no-such-module.so");
    ASSERT_NE(game.desktop, nullptr);
    int state = 0, ticksAfter = 0;
    auto tick = [&](game::Main& main) {
        game::Ad& footer = *main.ad_fotter;
        if (state == 0 && main.sceneController->getStartClass() == "TitleScene") {
            footer._start();
            state = 1;
        } else if (state == 1 && footer.ngFlg == 1) {
            state = 2;
        } else if (state == 2 && ++ticksAfter == 24) {  // a second more of the title
            game.desktop->backends().app->quit(0);
        }
    };
    EXPECT_EQ(game.run([](game::Main&) {}, tick), 0) << "stopped in state " << state;
    rt::setLogSink(previous);
    EXPECT_EQ(shownWebView(game.desktop->host().overlay()), nullptr);
    std::erase_if(warnings, [](const std::string& line) {
        return line.find("web views") == std::string::npos;
    });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("web views are unavailable: cannot open the module"),
              std::string::npos)
        << warnings[0];
}

}  // namespace
}  // namespace glintory
