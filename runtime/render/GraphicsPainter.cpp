/*
 * Walks a command list once, recording geometry into two paths at a time, one for the current fill
 * and one for the current line style. Nothing reaches Cairo until flush(), which a new fill, an
 * end of fill or the end of the list triggers: it paints the fill first, then the strokes queued
 * since the last flush, so lines lie over the fill they belong to. Colours go through the colour
 * transform when the command is read, not when it is painted. Large radial gradients take a detour
 * through a small copy in setGradientSource().
 */
#include "runtime/render/GraphicsPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/render/CairoUtil.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/PictureDrawing.h"

namespace runtime {
namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic approximation of a quarter circle
constexpr double kGradientHalf = 819.2;
// A radial gradient filling more device pixels than this is drawn at a quarter of the
// resolution and scaled up smoothly: it has no detail, and the full-size fill is slow.
constexpr double kLowResGradientPixels = 300000;
constexpr int kLowResStep = 4;

// v holds x, y pairs: one for Move and Line, three for Curve (two control points, then the end),
// none for Close.
struct PathOp {
    enum Kind { Move, Line, Curve, Close } kind;
    double v[6];
};

// Geometry is recorded rather than sent to Cairo, which has a single current path, because the
// fill and the strokes grow side by side and are painted at different times.
struct Path {
    std::vector<PathOp> ops;
    void move(double x, double y) { ops.push_back({PathOp::Move, {x, y}}); }
    void line(double x, double y) { ops.push_back({PathOp::Line, {x, y}}); }
    void curve(double a, double b, double c, double d, double e, double f) {
        ops.push_back({PathOp::Curve, {a, b, c, d, e, f}});
    }
    void close() { ops.push_back({PathOp::Close, {}}); }
    bool empty() const { return ops.empty(); }
    void replay(cairo_t* cr) const {
        cairo_new_path(cr);
        for (const PathOp& op : ops) {
            switch (op.kind) {
                case PathOp::Move:
                    cairo_move_to(cr, op.v[0], op.v[1]);
                    break;
                case PathOp::Line:
                    cairo_line_to(cr, op.v[0], op.v[1]);
                    break;
                case PathOp::Curve:
                    cairo_curve_to(cr, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]);
                    break;
                case PathOp::Close:
                    cairo_close_path(cr);
                    break;
            }
        }
    }
};

struct PatternRelease {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternRelease>;

// The colour is already transformed. A NaN thickness means no line; zero or less means a hairline.
struct Stroke {
    Path path;
    double thickness;
    Rgba color;
};

// Holds the pen, the open fill path, the open stroke path and the finished strokes awaiting a
// flush. Commands that change the fill must flush before they touch the fill state, since flush()
// paints with whatever is set at that moment.
class Painter {
  public:
    Painter(cairo_t* cr, const ColorTransform& ct, bool maskOnly)
        : cr_(cr), ct_(ct), maskOnly_(maskOnly) {}

    // The last flush paints a shape whose fill was never ended.
    void run(const Graphics& g) {
        for (const GraphicsCommand& c : g.commands()) std::visit([this](auto& v) { on(v); }, c);
        flush();
    }

