// The widget that shows the stage canvas: its image as a grid of tiles, each handed to GTK as a
// node with an image of its own that is kept while the tile does not change, so that GTK draws
// and presents only the tiles that did.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/cairo/stage_canvas.h"

namespace glintory::platform {

class StageView {
public:
    /// `canvas` must outlive the view.
    explicit StageView(StageCanvas& canvas);
    ~StageView();
    StageView(const StageView&) = delete;
    StageView& operator=(const StageView&) = delete;

    GtkWidget* widget() const { return widget_; }
    /// The canvas drew these tiles again: they are handed to GTK anew at the next snapshot,
    /// which is queued. Nothing is queued for no tiles.
    void invalidate(const std::vector<int>& tiles);
    /// Called with the widget's size in its units and its scale factor when it is given a size
    /// or a new scale factor, before the snapshot that follows.
    void setResizeHandler(std::function<void(int width, int height, int scaleFactor)> handler);
    /// Called at the end of each snapshot GTK takes of the view.
    void setSnapshotHandler(std::function<void()> handler);

    // Called by the widget.
    void sized(int width, int height);
    void snapshot(GtkSnapshot* snapshot);

private:
    void dropTiles();

    StageCanvas& canvas_;
    GtkWidget* widget_ = nullptr;
    std::vector<GskRenderNode*> tiles_;  ///< per tile, nullptr until made
    int columns_ = 0;
    int rows_ = 0;
    cairo_surface_t* tiledSurface_ = nullptr;  ///< the image the tiles were cut from
    int scaleFactor_ = 1;
    std::function<void(int, int, int)> resized_;
    std::function<void()> snapshotTaken_;
};

}  // namespace glintory::platform
