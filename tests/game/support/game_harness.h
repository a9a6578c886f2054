// The whole game on the sim backends: the shipped asset library with the game's classes, a
// stage, and the root with its start-up sequence, stepped frame by frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_classes.h"
#include "game/main.h"
#include "game/system/if_scene.h"
#include "game/system/scene_controller.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/asset_library.h"
#include "runtime/stage.h"

namespace glintory::test {

/// An empty scene standing in for one the asset library does not hold yet.
class StandInScene : public rt::MovieClip, public game::IFScene {
public:
    using MovieClip::MovieClip;
    void _start() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

class GameHarness {
public:
    /// Nobody listens on this port: every request is refused at once.
    static constexpr const char* kDeadHost = "127.0.0.1:9";

    GameHarness() : sim(GLINTORY_ASSET_DIR) {
        std::vector<std::string> errors;
        library = rt::AssetLibrary::load(GLINTORY_ASSET_DIR, errors);
        game::registerGameClasses(library->classes());
        settings.domain = settings.push_domain = kDeadHost;
        sim.audio.setDefaultLength(1000);
        sim.backends().pngEncoder = &pngEncoder;
    }
    ~GameHarness() { stop(); }

    /// Builds the root (running its start-up sequence unless `startUp` is false).
    game::Main& start(bool startUp = true) {
        game::MainEnvironment env{sim.backends(), stage, *library, settings, startUp};
        main = std::make_shared<game::Main>(rt::ClipArgs{*library->symbol("Main"), *library}, env);
        stage.root().addChild(main);
        return *main;
    }
    /// Ends this run of the process: the root goes, what was flushed stays for the next start.
    void stop() {
        if (!main) return;
        stage.root().removeChild(main.get());
        main.reset();
        sim.stores.restart();
    }
    /// A first start, then the save arranged and flushed, then a second start that has reached
    /// its first scene (the title): a game past its first run, on the save a test wants.
    void restartWith(const std::function<void(platform::KeyValueStore&)>& arrange) {
        start();
        stepUntil([&] { return main->sceneController->is_start; });
        stop();
        arrange(store());
        store().flush();
        sim.stores.restart();
        start();
        stepUntil([&] { return main->sceneController->is_start; });
    }
    void step(int frames = 1) { sim.step(stage, frames); }
    /// Steps until `done` holds or `limit` frames have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void tap(rt::DisplayObject* o) {
        rt::Rect r = o->boundsIn(nullptr);
        sim.tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    platform::KeyValueStore& store() { return *sim.stores.open("tarn"); }
    /// Empty stand-ins for the registered scenes the asset library does not hold yet, so a
    /// test can follow the game into them.
    void addStandInScenes() {
        library->classes().add<StandInScene>("StandInScene");
        for (const char* name :
             {"TraningScene", "OPScene", "LogTalkScene", "StoreScene", "MeganeChangeScene"}) {
            if (library->symbol(name)) continue;
            rt::Symbol s;
            s.name = name;
            s.className = "StandInScene";
            library->addSymbol(std::move(s));
        }
    }

    platform::SimPlatform sim;
    /// Shared pictures are drawn for real (its renderer is made at the first share).
    platform::CairoPngEncoder pngEncoder;
    std::unique_ptr<rt::AssetLibrary> library;
    rt::Stage stage;
    game::MainSettings settings;
    std::shared_ptr<game::Main> main;
};

}  // namespace glintory::test
