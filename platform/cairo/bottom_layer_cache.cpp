// Kept bottom layers: found by comparing the first commands with the last drawing's, kept when
// drawn over black and over white they make the very same pixels.
#include "platform/cairo/bottom_layer_cache.h"

#include <cmath>
#include <cstring>

#include "platform/cairo/surface_cache.h"

namespace glintory::platform {

namespace {

constexpr int kWaitAfterRefusal = 24;  // drawings

/// The clip of `cr` in device pixels, when `cr` draws straight on an image (no group, no
/// device offset or scale) and the clip is one rectangle of whole pixels.
bool clipArea(cairo_t* cr, PixelArea* area) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_get_group_target(cr) != target ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double dx = 0, dy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (dx != 0 || dy != 0 || sx != 1 || sy != 1) return false;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Clipped once more to the image, so that an unclipped context has a rectangle too.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(target),
                    cairo_image_surface_get_height(target));
    cairo_clip(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    if (ok) {
        const cairo_rectangle_t& r = list->rectangles[0];
        ok = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
             r.height == std::floor(r.height) && r.width >= 1 && r.height >= 1;
        *area = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                 static_cast<int>(r.height)};
    }
    cairo_rectangle_list_destroy(list);
    return ok;
}

/// How many first commands the two lists share.
std::size_t sharedCount(const rt::RenderList& a, const rt::RenderList& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && rt::sameLook(a[n], b[n]))
        ++n;
    return n;
}

/// The longest run of the first `count` commands that does not end inside a mask bracket.
std::size_t wholeBrackets(const rt::RenderList& commands, std::size_t count) {
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (commands[i].kind == rt::RenderKind::BeginMask) ++depth;
        if (commands[i].kind == rt::RenderKind::EndMasked && depth > 0) --depth;
        if (depth == 0) cut = i + 1;
    }
    return cut;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int stride = cairo_image_surface_get_stride(a);
    const auto bytes = static_cast<std::size_t>(stride) *
                       static_cast<std::size_t>(cairo_image_surface_get_height(a));
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes) ==
           0;
}

}  // namespace

BottomLayerCache::~BottomLayerCache() {
    drop();
}

std::size_t BottomLayerCache::bytes() const {
    return surface_ ? static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) *
                          static_cast<std::size_t>(cairo_image_surface_get_height(surface_))
                    : 0;
}

void BottomLayerCache::drop() {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    kept_.clear();
}

bool BottomLayerCache::matchesKept(const cairo_matrix_t& stage, const PixelArea& area,
                                   const rt::RenderList& commands) const {
    return !kept_.empty() && sameMatrix(stage, stage_) && area == area_ &&
           sharedCount(kept_, commands) == kept_.size();
}

std::size_t BottomLayerCache::paint(cairo_t* cr, const cairo_matrix_t& stage,
                                    const rt::RenderList& commands, const DrawList& draw) {
    PixelArea area;
    const bool usable =
        clipArea(cr, &area) && static_cast<std::size_t>(area.width) * area.height * 4 <= largest_;
    std::size_t painted = 0;
    if (usable && matchesKept(stage, area, commands)) {
        painted = surface_ ? kept_.size() : 0;
    } else if (!kept_.empty()) {
        drop();
    }
    // Bottom commands shared with the last drawing are kept, unless they were found to let
    // what was below show through (more commands on top may hide it); after such a find the
    // next tries wait a while.
    const std::size_t shared = wholeBrackets(commands, sharedCount(last_, commands));
    if (refusals_ > 0) --refusals_;
    if (usable && shared > kept_.size() && refusals_ == 0) {
        if (keep(stage, area, commands, shared, draw)) {
            painted = shared;
        } else {
            refusals_ = kWaitAfterRefusal;
        }
    }
    last_ = commands;
    if (painted == 0) return 0;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, area.x, area.y);
    cairo_paint(cr);
    cairo_restore(cr);
    return painted;
}

bool BottomLayerCache::keep(const cairo_matrix_t& stage, const PixelArea& area,
                            const rt::RenderList& commands, std::size_t count,
                            const DrawList& draw) {
    drop();
    kept_.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
    stage_ = stage;
    area_ = area;
    cairo_surface_t* overBlack = drawnOnImage(stage, area, kept_, draw, 0);
    cairo_surface_t* overWhite = overBlack ? drawnOnImage(stage, area, kept_, draw, 1) : nullptr;
    // Every pixel the same over both: it is the same over anything (compositing is monotonic).
    if (overWhite && samePixels(overBlack, overWhite)) {
        surface_ = overBlack;
        overBlack = nullptr;
    }
    if (overBlack) cairo_surface_destroy(overBlack);
    if (overWhite) cairo_surface_destroy(overWhite);
    return surface_ != nullptr;
}

}  // namespace glintory::platform
