// Points, rectangles and 2D affine matrices in stage units (y grows downwards).
#pragma once

#include <algorithm>
#include <cmath>

namespace glintory::rt {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    /// The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    /// The area both share (empty when they do not meet).
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// | a c tx |
/// | b d ty |  maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix fromPlacement(double x, double y, double scaleX, double scaleY,
                                double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    static Matrix scaling(double s) { return {s, 0, 0, s, 0, 0}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    /// this ∘ inner: applies `inner` first, then this.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::abs(determinant()) > 1e-12; }
    Matrix inverted() const {
        double det = determinant();
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    /// The axis-aligned bounds of a transformed rectangle.
    Rect mapRect(const Rect& r) const {
        if (r.empty()) return {};
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y);
            rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    /// The larger of the two axis scales, used to pick a raster size.
    double maxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace glintory::rt
