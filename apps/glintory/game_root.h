// The game wired to a backend set: the asset library with the game's classes, and the first
// thing on the stage. Until the title scene exists, that is the runtime's sample scene.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "runtime/asset_library.h"
#include "runtime/stage.h"

namespace glintory::app {

/// Registers every code class of the game with the library's class registry.
void registerGameClasses(rt::ClassRegistry& classes);

/// Loads the library from `assetDir` and registers the game's classes; problems go to `errors`.
std::unique_ptr<rt::AssetLibrary> loadGameAssets(const std::filesystem::path& assetDir,
                                                 std::vector<std::string>& errors);

/// The asset folder: `--assets` if given, else $GLINTORY_ASSETS, else the one the build knows.
std::filesystem::path defaultAssetDir();

class GameRoot {
public:
    GameRoot(platform::Backends& backends, rt::Stage& stage, rt::AssetLibrary& library);
    ~GameRoot();

private:
    platform::Backends& backends_;
    rt::Stage& stage_;
    std::shared_ptr<rt::DisplayObject> scene_;
};

}  // namespace glintory::app
