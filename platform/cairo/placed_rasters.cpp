// Resampled rasters: the key of a placement, the resampling onto a raster of its own, and the
// copy of that raster at a whole-pixel position.
#include "platform/cairo/placed_rasters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace glintory::platform {

namespace {

// Draws images under resampling transforms from kept copies of the result. paint() passes
// one-to-one mappings straight to paintRaster() and gives other placements a key. A key met for
// the first time is only noted; the second time resample() renders it into the cache, and later
// calls copy those pixels at a whole-pixel offset.
constexpr double kLargestSide = 4096;  // device pixels; larger ones are resampled every time
constexpr std::size_t kRemembered = 4096;

}  // namespace

std::uint64_t surfaceSerial(cairo_surface_t* surface) {
    static const cairo_user_data_key_t key{};
    static std::atomic<std::uint64_t> next{0};
    if (void* held = cairo_surface_get_user_data(surface, &key))
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(held));
    // Counting starts at 1, so a stored serial is never the null pointer that means "none yet".
    const std::uint64_t serial = ++next;
    cairo_surface_set_user_data(
        surface, &key, reinterpret_cast<void*>(static_cast<std::uintptr_t>(serial)), nullptr);
    return serial;
}

void PlacedRasters::paint(cairo_t* cr, cairo_surface_t* source, double alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (mapsOneToOne(m)) return paintRaster(cr, source, alpha);
    // floor keeps the fraction in [0, 1) for negative positions too: -2.25 splits into -3 and
    // 0.75.
    const double wholeX = std::floor(m.x0), wholeY = std::floor(m.y0);
    const Key key{surfaceSerial(source), {m.xx, m.yx, m.xy, m.yy, m.x0 - wholeX, m.y0 - wholeY}};
    const CachedSurface* hit = cache_.find(key);
    if (!hit) {
        // Forgetting everything bounds the map; a placement still in use just needs one more
        // direct drawing before it is cached.
        if (seen_.size() >= kRemembered) seen_.clear();
        if (!seen_.emplace(key, true).second) hit = resample(key, source);
    }
    // Also reached when resample() declines, for instance on a raster that is too large.
    if (!hit) return paintRaster(cr, source, alpha);
    // The identity transform is left on `cr`, so a caller that needs its own must save and restore
    // it.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, hit->surface, wholeX + hit->x, wholeY + hit->y);
    if (alpha >= 1) {
        cairo_paint(cr);
    } else {
        cairo_paint_with_alpha(cr, alpha);
    }
}

const CachedSurface* PlacedRasters::resample(const Key& key, cairo_surface_t* source) {
    const auto& p = key.placement;
    const double w = cairo_image_surface_get_width(source);
    const double h = cairo_image_surface_get_height(source);
    const double sx = std::hypot(p[0], p[1]), sy = std::hypot(p[2], p[3]);
    // Rejects collapsed axes and NaN before the divisions below.
    if (!(sx > 0 && sy > 0)) return nullptr;
    const double xs[] = {0, p[0] * w, p[2] * h, p[0] * w + p[2] * h};
    const double ys[] = {0, p[1] * w, p[3] * h, p[1] * w + p[3] * h};
    // Smoothing reaches a pixel past the corners, a downscaling filter a source pixel.
    const double margin = 2 + std::ceil(std::max(1 / sx, 1 / sy));
    const double left = std::floor(p[4] + *std::min_element(xs, xs + 4)) - margin;
    const double top = std::floor(p[5] + *std::min_element(ys, ys + 4)) - margin;
    const double width = std::ceil(p[4] + *std::max_element(xs, xs + 4)) + margin - left;
    const double height = std::ceil(p[5] + *std::max_element(ys, ys + 4)) + margin - top;
    if (!(width <= kLargestSide && height <= kLargestSide)) return nullptr;

    cairo_surface_t* surface = newImage(static_cast<int>(width), static_cast<int>(height));
    if (!surface) return nullptr;
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    // Shifts the drawing so that the area's top left corner falls on pixel (0, 0). The same left
    // and top are stored with the surface, and paint() adds them back to the whole part of the
    // position.
    cairo_matrix_init(&m, p[0], p[1], p[2], p[3], p[4] - left, p[5] - top);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return cache_.insert(key, {surface, left, top});
}

}  // namespace glintory::platform
