#pragma once
// Points, rectangles and 2D affine matrices as the display list uses them.
// Matrix maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
#include <algorithm>
#include <cmath>

namespace runtime {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the right and bottom edges are outside.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() &&
               y < o.bottom();
    }
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Union; an empty rectangle adds nothing.
    Rectangle unite(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Matrix&, const Matrix&) = default;

    Point transformPoint(const Point& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Point deltaTransformPoint(const Point& p) const {
        return {a * p.x + c * p.y, b * p.x + d * p.y};
    }
    // this then m: (m * this)(p) == m.transformPoint(this->transformPoint(p)).
    Matrix concat(const Matrix& m) const {
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    // The inverse; a singular matrix inverts to one that maps everything to the origin.
    Matrix inverted() const {
        const double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Bounds of a rectangle after this transform.
    Rectangle transformRect(const Rectangle& r) const {
        const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                            transformPoint({r.x, r.bottom()}),
                            transformPoint({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y);
            rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    // Scale, then rotate (radians, clockwise on screen), then translate.
    static Matrix createBox(double scaleX, double scaleY, double rotation = 0, double x = 0,
                            double y = 0) {
        const double cs = std::cos(rotation), sn = std::sin(rotation);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    // The matrix a gradient fill uses to map its -819.2..819.2 box onto (x, y, w, h).
    static Matrix createGradientBox(double width, double height, double rotation = 0, double x = 0,
                                    double y = 0) {
        const double sx = width / 1638.4, sy = height / 1638.4;
        const double cs = std::cos(rotation), sn = std::sin(rotation);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x + width / 2, y + height / 2};
    }
};

}  // namespace runtime