  private:
    void on(const gfx::MoveTo& m) {
        fill_.move(m.x, m.y);
        stroke_.path.move(m.x, m.y);
        penX_ = m.x, penY_ = m.y;
    }
    void on(const gfx::LineTo& l) {
        startIfNeeded();
        fill_.line(l.x, l.y);
        stroke_.path.line(l.x, l.y);
        penX_ = l.x, penY_ = l.y;
    }
    // The pen is the curve's start, so it moves only after the control points are computed. With
    // pen 0, control 30 and anchor 60 they come out at 20 and 40.
    void on(const gfx::CurveTo& q) {
        startIfNeeded();
        // Quadratic to cubic: control points two thirds of the way to the quadratic one.
        const double c1x = penX_ + 2.0 / 3 * (q.controlX - penX_);
        const double c1y = penY_ + 2.0 / 3 * (q.controlY - penY_);
        const double c2x = q.anchorX + 2.0 / 3 * (q.controlX - q.anchorX);
        const double c2y = q.anchorY + 2.0 / 3 * (q.controlY - q.anchorY);
        fill_.curve(c1x, c1y, c2x, c2y, q.anchorX, q.anchorY);
        stroke_.path.curve(c1x, c1y, c2x, c2y, q.anchorX, q.anchorY);
        penX_ = q.anchorX, penY_ = q.anchorY;
    }
    void on(const gfx::DrawRect& r) {
        // Both paths get the outline as a closed subpath of its own, so one shape inside another
        // leaves a hole under the even-odd rule.
        for (Path* p : {&fill_, &stroke_.path}) {
            p->move(r.x, r.y);
            p->line(r.x + r.width, r.y);
            p->line(r.x + r.width, r.y + r.height);
            p->line(r.x, r.y + r.height);
            p->close();
        }
        penX_ = r.x, penY_ = r.y;
    }
    void on(const gfx::DrawRoundRect& r) {
        const double ew = std::isnan(r.ellipseWidth) ? 0 : r.ellipseWidth;
        // A missing height takes the ellipse's width, giving round corners.
        const double eh = std::isnan(r.ellipseHeight) ? ew : r.ellipseHeight;
        // The ellipse sizes are diameters, and a radius stops at half the side: width 100 with an
        // ellipse width of 300 gives 50, and the straight top edge shrinks to nothing.
        const double rx = std::min(std::abs(ew) / 2, std::abs(r.width) / 2);
        const double ry = std::min(std::abs(eh) / 2, std::abs(r.height) / 2);
        if (rx <= 0 || ry <= 0) return on(gfx::DrawRect{r.x, r.y, r.width, r.height});
        const double l = r.x, t = r.y, rr = r.x + r.width, b = r.y + r.height;
        const double kx = rx * kKappa, ky = ry * kKappa;
        for (Path* p : {&fill_, &stroke_.path}) {
            p->move(l + rx, t);
            p->line(rr - rx, t);
            p->curve(rr - rx + kx, t, rr, t + ry - ky, rr, t + ry);
            p->line(rr, b - ry);
            p->curve(rr, b - ry + ky, rr - rx + kx, b, rr - rx, b);
            p->line(l + rx, b);
            p->curve(l + rx - kx, b, l, b - ry + ky, l, b - ry);
            p->line(l, t + ry);
            p->curve(l, t + ry - ky, l + rx - kx, t, l + rx, t);
            p->close();
        }
        penX_ = r.x, penY_ = r.y;
    }
    // The ellipse leaves the pen at its box's corner, so the centre has to be set after it.
    void on(const gfx::DrawCircle& c) {
        on(gfx::DrawEllipse{c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius});
        penX_ = c.x, penY_ = c.y;
    }
    void on(const gfx::DrawEllipse& e) {
        const double rx = e.width / 2, ry = e.height / 2;
        const double cx = e.x + rx, cy = e.y + ry;
        const double kx = rx * kKappa, ky = ry * kKappa;
        for (Path* p : {&fill_, &stroke_.path}) {
            // Four quarter curves from the rightmost point, each with its control points kx or ky
            // along the tangents.
            p->move(cx + rx, cy);
            p->curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
            p->curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
            p->curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
            p->curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
            p->close();
        }
        penX_ = e.x, penY_ = e.y;
    }
    void on(const gfx::BeginFill& f) {
        // What was drawn so far belongs to the previous fill and is painted before that is
        // replaced.
        flush();
        solid_ = transformColor(ct_, f.color, f.alpha);
        gradient_.reset();
        filling_ = true;
    }
    void on(const gfx::BeginGradientFill& f) {
        flush();
        gradient_ = makeGradient(f);
        radial_ = f.type == gfx::GradientType::Radial;
        solid_.reset();
        // A matrix that can't be inverted gives no gradient; the shape is then left unfilled,
        // though its strokes are still drawn.
        filling_ = gradient_ != nullptr;
    }
    void on(const gfx::EndFill&) {
        // The flush comes while filling_ still holds; the other way round the shape being ended
        // would lose its fill.
        flush();
        filling_ = false;
    }
    // Closes the stroke under the old style and starts another at the pen. The fill path goes on
    // unbroken, so one shape may have edges of several styles.
    void on(const gfx::LineStyle& s) {
        endStroke();
        stroke_.thickness = s.thickness;
        stroke_.color = transformColor(ct_, s.color, s.alpha);
        stroke_.path.move(penX_, penY_);
    }

