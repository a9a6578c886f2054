// The stage view: a GTK widget whose snapshot is the canvas's tiles as texture nodes.
#include "platform/desktop/stage_view.h"

#include <cstring>

namespace glintory::platform {

namespace {

// Puts the stage canvas on screen through a small GTK widget type that forwards sizing and drawing
// to its StageView. The canvas draws into one image; a snapshot copies each tile lacking a node
// out of it, caches the node and appends it. Invalidating a tile only clears its cache slot and
// queues a draw, so the copying waits for the next snapshot. A different image or grid throws the
// whole cache away.
struct GlintoryStageView {
    GtkWidget parent;
    StageView* owner;
};

struct GlintoryStageViewClass {
    GtkWidgetClass parent;
};

G_DEFINE_TYPE(GlintoryStageView, glintory_stage_view, GTK_TYPE_WIDGET)

StageView* ownerOf(GtkWidget* widget) {
    return G_TYPE_CHECK_INSTANCE_CAST(widget, glintory_stage_view_get_type(), GlintoryStageView)
        ->owner;
}

// The owner stays null until the StageView constructor sets it, so the callbacks below test it
// before use.
void glintory_stage_view_init(GlintoryStageView* self) {
    self->owner = nullptr;
}

void glintory_stage_view_class_init(GlintoryStageViewClass* klass) {
    GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
    widget->size_allocate = [](GtkWidget* w, int width, int height, int) {
        if (StageView* owner = ownerOf(w)) owner->sized(width, height);
    };
    widget->snapshot = [](GtkWidget* w, GtkSnapshot* snapshot) {
        if (StageView* owner = ownerOf(w)) owner->snapshot(snapshot);
    };
}

/// A copy of the tile's pixels as a node placed at the tile, in widget units. It is a Cairo node
/// painting an image of its own: GTK 4.8's Cairo renderer draws a texture node by converting
/// every pixel through floats at each draw, where an image is blitted as it is.
GskRenderNode* tileNode(const StageCanvas& canvas, int tile, int scaleFactor) {
    int x = 0, y = 0, w = 0, h = 0;
    canvas.tileArea(tile, &x, &y, &w, &h);
    // A null node is not an error to the caller: the slot stays empty and is tried again at the
    // next snapshot.
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* surface = canvas.surface();
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int imageStride = cairo_image_surface_get_stride(image);
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    // Rows are copied one by one because the two images have different strides; x and y count
    // device pixels, at 4 bytes each.
    for (int row = 0; row < h; ++row)
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * imageStride,
                    data + static_cast<std::ptrdiff_t>(y + row) * stride + x * 4, rowBytes);
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(image);
    const auto s = static_cast<double>(scaleFactor);
    // With the device scale set, the image measures itself in widget units: at scale factor 2, a
    // 256-pixel tile at x 512 covers 128 units from x 256, and its pixels map one to one to the
    // screen's.
    cairo_surface_set_device_scale(image, s, s);
    graphene_rect_t bounds =
        GRAPHENE_RECT_INIT(static_cast<float>(x / s), static_cast<float>(y / s),
                           static_cast<float>(w / s), static_cast<float>(h / s));
    GskRenderNode* node = gsk_cairo_node_new(&bounds);
    cairo_t* cr = gsk_cairo_node_get_draw_context(node);
    cairo_set_source_surface(cr, image, x / s, y / s);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The node's recorded drawing holds its own reference to the image, so this one can go.
    cairo_surface_destroy(image);
    return node;
}

}  // namespace

StageView::StageView(StageCanvas& canvas) : canvas_(canvas) {
    widget_ = GTK_WIDGET(g_object_new(glintory_stage_view_get_type(), nullptr));
    // A new widget's reference is floating; sinking it makes it this object's own, so the widget
    // lives until the destructor's unref even if a container lets go of it.
    g_object_ref_sink(widget_);
    G_TYPE_CHECK_INSTANCE_CAST(widget_, glintory_stage_view_get_type(), GlintoryStageView)->owner =
        this;
    gtk_widget_set_hexpand(widget_, TRUE);
    gtk_widget_set_vexpand(widget_, TRUE);
    // A scale change can come without a new size, so it is reported through the same path as an
    // allocation.
    g_signal_connect(
        widget_, "notify::scale-factor", G_CALLBACK(+[](GtkWidget* w, GParamSpec*, gpointer self) {
            static_cast<StageView*>(self)->sized(gtk_widget_get_width(w), gtk_widget_get_height(w));
        }),
        this);
}

StageView::~StageView() {
    g_signal_handlers_disconnect_by_data(widget_, this);
    // A container may still hold the widget after this; with no owner its callbacks do nothing
    // instead of reaching a destroyed view.
    G_TYPE_CHECK_INSTANCE_CAST(widget_, glintory_stage_view_get_type(), GlintoryStageView)->owner =
        nullptr;
    dropTiles();
    g_object_unref(widget_);
}

void StageView::setResizeHandler(std::function<void(int, int, int)> handler) {
    resized_ = std::move(handler);
}

void StageView::setSnapshotHandler(std::function<void()> handler) {
    snapshotTaken_ = std::move(handler);
}

void StageView::sized(int width, int height) {
    scaleFactor_ = std::max(1, gtk_widget_get_scale_factor(widget_));
    if (resized_) resized_(width, height, scaleFactor_);
}

void StageView::invalidate(const std::vector<int>& tiles) {
    if (tiles.empty()) return;
    for (int tile : tiles) {
        // Before the first snapshot tiles_ is empty, so every index is skipped here; that snapshot
        // cuts all the tiles anyway.
        if (tile < 0 || static_cast<std::size_t>(tile) >= tiles_.size()) continue;
        if (tiles_[static_cast<std::size_t>(tile)])
            gsk_render_node_unref(tiles_[static_cast<std::size_t>(tile)]);
        tiles_[static_cast<std::size_t>(tile)] = nullptr;
    }
    gtk_widget_queue_draw(widget_);
}

void StageView::dropTiles() {
    for (GskRenderNode* node : tiles_)
        if (node) gsk_render_node_unref(node);
    tiles_.clear();
}

void StageView::snapshot(GtkSnapshot* snapshot) {
    cairo_surface_t* surface = canvas_.surface();
    if (surface) {
        // A new image (the canvas was resized) or a new grid: every tile is cut anew.
        if (surface != tiledSurface_ || columns_ != canvas_.columns() || rows_ != canvas_.rows()) {
            dropTiles();
            tiledSurface_ = surface;
            columns_ = canvas_.columns();
            rows_ = canvas_.rows();
            tiles_.assign(static_cast<std::size_t>(columns_ * rows_), nullptr);
        }
        // Pending drawing must reach the image's memory first, since tileNode reads the bytes
        // directly.
        cairo_surface_flush(surface);
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            if (!tiles_[i]) tiles_[i] = tileNode(canvas_, static_cast<int>(i), scaleFactor_);
            // The snapshot takes its own reference to the node; the one in tiles_ stays for later
            // snapshots.
            if (tiles_[i]) gtk_snapshot_append_node(snapshot, tiles_[i]);
        }
    }
    // Runs even when the canvas has no image and nothing was appended.
    if (snapshotTaken_) snapshotTaken_();
}

}  // namespace glintory::platform
