// Draws library symbols and pictures the way the game does (on a stage of their own, through the
// Cairo renderer) into a PNG: one object, or a contact sheet of many with their names.
#pragma once

#include <string>
#include <vector>

#include "apps/tools/preview/preview_options.h"
#include "runtime/asset_library.h"
#include "runtime/render_list.h"

namespace glintory::platform {
class CairoRenderer;
}

namespace glintory::preview {

/// One concrete thing to draw, after wildcards and frame ranges were expanded.
struct Draw {
    std::string name;
    std::string frame;  ///< "" for as created, else a frame number or a label
    int advance = 0;
};

/// What a draw produced: its commands in stage coordinates and the bounds of what it draws.
struct Cell {
    std::string name;
    std::string caption;
    rt::RenderList commands;
    rt::Rect bounds;
    std::vector<std::string> cues;  ///< cues its clips sent, as "name (tick N)"
};

/// True when `name` matches `pattern`, where * stands for any run and ? for one character.
bool matchesPattern(const std::string& pattern, const std::string& name);

/// Expands every item against the library: names by pattern (sheets only), "*" to every frame of
/// the symbol, "A-B" to that range. False with a message on a name, frame or label that does not
/// exist.
bool expandItems(const rt::AssetLibrary& library, const PreviewOptions& options,
                 std::vector<Draw>& draws, std::string& error);

/// Creates the draw's object on a stage of its own, runs its frame-1 scripts, goes to its frame
/// and runs its ticks. The object stands at the origin, or at (x, y) with --stage.
bool renderDraw(rt::AssetLibrary& library, const Draw& draw, const PreviewOptions& options,
                Cell& cell, std::string& error);

/// Lays the cells out (one fitted object, the stage, or a grid with captions) and writes the PNG.
bool writePreview(platform::CairoRenderer& renderer, const std::vector<Cell>& cells,
                  const PreviewOptions& options, std::string& error);

}  // namespace glintory::preview
