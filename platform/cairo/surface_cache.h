// Cached rasters: a least-recently-used set of image surfaces under a byte budget, and how
// they are painted.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <list>
#include <map>

namespace glintory::platform {

/// A cached raster and where its top-left corner lies in the drawn object's units.
struct CachedSurface {
    cairo_surface_t* surface = nullptr;
    double x = 0;
    double y = 0;
};

/// A new transparent ARGB image of `width` × `height` pixels, or null when cairo cannot make it
/// (too large, out of memory).
inline cairo_surface_t* newImage(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

/// True when `m` maps a raster 1:1 onto device pixels (no scale, no rotation).
inline bool mapsOneToOne(const cairo_matrix_t& m) {
    constexpr double e = 1e-9;
    return std::abs(m.xx - 1) < e && std::abs(m.yy - 1) < e && std::abs(m.xy) < e &&
           std::abs(m.yx) < e;
}

/// True when the two transforms are the very same.
inline bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 &&
           a.y0 == b.y0;
}

/// Paints `surface` with `cr`'s current transform at `alpha`. When that transform maps the
/// raster 1:1 onto device pixels it is moved to the nearest whole pixel, which keeps the raster
/// crisp and takes the copying path instead of resampling.
inline void paintRaster(cairo_t* cr, cairo_surface_t* surface, double alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (mapsOneToOne(m)) {
        // Halves round up, so that a move by whole pixels moves the raster by as many.
        cairo_matrix_init_translate(&m, std::floor(m.x0 + 0.5), std::floor(m.y0 + 0.5));
        cairo_set_matrix(cr, &m);
    }
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    if (alpha >= 1) {
        cairo_paint(cr);
    } else {
        cairo_paint_with_alpha(cr, alpha);
    }
}

template <class Key>
class SurfaceCache {
public:
    explicit SurfaceCache(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~SurfaceCache() { clear(); }
    SurfaceCache(const SurfaceCache&) = delete;
    SurfaceCache& operator=(const SurfaceCache&) = delete;

    /// The entry for `key`, which becomes the most recently used; nullptr when absent. Valid
    /// until the next insert.
    const CachedSurface* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    /// Takes over `surface` and drops the least recently used entries beyond the budget. The
    /// entry just added always stays, even when it alone exceeds the budget.
    const CachedSurface* insert(const Key& key, CachedSurface value) {
        if (auto it = index_.find(key); it != index_.end()) drop(it->second);
        std::size_t size = static_cast<std::size_t>(cairo_image_surface_get_stride(value.surface)) *
                           static_cast<std::size_t>(cairo_image_surface_get_height(value.surface));
        order_.push_front({key, value, size});
        index_[key] = order_.begin();
        bytes_ += size;
        trim();
        return &order_.front().value;
    }

    void setBudget(std::size_t budgetBytes) {
        budget_ = budgetBytes;
        trim();
    }
    std::size_t size() const { return order_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear() {
        while (!order_.empty())
            drop(std::prev(order_.end()));
    }

private:
    struct Entry {
        Key key;
        CachedSurface value;
        std::size_t bytes;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void drop(Iterator it) {
        bytes_ -= it->bytes;
        cairo_surface_destroy(it->value.surface);
        index_.erase(it->key);
        order_.erase(it);
    }
    void trim() {
        while (bytes_ > budget_ && order_.size() > 1)
            drop(std::prev(order_.end()));
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::map<Key, Iterator> index_;
};

}  // namespace glintory::platform
