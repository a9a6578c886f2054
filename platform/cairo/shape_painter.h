// Fills and outlines of shapes, drawn directly or through cached rasters.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>

#include "platform/cairo/raster_scale.h"
#include "platform/cairo/surface_cache.h"
#include "runtime/color_transform.h"
#include "runtime/shape.h"

namespace glintory::platform {

/// Adds the item's outline to the current path of `cr`.
void shapeItemPath(cairo_t* cr, const rt::ShapeItem& item);

/// The area the shape's fills and outlines cover (mitre joins and a pixel of smoothing
/// included), in shape units, drawn at `scale` device pixels per unit.
rt::Rect shapeCoverage(const rt::ShapeGeometry& shape, double scale);

/// Fills and strokes the items on `cr` in their colours through `colour`, at `alpha`.
void paintShapeDirectly(cairo_t* cr, const rt::ShapeGeometry& shape,
                        const rt::ColorTransform& colour, double alpha);

/// Draws shapes. Curves and outlines are slow to rasterise every frame, so on axis-aligned
/// matrices those shapes are rasterised once per (content, colour, scale) and the raster is
/// painted. Plain rectangles are filled directly, which is as fast; rotated shapes too, as a
/// rotated raster would blur.
class ShapePainter {
public:
    /// `cr`'s transform maps the shape's coordinates to device pixels; `deviceScale` ×
    /// `objectScale` is the scale of that transform.
    void draw(cairo_t* cr, const rt::ShapeGeometry& shape, double deviceScale, double objectScale,
              bool axisAligned, const rt::ColorTransform& colour, double alpha);
    std::size_t cachedCount() const { return rasters_.size(); }
    std::size_t cachedBytes() const { return rasters_.bytes(); }

private:
    static std::string keyAt(const std::string& content, double scale);
    const CachedSurface* raster(const rt::ShapeGeometry& shape, const std::string& content,
                                double scale, const rt::ColorTransform& colour);

    SurfaceCache<std::string> rasters_{32 * 1024 * 1024};
    RepeatedScales repeated_;
};

}  // namespace glintory::platform
