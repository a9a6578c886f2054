// Shape painting: paths of the item kinds, direct fills, and the shape raster cache.
#include "platform/cairo/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

// Turns shape items into cairo paths and paints them either straight onto the target or through a
// cached raster. ShapePainter::draw picks the route: rotated shapes and plain rectangles are
// painted directly, while the rest are looked up by a byte key of content and scale. On a miss,
// raster sizes an image with shapeCoverage, fills it with paintShapeDirectly and stores it. Where
// no raster can be made, draw falls back to direct painting. Alpha stays out of the key because
// rasters are drawn at full strength and faded when they are copied.
constexpr double kLargestSide = 4096;  // device pixels; larger shapes are painted directly

void setColour(cairo_t* cr, std::uint32_t argb, double alpha) {
    cairo_set_source_rgba(cr, (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, std::min(1.0, (argb >> 24) / 255.0 * alpha));
}

template <class T>
void append(std::string& s, const T& v) {
    // Copies the raw bytes of the object, so T must hold its whole value in itself; a string or
    // vector would add its pointers instead of its content.
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

/// Everything that decides the pixels, but the scale.
std::string contentKey(const rt::ShapeGeometry& shape, const rt::ColorTransform& colour) {
    std::string key;
    // The raster holds colours that are already transformed, so one shape under two transforms
    // needs two entries.
    append(key, colour);
    for (const rt::ShapeItem& item : shape.items) {
        append(key, item.kind);
        append(key, item.box);
        append(key, item.radius);
        append(key, item.fill);
        append(key, item.stroke);
        append(key, item.strokeWidth);
        // The count goes before the points so that keys stay unambiguous: without it, the bytes of
        // a point could be read as the start of the next item.
        append(key, item.points.size());
        for (const rt::Point& p : item.points)
            append(key, p);
    }
    return key;
}

// One visible outline or one item of another kind is enough to send the whole shape to the raster
// cache.
bool plainRectangles(const rt::ShapeGeometry& shape) {
    return std::all_of(shape.items.begin(), shape.items.end(), [](const rt::ShapeItem& item) {
        return item.kind == rt::ShapeItem::Kind::Rect && (item.stroke >> 24) == 0;
    });
}

}  // namespace

rt::Rect shapeCoverage(const rt::ShapeGeometry& shape, double scale) {
    rt::Rect all;
    for (const rt::ShapeItem& item : shape.items) {
        rt::Rect r = item.box;
        if (item.kind == rt::ShapeItem::Kind::Polygon) {
            // Without points there is no first point to start the bounds from, and nothing would
            // be drawn.
            if (item.points.empty()) continue;
            double l = item.points[0].x, t = item.points[0].y, rr = l, b = t;
            for (const rt::Point& p : item.points) {
                l = std::min(l, p.x), t = std::min(t, p.y);
                rr = std::max(rr, p.x), b = std::max(b, p.y);
            }
            r = {l, t, rr - l, b - t};
        }
        // Outlines straddle the edge (and mitre joins reach further); one pixel more for the
        // antialiasing.
        double out =
            ((item.stroke >> 24) ? std::max(item.strokeWidth, 1 / scale) * 5 : 0) + 1 / scale;
        // At scale 2 an outline of width 2 grows the box by 2 × 5 + 0.5 = 10.5 units on each side,
        // an item without outline by 0.5. The factor 5 suits cairo's default mitre limit of 10,
        // half of which lies outside the corner.
        all = all.united({r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out});
    }
    return all;
}

void shapeItemPath(cairo_t* cr, const rt::ShapeItem& item) {
    const rt::Rect& b = item.box;
    switch (item.kind) {
        case rt::ShapeItem::Kind::Rect:
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            break;
        case rt::ShapeItem::Kind::RoundRect: {
            // Limits the radius to half the shorter side, so that opposite arcs do not overlap: a
            // 10 × 6 box with radius 5 gets 3.
            double r = std::clamp(item.radius, 0.0, std::min(b.width, b.height) / 2);
            // Starts without a current point; otherwise cairo_arc would draw a line from the
            // previous item's end to the first arc.
            cairo_new_sub_path(cr);
            // Each further arc is joined to the one before by a straight line that cairo adds,
            // which gives the sides.
            cairo_arc(cr, b.right() - r, b.y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, M_PI / 2);
            cairo_arc(cr, b.x + r, b.bottom() - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case rt::ShapeItem::Kind::Ellipse:
            // A flat box would lead to a zero scale, which puts the cairo context into an error
            // state.
            if (b.empty()) break;
            cairo_save(cr);
            cairo_translate(cr, b.x + b.width / 2, b.y + b.height / 2);
            cairo_scale(cr, b.width / 2, b.height / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            // Restoring brings back the transform but keeps the path, so a later stroke has an
            // even width instead of one stretched with the ellipse.
            cairo_restore(cr);
            break;
        case rt::ShapeItem::Kind::Polygon:
            if (item.points.size() < 2) break;
            cairo_move_to(cr, item.points[0].x, item.points[0].y);
            for (std::size_t i = 1; i < item.points.size(); ++i)
                cairo_line_to(cr, item.points[i].x, item.points[i].y);
            cairo_close_path(cr);
            break;
    }
}

void paintShapeDirectly(cairo_t* cr, const rt::ShapeGeometry& shape,
                        const rt::ColorTransform& colour, double alpha) {
    for (const rt::ShapeItem& item : shape.items) {
        const bool filled = (item.fill >> 24) != 0;
        const bool outlined = (item.stroke >> 24) != 0;
        // Must come before the path is added: cairo keeps a path until a fill or stroke consumes
        // it, so an unused one would be painted along with the next item.
        if (!filled && !outlined) continue;
        shapeItemPath(cr, item);
        if (filled) {
            setColour(cr, colour.apply(item.fill), alpha);
            // Keeps the path for the stroke below, which then lies over the fill.
            if (outlined) {
                cairo_fill_preserve(cr);
            } else {
                cairo_fill(cr);
            }
        }
        if (outlined) {
            setColour(cr, colour.apply(item.stroke), alpha);
            if (item.strokeWidth > 0) {
                cairo_set_line_width(cr, item.strokeWidth);
            } else {  // a hairline: one device pixel whatever the scale
                double dx = 1, dy = 0;
                // At a uniform 2 device pixels per unit this turns the vector (1, 0) into length
                // 0.5; taking the length keeps it right under rotation too.
                cairo_device_to_user_distance(cr, &dx, &dy);
                cairo_set_line_width(cr, std::hypot(dx, dy));
            }
            cairo_stroke(cr);
        }
    }
}

void ShapePainter::draw(cairo_t* cr, const rt::ShapeGeometry& shape, double deviceScale,
                        double objectScale, bool axisAligned, const rt::ColorTransform& colour,
                        double alpha) {
    if (shape.items.empty()) return;
    // A rotated raster would be resampled, so rotated shapes are painted as paths.
    if (!axisAligned || plainRectangles(shape)) return paintShapeDirectly(cr, shape, colour, alpha);

    const std::string content = contentKey(shape, colour);
    double scale = deviceScale * objectScale;
    // The exact scale is tried first, so a sharp raster made earlier wins over a stepped one.
    const CachedSurface* hit = rasters_.find(keyAt(content, scale));
    if (!hit) {
        // A scale not seen before for this content is replaced by a stepped one, which lets
        // neighbouring scales share a raster. The variable itself changes, because the division
        // below must use the scale the raster was made at.
        if (!repeated_.seenBefore(content, scale)) scale = deviceScale * steppedScale(objectScale);
        hit = raster(shape, content, scale, colour);
    }
    if (!hit) return paintShapeDirectly(cr, shape, colour, alpha);

    // From here on the transform of `cr` is changed and not put back; a caller that needs the old
    // one has to save and restore it.
    cairo_translate(cr, hit->x, hit->y);
    cairo_scale(cr, 1 / scale, 1 / scale);
    paintRaster(cr, hit->surface, alpha);
}

std::string ShapePainter::keyAt(const std::string& content, double scale) {
    std::string key = content;
    append(key, scale);
    return key;
}

const CachedSurface* ShapePainter::raster(const rt::ShapeGeometry& shape,
                                          const std::string& content, double scale,
                                          const rt::ColorTransform& colour) {
    std::string key = keyAt(content, scale);
    // Looked up again because draw has only tried the exact scale, and the stepped one may be
    // cached already.
    if (const CachedSurface* hit = rasters_.find(key)) return hit;

    const rt::Rect area = shapeCoverage(shape, scale);
    if (area.empty()) return nullptr;
    // The raster's corner sits on a device pixel, so that a shape at a whole-pixel position
    // is painted without resampling.
    const double left = std::floor(area.x * scale), top = std::floor(area.y * scale);
    // Measured from the floored corner, so both partly covered edges fit: an area from -1.5 to 3.2
    // pixels starts at -2 and is 4 - (-2) = 6 wide.
    const double width = std::ceil(area.right() * scale) - left;
    const double height = std::ceil(area.bottom() * scale) - top;
    if (width > kLargestSide || height > kLargestSide) return nullptr;

    cairo_surface_t* surface = newImage(static_cast<int>(width), static_cast<int>(height));
    if (!surface) return nullptr;
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -left, -top);
    cairo_scale(cr, scale, scale);
    paintShapeDirectly(cr, shape, colour, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The cache takes over the surface, and the returned pointer holds until the next insert.
    // Dividing by the scale turns the corner back into shape units.
    return rasters_.insert(key, {surface, left / scale, top / scale});
}

}  // namespace glintory::platform
