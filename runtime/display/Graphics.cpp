/*
 * Records drawing calls as a command list and turns them into polygons when bounds or a hit test
 * are asked for. Drawing methods go through add(), which stores the command, drops the cached
 * polygons and stamps a new display revision. flattened() replays the whole list, tracking pen,
 * fill and line style as it goes, and caches the result. bounds() and hitTest() both read that
 * cache, so they agree on the same approximated outline.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <numbers>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayRevision.h"

namespace runtime {

namespace {
using Polygon = std::vector<Point>;
constexpr int kCurveSteps = 12;
// Step counts are fixed whatever the size, so the error grows with it: a circle of radius 100 is
// cut by up to about 0.38 units.
constexpr int kEllipseSteps = 36;
constexpr int kCornerSteps = 8;

void addEllipse(Polygon& out, double cx, double cy, double rx, double ry, double from, double to,
                int steps) {
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// Builds the outline clockwise on screen from the top right corner, the straight sides being the
// gaps between arcs. A NaN height takes the width, and each radius is limited to half its side: a
// 100 by 20 box with a 30 by 30 ellipse gets radii 15 and 10.
Polygon roundRect(const gfx::DrawRoundRect& r) {
    const double ew = std::isnan(r.ellipseWidth) ? 0 : r.ellipseWidth;
    const double eh = std::isnan(r.ellipseHeight) ? ew : r.ellipseHeight;
    const double rx = std::min(std::abs(ew) / 2, std::abs(r.width) / 2);
    const double ry = std::min(std::abs(eh) / 2, std::abs(r.height) / 2);
    const double pi = std::numbers::pi;
    const double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    Polygon p;
    addEllipse(p, x1 - rx, y0 + ry, rx, ry, -pi / 2, 0, kCornerSteps);
    addEllipse(p, x1 - rx, y1 - ry, rx, ry, 0, pi / 2, kCornerSteps);
    addEllipse(p, x0 + rx, y1 - ry, rx, ry, pi / 2, pi, kCornerSteps);
    addEllipse(p, x0 + rx, y0 + ry, rx, ry, pi, 3 * pi / 2, kCornerSteps);
    return p;
}

// Even-odd crossing test of one closed polygon.
bool insidePolygon(const Polygon& poly, const Point& p) {
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // The first test picks edges that cross the point's height, so b.y - a.y is not zero in
        // the division. Its strict comparison on both ends counts a shared vertex once.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Projects p onto the line and clamps to the segment's ends: for (5, 3) and a segment from (0, 0)
// to (4, 0), t is 1.25, cut to 1, giving about 3.16. A segment of no length measures to a.
double segmentDistance(const Point& p, const Point& a, const Point& b) {
    const Point ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    double t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return (p - Point{a.x + ab.x * t, a.y + ab.y * t}).length();
}
}  // namespace

// The cached outline. Contours of one fill stay together because hitTest() combines them, while
// separate fills are tested independently.
struct Graphics::Flattened {
    struct Fill {
        std::vector<Polygon> contours;
    };
    struct Stroke {
        double halfWidth;
        Polygon points;
    };
    std::vector<Fill> fills;
    std::vector<Stroke> strokes;
    Rectangle bounds;
};

// owner_ is left alone, so the copy goes on reporting to its own object. The polygons can be
// shared because they are not altered once cached; a later change just drops this object's
// pointer.
Graphics& Graphics::operator=(const Graphics& other) {
    commands_ = other.commands_;
    flat_ = other.flat_;
    changed();
    return *this;
}

// Stamps the owner and its ancestors through subtreeChanged(); a Graphics without an owner just
// keeps its own stamp.
void Graphics::changed() {
    changedAt_ = bumpDisplayRevision();
    if (owner_) owner_->subtreeChanged(changedAt_);
}

void Graphics::add(GraphicsCommand c) {
    commands_.push_back(std::move(c));
    flat_.reset();
    changed();
}

// Fill, line style and pen exist only as commands here, so they are reset too.
void Graphics::clear() {
    commands_.clear();
    flat_.reset();
    changed();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    add(gfx::BeginFill{color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)});
}

void Graphics::beginGradientFill(gfx::GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios,
                                 const Matrix& matrix) {
    // Lists of unequal length keep their common prefix, so the renderer can trust them.
    const std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    colors.resize(n), alphas.resize(n), ratios.resize(n);
    add(gfx::BeginGradientFill{type, std::move(colors), std::move(alphas), std::move(ratios),
                               matrix});
}

void Graphics::endFill() {
    add(gfx::EndFill{});
}
void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    add(gfx::LineStyle{thickness, color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)});
}
void Graphics::moveTo(double x, double y) {
    add(gfx::MoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
    add(gfx::LineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    add(gfx::CurveTo{cx, cy, ax, ay});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    add(gfx::DrawRect{x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    add(gfx::DrawRoundRect{x, y, w, h, ew, std::isnan(eh) ? ew : eh});
}
void Graphics::drawCircle(double x, double y, double r) {
    add(gfx::DrawCircle{x, y, r});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    add(gfx::DrawEllipse{x, y, w, h});
}

// The reference is good only until the next change to these commands, so callers should not keep
// it.
const Graphics::Flattened& Graphics::flattened() const {
    if (flat_) return *flat_;
    auto f = std::make_shared<Flattened>();
    bool filling = false;
    double halfWidth = -1;  // no line
    Point pen;
    Polygon path;  // the open contour of the current fill or line
    Flattened::Fill fill;

    // A path of one point draws nothing and is dropped. The stroke stays open, while
    // insidePolygon() closes the fill by joining last point to first.
    const auto endPath = [&] {
        if (path.size() > 1) {
            if (filling) fill.contours.push_back(path);
            if (halfWidth >= 0) f->strokes.push_back({halfWidth, path});
        }
        path.clear();
    };
    const auto endFill = [&] {
        endPath();
        if (filling && !fill.contours.empty()) f->fills.push_back(std::move(fill));
        fill = {};
        filling = false;
    };
    // Ends any loose path first. The stroke repeats the first point to get its closing edge, so
    // poly must not be empty; the shapes below give at least 4 points. The pen does not move.
    const auto shape = [&](Polygon poly) {
        endPath();
        if (filling) fill.contours.push_back(poly);
        if (halfWidth >= 0) {
            poly.push_back(poly.front());
            f->strokes.push_back({halfWidth, std::move(poly)});
        }
    };
    const auto lineTo = [&](const Point& p) {
        if (path.empty()) path.push_back(pen);
        path.push_back(p);
        pen = p;
    };

    for (const auto& c : commands_) {
        std::visit(
            [&](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                    endPath();
                    pen = {cmd.x, cmd.y};
                } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                    lineTo({cmd.x, cmd.y});
                } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                    // Copied because lineTo() moves the pen at each step. Steps start at 1 since
                    // lineTo() adds the start itself. From (0, 0) with control (10, 0) and anchor
                    // (10, 10), step 6 gives (7.5, 2.5).
                    const Point p0 = pen;
                    for (int i = 1; i <= kCurveSteps; ++i) {
                        const double t = double(i) / kCurveSteps, u = 1 - t;
                        lineTo({u * u * p0.x + 2 * u * t * cmd.controlX + t * t * cmd.anchorX,
                                u * u * p0.y + 2 * u * t * cmd.controlY + t * t * cmd.anchorY});
                    }
                } else if constexpr (std::is_same_v<T, gfx::DrawRect>) {
                    shape({{cmd.x, cmd.y},
                           {cmd.x + cmd.width, cmd.y},
                           {cmd.x + cmd.width, cmd.y + cmd.height},
                           {cmd.x, cmd.y + cmd.height}});
                } else if constexpr (std::is_same_v<T, gfx::DrawRoundRect>) {
                    shape(roundRect(cmd));
                } else if constexpr (std::is_same_v<T, gfx::DrawCircle>) {
                    Polygon p;
                    addEllipse(p, cmd.x, cmd.y, cmd.radius, cmd.radius, 0, 2 * std::numbers::pi,
                               kEllipseSteps);
                    shape(std::move(p));
                } else if constexpr (std::is_same_v<T, gfx::DrawEllipse>) {
                    Polygon p;
                    addEllipse(p, cmd.x + cmd.width / 2, cmd.y + cmd.height / 2, cmd.width / 2,
                               cmd.height / 2, 0, 2 * std::numbers::pi, kEllipseSteps);
                    shape(std::move(p));
                } else if constexpr (std::is_same_v<T, gfx::BeginFill> ||
                                     std::is_same_v<T, gfx::BeginGradientFill>) {
                    // A new fill ends the one before, so their overlapping shapes do not cancel
                    // out.
                    endFill();
                    filling = true;
                } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
                    endFill();
                } else if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                    // A new style ends the stroke so far; the fill's contour goes on.
                    if (path.size() > 1 && halfWidth >= 0) f->strokes.push_back({halfWidth, path});
                    if (path.size() > 1) path = {path.back()};
                    // Lines thinner than 1 count as 1: thickness 0 gives 0.5 and 4 gives 2. NaN
                    // gives -1, which turns lines off.
                    halfWidth = std::isnan(cmd.thickness) ? -1 : std::max(cmd.thickness, 1.0) / 2;
                }
            },
            c);
    }
    // A fill left open at the end of the list still counts.
    endFill();
    endPath();

    Rectangle b;
    bool any = false;
    // Rectangle::unite() ignores empty rectangles, and a fill's points arrive here with no size,
    // so the union is done by hand.
    const auto extend = [&](const Point& p, double pad) {
        const Rectangle r{p.x - pad, p.y - pad, 2 * pad, 2 * pad};
        if (!any) {
            b = r;
            any = true;
            return;
        }
        const double l = std::min(b.x, r.x), t = std::min(b.y, r.y);
        b = {l, t, std::max(b.right(), r.right()) - l, std::max(b.bottom(), r.bottom()) - t};
    };
    for (const auto& fl : f->fills)
        for (const auto& poly : fl.contours)
            for (const auto& p : poly) extend(p, 0);
    for (const auto& s : f->strokes)
        for (const auto& p : s.points) extend(p, s.halfWidth);
    f->bounds = b;
    flat_ = std::move(f);
    return *flat_;
}

Rectangle Graphics::bounds() const {
    return flattened().bounds;
}

// Colour and alpha play no part, so a fully transparent fill is still hit.
bool Graphics::hitTest(const Point& p) const {
    const Flattened& f = flattened();
    const Rectangle& b = f.bounds;
    if (p.x < b.x || p.y < b.y || p.x > b.right() || p.y > b.bottom()) return false;
    for (const auto& fill : f.fills) {
        bool inside = false;
        // Even-odd across the contours of one fill: a point inside two nested squares flips twice
        // and lies in a hole.
        for (const auto& poly : fill.contours) inside ^= insidePolygon(poly, p);
        if (inside) return true;
    }
    for (const auto& s : f.strokes) {
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            if (segmentDistance(p, s.points[i - 1], s.points[i]) <= s.halfWidth) return true;
        }
    }
    return false;
}

}  // namespace runtime
