// The stage kept drawn on one image from frame to frame: each frame only the tiles its changes
// touch are drawn again, over black, clipped to those tiles.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/cairo/cairo_renderer.h"
#include "runtime/render_damage.h"

namespace glintory::platform {

/// Where the stage lies on the canvas: stage units are scaled, then moved by the offset; all in
/// device pixels.
struct CanvasLayout {
    int width = 0;
    int height = 0;
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1;
    friend bool operator==(const CanvasLayout&, const CanvasLayout&) = default;
};

class StageCanvas {
public:
    static constexpr int kTile = 64;  ///< device pixels a side

    explicit StageCanvas(CairoRenderer& renderer);
    ~StageCanvas();
    StageCanvas(const StageCanvas&) = delete;
    StageCanvas& operator=(const StageCanvas&) = delete;

    /// A new size or fit draws everything again at the next update or refresh.
    void setLayout(const CanvasLayout& layout);
    const CanvasLayout& layout() const { return layout_; }

    /// Takes the frame's commands and draws the tiles where they differ from the last frame's;
    /// returns those tiles (row × columns() + column), empty when nothing changed.
    const std::vector<int>& update(rt::RenderList commands);
    /// Draws everything again if the layout changed since the last drawing (with the last
    /// frame's commands); returns the tiles drawn.
    const std::vector<int>& refresh();

    /// The last frame's commands.
    const rt::RenderList& commands() const { return damage_.current(); }
    /// The image (ARGB32, opaque), nullptr before a layout with a size was set.
    cairo_surface_t* surface() const { return surface_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /// The tile's area on the image, clipped to its edges.
    void tileArea(int tile, int* x, int* y, int* width, int* height) const;
    /// Times something was drawn.
    std::uint64_t draws() const { return draws_; }

private:
    void markAll();
    void mark(const rt::Rect& stageArea);
    void drawMarked();

    CairoRenderer& renderer_;
    rt::RenderDamage damage_;
    CanvasLayout layout_;
    cairo_surface_t* surface_ = nullptr;
    int columns_ = 0;
    int rows_ = 0;
    bool whole_ = true;  ///< everything is to be drawn, whatever the damage
    std::vector<bool> marked_;
    std::vector<int> drawn_;
    std::uint64_t draws_ = 0;
};

}  // namespace glintory::platform
