// The game wired to a backend set.
#include "apps/glintory/game_root.h"

#include <cstdlib>

#include "apps/glintory/sample_scene.h"
#include "game/extend_button.h"
#include "game/popup_view.h"
#include "runtime/log.h"

namespace glintory::app {

void registerGameClasses(rt::ClassRegistry& classes) {
    classes.add<RuntimeSample>("RuntimeSample");
    classes.add<game::PopupView>("PopupView");
    classes.add<game::ExtendButton>("ExtendButton");
}

std::unique_ptr<rt::AssetLibrary> loadGameAssets(const std::filesystem::path& assetDir,
                                                 std::vector<std::string>& errors) {
    auto library = rt::AssetLibrary::load(assetDir, errors);
    registerGameClasses(library->classes());
    return library;
}

std::filesystem::path defaultAssetDir() {
    if (const char* env = std::getenv("GLINTORY_ASSETS"); env && *env) return env;
    return GLINTORY_ASSET_DIR;
}

GameRoot::GameRoot(platform::Backends& backends, rt::Stage& stage, rt::AssetLibrary& library)
    : backends_(backends), stage_(stage) {
    if (backends_.app) {
        backends_.app->setEventHandlers({
            [] { rt::logInfo("activated"); },
            [] { rt::logInfo("deactivated"); },
            [this] { backends_.app->quit(0); },
        });
    }
    scene_ = library.create("RuntimeSample");
    if (scene_) stage_.root().addChild(scene_);
}

GameRoot::~GameRoot() {
    if (scene_) stage_.root().removeChild(scene_.get());
    if (backends_.app) backends_.app->setEventHandlers({});
}

}  // namespace glintory::app
