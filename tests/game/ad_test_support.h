// The ad layer's test world: a glintory-server of the test's own (or scripted answers), the
// sim platform with HTTP over loopback and sim web views, the shipped ad symbols, and a root
// built without its start-up sequence, wired with the services the ads use.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/main_shori.h"
#include "game/system/my_click_manager.h"
#include "platform/sim/sim_platform.h"
#include "runtime/asset_library.h"
#include "test_server.h"

namespace glintory::game {

/// A scene that covers the stage (so touches anywhere hit something), a button, and an ad
/// placeholder of 600 × 500 at (20, 300).
inline const char* kAdTestSymbols = R"({"symbols": [
  {"name": "TestRoot"},
  {"name": "TestScene", "layers": [{"name": "l", "instances": [
    {"name": "background", "shape": [{"rect": [0, 0, 640, 960], "fill": "#FFF3DC"}]},
    {"name": "button", "shape": [{"rect": [20, 20, 120, 60], "fill": "#412A13"}]},
    {"name": "adArea", "symbol": "AdAreaGuide", "x": 20, "y": 300, "scaleX": 6, "scaleY": 5}]}]}
]})";

struct AdWorldOptions {
    /// Extra arguments of glintory-server (`--fail PATH=MODE`...).
    std::vector<std::string> serverArgs;
    /// Answers from this responder instead of a server (sim time, exact delays).
    platform::SimHttpResponder scripted;
    /// Screen pixels; the root's visible area follows from them as at start-up.
    int screenWidth = 640;
    int screenHeight = 960;
    /// Run the network to completion after every frame, so answers take no sim time.
    bool settle = true;
};

class AdWorld {
public:
    explicit AdWorld(AdWorldOptions options = {}) : options_(std::move(options)) {
        if (options_.scripted) {
            scriptedHttp_ =
                std::make_unique<platform::SimHttpClient>(sim.clock, sim.timers, options_.scripted);
            scriptedViews_ = std::make_unique<platform::SimWebViewFactory>(*scriptedHttp_);
            http = scriptedHttp_.get();
            views = scriptedViews_.get();
            sim.backends().http = http;
            sim.backends().webViews = views;
        } else {
            server.emplace(options_.serverArgs);
        }
        sim.audio.setDefaultLength(600000);
        sim.device.edit().screenWidth = options_.screenWidth;
        sim.device.edit().screenHeight = options_.screenHeight;
        loadLibrary();

        platform::Backends& b = sim.backends();
        main = std::make_shared<Main>(rt::ClipArgs{*library.symbol("TestRoot"), library},
                                      MainEnvironment{b, stage, library, {}, /*startUp=*/false});
        stage.root().addChild(main);
        main->fps = 24;
        MainShori::visibleArea(options_.screenWidth, options_.screenHeight, false,
                               main->displayWidth, main->displaynHeight);
        main->myClickManager = std::make_unique<MyClickManager>(-0.3);
        main->soundMaster = std::make_unique<SoundMaster>(sim.audio, *main->soManager, stage);
        scene = library.createClip("TestScene");
        main->addChild(scene);
        adArea = scene->getChildByName("adArea");
    }

    ~AdWorld() {
        stage.root().removeChild(main.get());
        main.reset();
    }
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;

    /// The API host: the test's server, or a name the scripted answers stand for.
    std::string host() const { return server ? server->host() : "127.0.0.1:8765"; }
    std::string url(const std::string& pathAndQuery) const {
        return "http://" + host() + pathAndQuery;
    }

    /// The ad manager as the start-up sequence makes it (its NG list fetches at once).
    AdManager& createAdManager() {
        main->adManager = std::make_unique<AdManager>(*main, host(), 96, "tarn", "1.0.0");
        return *main->adManager;
    }
    AdManager& ads() { return *main->adManager; }

    /// Frames at 24 per second; with `settle` each one ends with the network run to completion.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            sim.step(stage);
            if (options_.settle && !options_.scripted) http->settle(3000);
        }
    }
    void seconds(int s) { frames(24 * s); }
    /// Runs the network to completion now, without moving the sim clock.
    void settleNetwork() {
        if (!options_.scripted) http->settle(3000);
    }

    static platform::SimWebView& viewOf(const Ad& ad) {
        return *dynamic_cast<platform::SimWebView*>(ad.webView());
    }
    /// Shown: visible, with an area, on the stage (a hidden slot is moved to y −1000).
    static bool onScreen(const platform::SimWebView& view) {
        return view.shown() && view.rect().y > -1000;
    }
    /// How often an address containing `part` was fetched.
    int fetchedCount(const std::string& part) const {
        int n = 0;
        for (const auto& url : http->fetched())
            n += url.find(part) != std::string::npos;
        return n;
    }
    void press(rt::Point p) {
        sim.queue(platform::SimPlatform::InputKind::Press, p);
        sim.queue(platform::SimPlatform::InputKind::Release, p);
    }

    std::optional<test_support::TestServer> server;
    platform::SimPlatform sim;
    /// The sim's own real HTTP and views, or scripted ones.
    platform::SimHttpClient* http = &sim.http;
    platform::SimWebViewFactory* views = &sim.webViews;
    rt::Stage stage;
    rt::AssetLibrary library;
    std::shared_ptr<Main> main;
    std::shared_ptr<rt::MovieClip> scene;
    rt::DisplayObject* adArea = nullptr;

private:
    void loadLibrary() {
        std::vector<std::string> errors;
        const std::filesystem::path assets = GLINTORY_ASSET_DIR;
        std::ifstream in(assets / "symbols" / "ads.json");
        std::stringstream json;
        json << in.rdbuf();
        library.addSymbolsFromJson(json.str(), "ads.json", errors);
        library.addSymbolsFromJson(kAdTestSymbols, "ad test symbols", errors);
        for (const auto& entry : std::filesystem::directory_iterator(assets / "pictures" / "ads")) {
            rt::PictureInfo picture{entry.path().stem().string(), entry.path().string()};
            rt::readSvgSize(entry.path(), picture.width, picture.height);
            library.addPicture(picture);
        }
        for (const auto& e : errors)
            ADD_FAILURE() << e;
    }

    AdWorldOptions options_;
    std::unique_ptr<platform::SimHttpClient> scriptedHttp_;
    std::unique_ptr<platform::SimWebViewFactory> scriptedViews_;
};

/// A minimal HTML page with that title and one link.
inline std::string pageTitled(const std::string& title) {
    return "<!DOCTYPE html><html><head><title>" + title +
           "</title></head><body><a href=\"/landing/x\">x</a></body></html>";
}

}  // namespace glintory::game
