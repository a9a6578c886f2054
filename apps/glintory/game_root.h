// The game wired to a backend set: the asset library with the game's classes, and the root of
// the game on the stage.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/glintory/data_paths.h"
#include "game/main.h"
#include "platform/backends.h"
#include "runtime/asset_library.h"
#include "runtime/stage.h"

namespace glintory::app {

/// Registers every code class of the game (and the runtime's sample) with the class registry.
void registerGameClasses(rt::ClassRegistry& classes);

/// Loads the library from `assetDir` and registers the game's classes; problems go to `errors`.
std::unique_ptr<rt::AssetLibrary> loadGameAssets(const std::filesystem::path& assetDir,
                                                 std::vector<std::string>& errors);

/// The hosts (command line `--api-host`/`--push-host`, environment, config file) and the app
/// descriptor of `assetDir`.
game::MainSettings loadSettings(const std::vector<std::string>& args,
                                const std::filesystem::path& assetDir);

/// Builds the game's root (which runs the start-up sequence) and puts it on the stage; without
/// a "Main" symbol in the library it shows the runtime's sample scene instead.
class GameRoot {
public:
    GameRoot(platform::Backends& backends, rt::Stage& stage, rt::AssetLibrary& library,
             game::MainSettings settings = {});
    ~GameRoot();
    game::Main* main() const { return main_.get(); }
    /// Quits (code 0) one frame after the title scene has started, so that frame was drawn:
    /// for measuring start-up.
    void quitWhenTitleShows();

private:
    platform::Backends& backends_;
    rt::Stage& stage_;
    std::shared_ptr<game::Main> main_;
    std::shared_ptr<rt::DisplayObject> sample_;
    rt::Stage::FrameHandlerId quitHandler_ = 0;
};

}  // namespace glintory::app