    // A line drawn before any moveTo starts at the pen.
    void startIfNeeded() {
        if (stroke_.path.empty()) stroke_.path.move(penX_, penY_);
        if (fill_.empty()) fill_.move(penX_, penY_);
    }

    PatternPtr makeGradient(const gfx::BeginGradientFill& f) const {
        // Cairo's pattern matrix leads from user space to the pattern, the opposite of the
        // command's matrix, hence the inverse.
        cairo_matrix_t m = toCairo(f.matrix);
        if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return nullptr;
        PatternPtr p(f.type == gfx::GradientType::Linear
                         ? cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0)
                         : cairo_pattern_create_radial(0, 0, 0, 0, 0, kGradientHalf));
        // Lists of unequal length are read as far as the shortest.
        const std::size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
        for (std::size_t i = 0; i < n; ++i) {
            const Rgba c = transformColor(ct_, f.colors[i], f.alphas[i]);
            // Ratios run from 0 to 255: 51 becomes an offset of 0.2, and values outside the range
            // land on the nearest end.
            const double offset = std::clamp(f.ratios[i] / 255.0, 0.0, 1.0);
            if (maskOnly_)
                cairo_pattern_add_color_stop_rgba(p.get(), offset, 1, 1, 1, 1);
            else
                cairo_pattern_add_color_stop_rgba(p.get(), offset, c.r, c.g, c.b, c.a);
        }
        cairo_pattern_set_matrix(p.get(), &m);
        cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
        return p;
    }

    // Queues the open stroke instead of drawing it, as the fill beneath is not painted yet. A path
    // of moves alone is dropped, and so is one without a line style. Thickness and colour stay for
    // the next path.
    void endStroke() {
        const bool hasSegments =
            std::any_of(stroke_.path.ops.begin(), stroke_.path.ops.end(),
                        [](const PathOp& o) { return o.kind != PathOp::Move; });
        if (hasSegments && !std::isnan(stroke_.thickness)) strokes_.push_back(stroke_);
        stroke_.path.ops.clear();
    }

    // Paints and forgets the pending geometry, while the fill and line style remain in force. The
    // new stroke path opens at the pen, so a following line joins on; the fill path gets its
    // starting point from startIfNeeded().
    void flush() {
        endStroke();
        // A fill of no opacity (a hit area) paints nothing.
        const bool visible = maskOnly_ || gradient_ || (solid_ && solid_->a > 0);
        if (filling_ && !fill_.empty() && visible) {
            fill_.replay(cr_);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            if (maskOnly_)
                cairo_set_source_rgba(cr_, 1, 1, 1, 1);
            else if (gradient_ && radial_)
                setGradientSource();
            else if (gradient_)
                cairo_set_source(cr_, gradient_.get());
            else if (solid_)
                cairo_set_source_rgba(cr_, solid_->r, solid_->g, solid_->b, solid_->a);
            cairo_fill(cr_);
        }
        fill_.ops.clear();
        for (const Stroke& s : strokes_) drawStroke(s);
        strokes_.clear();
        stroke_.path.move(penX_, penY_);
    }

