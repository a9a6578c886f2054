// The stage canvas: damage to tiles, tiles to clip rectangles, and the clipped redraw.
#include "platform/cairo/stage_canvas.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

/// Pictures move to whole pixels and are smoothed, text and outlines are antialiased: a
/// command's pixels may reach this far past its bounds.
constexpr double kMarginPixels = 2;

}  // namespace

StageCanvas::StageCanvas(CairoRenderer& renderer)
    : renderer_(renderer), damage_([this](const rt::RenderCommand& cmd) {
          return renderer_.stageBounds(cmd, layout_.scale);
      }) {
}

StageCanvas::~StageCanvas() {
    if (surface_) cairo_surface_destroy(surface_);
}

void StageCanvas::setLayout(const CanvasLayout& layout) {
    if (layout == layout_ && surface_) return;
    const bool resized = layout.width != layout_.width || layout.height != layout_.height;
    layout_ = layout;
    whole_ = true;
    // Bounds depend on the scale (hairlines, smoothing): the next frame is compared afresh.
    damage_.reset();
    if (!resized && surface_) return;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    columns_ = rows_ = 0;
    if (layout_.width <= 0 || layout_.height <= 0) return;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout_.width, layout_.height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    columns_ = (layout_.width + kTile - 1) / kTile;
    rows_ = (layout_.height + kTile - 1) / kTile;
}

const std::vector<int>& StageCanvas::update(rt::RenderList commands) {
    drawn_.clear();
    rt::Damage damage = damage_.update(std::move(commands));
    if (!surface_) return drawn_;
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), false);
    if (whole_ || damage.everything) {
        markAll();
    } else {
        for (const rt::Rect& area : damage.areas)
            mark(area);
    }
    drawMarked();
    return drawn_;
}

const std::vector<int>& StageCanvas::refresh() {
    drawn_.clear();
    if (!surface_ || !whole_) return drawn_;
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), false);
    markAll();
    drawMarked();
    return drawn_;
}

void StageCanvas::tileArea(int tile, int* x, int* y, int* width, int* height) const {
    *x = tile % std::max(1, columns_) * kTile;
    *y = tile / std::max(1, columns_) * kTile;
    *width = std::min(kTile, layout_.width - *x);
    *height = std::min(kTile, layout_.height - *y);
}

void StageCanvas::markAll() {
    std::fill(marked_.begin(), marked_.end(), true);
}

void StageCanvas::mark(const rt::Rect& stageArea) {
    const double s = layout_.scale;
    double left = std::floor(stageArea.x * s + layout_.offsetX - kMarginPixels);
    double top = std::floor(stageArea.y * s + layout_.offsetY - kMarginPixels);
    double right = std::ceil(stageArea.right() * s + layout_.offsetX + kMarginPixels);
    double bottom = std::ceil(stageArea.bottom() * s + layout_.offsetY + kMarginPixels);
    if (!(right > 0 && bottom > 0 && left < layout_.width && top < layout_.height))
        return;  // also when the area is not a number
    const int c0 = static_cast<int>(std::max(0.0, left)) / kTile;
    const int r0 = static_cast<int>(std::max(0.0, top)) / kTile;
    const int c1 = static_cast<int>(std::min<double>(layout_.width, right) - 1) / kTile;
    const int r1 = static_cast<int>(std::min<double>(layout_.height, bottom) - 1) / kTile;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            marked_[static_cast<std::size_t>(r * columns_ + c)] = true;
}

void StageCanvas::drawMarked() {
    cairo_t* cr = cairo_create(surface_);
    // One clip rectangle per run of marked tiles in a row.
    bool any = false;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_;) {
            if (!marked_[static_cast<std::size_t>(r * columns_ + c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && marked_[static_cast<std::size_t>(r * columns_ + end)]) {
                drawn_.push_back(r * columns_ + end);
                ++end;
            }
            cairo_rectangle(cr, c * kTile, r * kTile, (end - c) * kTile, kTile);
            any = true;
            c = end;
        }
    }
    if (any) {
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Not clipped to the stage: on a screen longer or wider than the stage, scenes move
        // their header and footer controls out into the margins, where they must still show.
        cairo_translate(cr, layout_.offsetX, layout_.offsetY);
        cairo_scale(cr, layout_.scale, layout_.scale);
        renderer_.draw(cr, damage_.current(), layout_.scale, damage_.currentBounds());
        ++draws_;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    whole_ = false;
}

}  // namespace glintory::platform
