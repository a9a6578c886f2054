// Vector shapes: geometry, bounds, hit tests and draw commands.
#include "runtime/shape.h"

#include <algorithm>
#include <cmath>

namespace glintory::rt {

namespace {
// Keeps a shape's items in a shared geometry that is replaced, not edited, on each change, and
// answers bounds, hits and drawing from it. Hits and bounds ask the items one by one, while a draw
// command takes the whole geometry by pointer.
bool insidePolygon(const std::vector<Point>& pts, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        // Counts the edges crossed to the right of p; an odd count is inside. Comparing with > on
        // both ends skips horizontal edges, so the division never meets zero, and counts a shared
        // corner consistently. In a square from 0 to 10, the point (5, 5) crosses only the edge at
        // x = 10.
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}
}  // namespace

Rect ShapeItem::bounds() const {
    // Half the outline lies outside the edge: a visible stroke of width 4 grows a box 10 wide to
    // 14.
    double pad = (stroke >> 24) ? strokeWidth / 2 : 0;
    Rect r = box;
    if (kind == Kind::Polygon && !points.empty()) {
        double l = points[0].x, t = points[0].y, rr = l, b = t;
        for (auto& q : points) {
            l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x),
            b = std::max(b, q.y);
        }
        r = {l, t, rr - l, b - t};
    }
    return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

bool ShapeItem::contains(Point p) const {
    switch (kind) {
        case Kind::Rect:
            return box.contains(p);
        case Kind::RoundRect: {
            if (!box.contains(p)) return false;
            // Limits the radius to half the shorter side, so a 20 by 10 box with radius 8 uses 5.
            // Without this the clamp bounds below could cross.
            double r = std::min({radius, box.width / 2, box.height / 2});
            // Measures from the nearest point of the box shrunk by r. In a 20 by 10 box at the
            // origin with radius 4, (1, 1) clamps to (4, 4), about 4.24 away, and misses.
            double cx = std::clamp(p.x, box.x + r, box.right() - r);
            double cy = std::clamp(p.y, box.y + r, box.bottom() - r);
            return std::hypot(p.x - cx, p.y - cy) <= r;
        }
        case Kind::Ellipse: {
            if (box.empty()) return false;
            double rx = box.width / 2, ry = box.height / 2;
            double dx = (p.x - box.x - rx) / rx, dy = (p.y - box.y - ry) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case Kind::Polygon:
            // The count is checked first because insidePolygon needs at least one point.
            return points.size() >= 3 && insidePolygon(points, p);
    }
    return false;
}

void Shape::clear() {
    geometry_ = std::make_shared<ShapeGeometry>();
    touchRevision();
}

void Shape::addItem(ShapeItem item) {
    // Commands already listed still point at the old geometry, and sameLook compares pointers, so
    // a change needs a new object. Every added item copies the earlier ones.
    auto g = std::make_shared<ShapeGeometry>(*geometry_);
    g->items.push_back(std::move(item));
    geometry_ = std::move(g);
    touchRevision();
}

void Shape::addRect(Rect r, std::uint32_t argb) {
    ShapeItem i;
    i.kind = ShapeItem::Kind::Rect;
    i.box = r;
    i.fill = argb;
    addItem(std::move(i));
}

void Shape::addRoundRect(Rect r, double radius, std::uint32_t argb) {
    ShapeItem i;
    i.kind = ShapeItem::Kind::RoundRect;
    i.box = r;
    i.radius = radius;
    i.fill = argb;
    addItem(std::move(i));
}

void Shape::addEllipse(Rect r, std::uint32_t argb) {
    ShapeItem i;
    i.kind = ShapeItem::Kind::Ellipse;
    i.box = r;
    i.fill = argb;
    addItem(std::move(i));
}

Rect Shape::contentBounds() const {
    Rect r;
    for (auto& i : geometry_->items)
        r = r.united(i.bounds());
    return r;
}

bool Shape::hitTestLocal(Point local, bool shapeFlag) const {
    if (!shapeFlag) return contentBounds().contains(local);
    return std::any_of(geometry_->items.begin(), geometry_->items.end(),
                       [&](const ShapeItem& i) { return i.contains(local); });
}

void Shape::renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                          double alpha) const {
    if (geometry_->items.empty() || alpha <= 0) return;
    RenderCommand cmd = command(RenderKind::Shape, world, colour, alpha);
    cmd.shape = geometry_;
    out.push_back(std::move(cmd));
}

}  // namespace glintory::rt
