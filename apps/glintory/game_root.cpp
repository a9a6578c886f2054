// The game wired to a backend set.
#include "apps/glintory/game_root.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/glintory/sample_scene.h"
#include "game/game_classes.h"
#include "game/system/scene_controller.h"
#include "game/system/web_api.h"
#include "runtime/log.h"

namespace glintory::app {

// Connects the game's code to its assets, settings and backends. The classes are registered right
// after the library loads, because GameRoot then creates its root clip from that library. GameRoot
// keeps references to the backends and the stage, so both must outlive it, and its destructor
// undoes what it attached to them.
void registerGameClasses(rt::ClassRegistry& classes) {
    classes.add<RuntimeSample>("RuntimeSample");
    game::registerGameClasses(classes);
}

std::unique_ptr<rt::AssetLibrary> loadGameAssets(const std::filesystem::path& assetDir,
                                                 std::vector<std::string>& errors) {
    auto library = rt::AssetLibrary::load(assetDir, errors);
    registerGameClasses(library->classes());
    return library;
}

game::MainSettings loadSettings(const std::vector<std::string>& args,
                                const std::filesystem::path& assetDir) {
    game::MainSettings s;
    game::WebHosts hosts = game::loadWebHosts(args);
    s.domain = hosts.domain;
    s.push_domain = hosts.push_domain;
    if (const char* fragment = std::getenv("GLINTORY_AD_TRACKING_FRAGMENT"))
        s.trackingHostFragment = fragment;
    // If app.xml cannot be opened, the descriptor stays empty and no error is raised.
    std::ifstream in(assetDir / "app.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    s.appDescriptor = text.str();
    return s;
}

GameRoot::GameRoot(platform::Backends& backends, rt::Stage& stage, rt::AssetLibrary& library,
                   game::MainSettings settings)
    : backends_(backends), stage_(stage) {
    if (const rt::Symbol* root = library.symbol("Main")) {
        main_ = std::make_shared<game::Main>(
            rt::ClipArgs{*root, library},
            game::MainEnvironment{backends, stage, library, std::move(settings)});
        stage_.root().addChild(main_);
        return;
    }
    rt::logWarning("the asset library has no \"Main\"; showing the runtime's sample scene");
    sample_ = library.create("RuntimeSample");
    if (sample_) stage_.root().addChild(sample_);
    // Without a game::Main, this handler is what makes an exit request quit the program.
    if (backends_.app)
        backends_.app->setEventHandlers({{}, {}, [this] { backends_.app->quit(0); }});
}

void GameRoot::quitWhenTitleShows() {
    auto shown = std::make_shared<bool>(false);
    quitHandler_ = stage_.addFrameHandler([this, shown] {
        // Tests the flag before updating it: if the title is first seen in frame 80, the quit
        // comes in frame 81.
        if (*shown && backends_.app) return backends_.app->quit(0);
        *shown = main_ && main_->sceneController &&
                 main_->sceneController->getStartClass() == "TitleScene";
    });
}

GameRoot::~GameRoot() {
    // The frame handler captures `this`, so it must be gone before the members are.
    if (quitHandler_) stage_.removeFrameHandler(quitHandler_);
    if (main_) stage_.root().removeChild(main_.get());
    if (sample_) stage_.root().removeChild(sample_.get());
    main_.reset();
    if (backends_.app) backends_.app->setEventHandlers({});
}

}  // namespace glintory::app
