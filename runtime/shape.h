// Filled vector shapes drawn by code or placed by symbols: rectangles, rounded rectangles,
// ellipses and polygons, each with a fill and an optional outline.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display_object.h"

namespace glintory::rt {

struct ShapeItem {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon } kind = Kind::Rect;
    Rect box;                         ///< Rect, RoundRect, Ellipse
    double radius = 0;                ///< RoundRect corner radius
    std::vector<Point> points;        ///< Polygon, closed
    std::uint32_t fill = 0xFF000000;  ///< 0xAARRGGBB; alpha 0 means no fill
    std::uint32_t stroke = 0;         ///< 0xAARRGGBB; alpha 0 means no outline
    double strokeWidth = 0;
    bool contains(Point p) const;
    Rect bounds() const;
};

struct ShapeGeometry {
    std::vector<ShapeItem> items;
};

class Shape : public DisplayObject {
public:
    Shape() : geometry_(std::make_shared<ShapeGeometry>()) {}
    explicit Shape(ShapeGeometry g) : geometry_(std::make_shared<ShapeGeometry>(std::move(g))) {}

    const ShapeGeometry& geometry() const { return *geometry_; }
    void clear();
    void addRect(Rect r, std::uint32_t argb);
    void addRoundRect(Rect r, double radius, std::uint32_t argb);
    void addEllipse(Rect r, std::uint32_t argb);
    void addItem(ShapeItem item);

    Rect contentBounds() const override;
    /// A shape is hit on its filled or outlined area, even where its fill is fully transparent.
    bool hitTestLocal(Point local, bool shapeFlag) const override;

protected:
    void renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                       double alpha) const override;

private:
    std::shared_ptr<ShapeGeometry> geometry_;
};

}  // namespace glintory::rt