    // The gradient as the source, or a quarter-resolution copy of it over a large fill (on the
    // path just replayed). The copy's grid is fixed in device space, not by the clip.
    void setGradientSource() {
        cairo_surface_t* target = cairo_get_group_target(cr_);
        double ox = 0, oy = 0;
        cairo_surface_get_device_offset(target, &ox, &oy);
        // The arithmetic below takes device coordinates to be the surface's own pixels, so other
        // targets get the gradient itself.
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || ox != 0 || oy != 0)
            return cairo_set_source(cr_, gradient_.get());
        // A band of a larger picture: extents and grid in the whole picture's pixels.
        const PictureFrame frame = pictureFrameOf(target);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        // All four corners are mapped, because under a rotation two opposite ones don't bound the
        // area.
        for (double cx : {x1, x2})
            for (double cy : {y1, y2}) {
                double dx = cx, dy = cy;
                cairo_user_to_device(cr_, &dx, &dy);
                dy += frame.top;
                l = std::min(l, dx), r = std::max(r, dx), t = std::min(t, dy), b = std::max(b, dy);
            }
        l = std::max(l, 0.0), t = std::max(t, 0.0);
        r = std::min(r, double(frame.width));
        b = std::min(b, double(frame.height));
        // A 500 by 500 area (250000 pixels) is filled directly, one of 600 by 600 (360000) through
        // the copy.
        if (r <= l || b <= t || (r - l) * (b - t) < kLowResGradientPixels)
            return cairo_set_source(cr_, gradient_.get());
        const double k = kLowResStep;
        // The grid starts at a multiple of the step: a left edge at 10 gives 8. Bands of one
        // picture thus sample the gradient at the same points and meet without a seam.
        const double gx = std::floor(l / k) * k, gridTop = std::floor(t / k) * k;
        const int w = static_cast<int>(std::ceil((r - gx) / k)) + 1;
        // Only the copy's rows that this surface's rows sample (a band's, with a row beyond
        // each edge for the smoothing).
        const int rows = static_cast<int>(std::ceil((b - gridTop) / k)) + 1;
        const int bandRows = cairo_image_surface_get_height(target);
        // With gridTop 8, a band of 64 rows starting at 256 gets first = 62 - 1 = 61 and, if the
        // area reaches that far, last = 78 + 2 = 80: 19 rows, with gy = 252.
        const int first = std::max(0, static_cast<int>(std::floor((frame.top - gridTop) / k)) - 1);
        const int last =
            std::min(rows, static_cast<int>(std::ceil((frame.top + bandRows - gridTop) / k)) + 2);
        if (last <= first) return cairo_set_source(cr_, gradient_.get());
        const double gy = gridTop + first * k;
        const int h = last - first;
        // user space to the copy's pixels
        cairo_matrix_t ctm, toLow;
        cairo_get_matrix(cr_, &ctm);
        // The scale applies before this translation, which is therefore in the copy's pixels. In
        // the example above, the band's row 0 lands at (256 - 252) / 4 = 1, leaving the spare row
        // above it.
        cairo_matrix_init_translate(&toLow, -gx / k, (frame.top - gy) / k);
        cairo_matrix_scale(&toLow, 1 / k, 1 / k);
        cairo_matrix_multiply(&toLow, &ctm, &toLow);  // ctm first
        cairo_surface_t* low = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(low);
        cairo_set_matrix(lc, &toLow);
        cairo_set_source(lc, gradient_.get());
        cairo_paint(lc);
        cairo_destroy(lc);
        PatternPtr p(cairo_pattern_create_for_surface(low));
        // The pattern keeps its own reference to the surface.
        cairo_surface_destroy(low);
        // The matrix that placed the gradient in the copy also finds the copy's pixel for a user
        // space point, so the two cancel out and the gradient stays in place.
        cairo_pattern_set_matrix(p.get(), &toLow);
        cairo_pattern_set_filter(p.get(), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
        // Cairo takes a reference too, so p may go out of scope before the fill.
        cairo_set_source(cr_, p.get());
    }

    void drawStroke(const Stroke& s) {
        s.path.replay(cr_);
        double w = s.thickness;
        if (w <= 0) {  // hairline: one device pixel whatever the scale
            // One device pixel is measured back in user space: under a scale of 2 it is 0.5 wide.
            double dx = 1, dy = 0;
            cairo_device_to_user_distance(cr_, &dx, &dy);
            w = std::hypot(dx, dy);
        }
        cairo_set_line_width(cr_, w);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        if (maskOnly_)
            cairo_set_source_rgba(cr_, 1, 1, 1, 1);
        else
            cairo_set_source_rgba(cr_, s.color.r, s.color.g, s.color.b, s.color.a);
        cairo_stroke(cr_);
    }

    cairo_t* cr_;
    // Held by reference, so the caller's transform must outlive the painter.
    const ColorTransform& ct_;
    bool maskOnly_;
    Path fill_;
    // NaN until the first line style, so shapes drawn before one get no outline.
    Stroke stroke_{{}, std::nan(""), {}};
    std::vector<Stroke> strokes_;
    bool filling_ = false;
    // Each fill command resets the other kind, so solid_ and gradient_ are not both set.
    std::optional<Rgba> solid_;
    PatternPtr gradient_;
    bool radial_ = false;
    double penX_ = 0, penY_ = 0;
};

}  // namespace

void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& ct, bool maskOnly) {
    if (graphics.empty()) return;
    // Keeps the source, fill rule and line settings changed here from leaking into the caller's
    // context.
    cairo_save(cr);
    Painter(cr, ct, maskOnly).run(graphics);
    cairo_restore(cr);
}

}  // namespace runtime
