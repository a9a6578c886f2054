// glintory-asset-preview: draws a symbol or picture of the asset library (at a frame, after some
// ticks) to a PNG through the game's renderer, or a contact sheet of many.
#include <iostream>
#include <memory>

#include "apps/glintory/game_root.h"
#include "apps/tools/preview/preview_options.h"
#include "apps/tools/preview/preview_render.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

// Gives exit code 1 for failures while drawing or writing; bad arguments exit with 2 in main.
int fail(const std::string& error) {
    std::cerr << "glintory-asset-preview: " << error << "\n";
    return 1;
}

/// The game's root on the sim backends, for code classes that reach for it in their constructor.
struct GameBehind {
    // The text layout and sound settings go into the sim before the root is built, because scenes
    // constructed by the root may already use them.
    GameBehind(const std::filesystem::path& dir, rt::AssetLibrary& library,
               platform::CairoRenderer& renderer)
        : sim(dir) {
        sim.backends().textLayout = &renderer.textLayout();
        sim.audio.setSoundDirectory(GLINTORY_SOUND_DIR);
        sim.audio.setDefaultLength(1000);
        root = std::make_unique<app::GameRoot>(sim.backends(), stage, library,
                                               app::loadSettings({}, dir));
    }
    // Members are destroyed in reverse order, so the root goes first, while the stage and the
    // sim's backends it was built on still exist. Keep root last.
    platform::SimPlatform sim;
    rt::Stage stage;
    std::unique_ptr<app::GameRoot> root;
};

}  // namespace

int main(int argc, char** argv) {
    preview::PreviewOptions options;
    bool help = false;
    std::string error;
    // The range starts at argv + 1, so the parser never sees the program name.
    if (!preview::parsePreviewArgs({argv + 1, argv + argc}, options, help, error)) {
        std::cerr << "glintory-asset-preview: " << error << "\n" << preview::previewUsage();
        return 2;
    }
    if (help) return std::cout << preview::previewUsage(), 0;
    std::filesystem::path dir =
        options.assetDir.empty() ? app::defaultAssetDir() : options.assetDir;

    std::vector<std::string> loadErrors;
    auto library = options.classes ? app::loadGameAssets(dir, loadErrors)
                                   : rt::AssetLibrary::load(dir, loadErrors);
    // Load errors are only reported; the run goes on with what was loaded, and an item that is
    // absent fails later in expandItems.
    for (auto& e : loadErrors)
        std::cerr << "assets: " << e << "\n";

    platform::CairoRenderer renderer;
    // These two hooks are static and point into the local renderer. From here on failures set
    // `code` instead of returning, so that every path reaches the clearing at the end.
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Picture::setHitTester(&renderer.pictures());
    std::unique_ptr<GameBehind> game;
    if (options.classes) game = std::make_unique<GameBehind>(dir, *library, renderer);

    int code = 0;
    std::vector<preview::Draw> draws;
    std::vector<preview::Cell> cells;
    if (!preview::expandItems(*library, options, draws, error)) code = fail(error);
    // Stops at the first failed draw; as writePreview also needs code 0, no partial sheet is
    // written.
    for (std::size_t i = 0; code == 0 && i < draws.size(); ++i) {
        preview::Cell cell;
        if (!preview::renderDraw(*library, draws[i], options, cell, error)) {
            code = fail(error);
            break;
        }
        for (auto& cue : cell.cues)
            std::cout << cell.caption << ": cue " << cue << "\n";
        // Only a warning: the cell is kept, and in a sheet it still takes its place with rim and
        // caption.
        if (cell.bounds.empty()) std::cerr << cell.caption << ": draws nothing\n";
        cells.push_back(std::move(cell));
    }
    if (code == 0 && !preview::writePreview(renderer, cells, options, error)) code = fail(error);
    if (code == 0) std::cout << "wrote " << options.out.string() << "\n";
    // The game goes before the hooks are cleared, so its teardown still finds the layout engine
    // and hit tester. The hooks are cleared before the renderer they point into leaves scope.
    game.reset();
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    return code;
}
