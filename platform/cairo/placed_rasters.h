// Rasters kept as they come out of a resampling transform (a rotation, a scale, a move by a
// fraction of a pixel), so that a frame drawing one the same way again copies it instead.
#pragma once

#include <cairo.h>

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/cairo/surface_cache.h"

namespace glintory::platform {

class PlacedRasters {
public:
    explicit PlacedRasters(std::size_t budgetBytes) : cache_(budgetBytes) {}

    /// Paints `source` as paintRaster() does. When `cr`'s transform resamples it (it is not a
    /// 1:1 mapping onto device pixels) and the same source was drawn through the same linear
    /// transform at the same fraction of a pixel before, the resampled pixels are kept and
    /// copied at a whole-pixel position: the same pixels as resampling again.
    void paint(cairo_t* cr, cairo_surface_t* source, double alpha);

    std::size_t size() const { return cache_.size(); }
    std::size_t bytes() const { return cache_.bytes(); }
    void setBudget(std::size_t budgetBytes) { cache_.setBudget(budgetBytes); }

private:
    struct Key {
        std::uint64_t source = 0;
        std::array<double, 6> placement{};  ///< the linear part, then the translation's fraction
        auto operator<=>(const Key&) const = default;
    };

    const CachedSurface* resample(const Key& key, cairo_surface_t* source);

    SurfaceCache<Key> cache_;
    std::map<Key, bool> seen_;  ///< drawn once: a second time makes it a cached raster
};

/// A number that names the surface for as long as it lives (never given to another one).
std::uint64_t surfaceSerial(cairo_surface_t* surface);

}  // namespace glintory::platform
