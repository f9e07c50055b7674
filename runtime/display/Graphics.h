#pragma once
// Vector drawing as a list of commands, kept for the renderer and for bounds and hit tests.
// Colours are 0xRRGGBB with a separate alpha 0..1.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "runtime/display/Geometry.h"

namespace runtime {

namespace gfx {
struct MoveTo {
    double x, y;
};
struct LineTo {
    double x, y;
};
struct CurveTo {  // quadratic: control point, then anchor
    double controlX, controlY, anchorX, anchorY;
};
struct DrawRect {
    double x, y, width, height;
};
struct DrawRoundRect {  // ellipse sizes of the corners (diameters)
    double x, y, width, height, ellipseWidth, ellipseHeight;
};
struct DrawCircle {
    double x, y, radius;
};
struct DrawEllipse {
    double x, y, width, height;
};
struct BeginFill {
    std::uint32_t color;
    double alpha;
};
enum class GradientType { Linear, Radial };
struct BeginGradientFill {
    GradientType type;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;  // 0..255
    Matrix matrix;
};
struct LineStyle {  // thickness NaN: no line
    double thickness;
    std::uint32_t color;
    double alpha;
};
struct EndFill {};
}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::MoveTo, gfx::LineTo, gfx::CurveTo, gfx::DrawRect, gfx::DrawRoundRect,
                 gfx::DrawCircle, gfx::DrawEllipse, gfx::BeginFill, gfx::BeginGradientFill,
                 gfx::LineStyle, gfx::EndFill>;

class DisplayObject;

class Graphics {
  public:
    // The drawing of owner (a change of it is a change in owner's subtree).
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
    // A copy belongs to no object.
    Graphics(const Graphics& other)
        : commands_(other.commands_), changedAt_(other.changedAt_), flat_(other.flat_) {}
    Graphics& operator=(const Graphics& other);

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void beginGradientFill(gfx::GradientType type, std::vector<std::uint32_t> colors,
                           std::vector<double> alphas, std::vector<double> ratios,
                           const Matrix& matrix = {});
    void endFill();
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(),
                   std::uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // The display revision of the last change of the drawing.
    std::uint64_t changedAt() const { return changedAt_; }
    bool empty() const { return commands_.empty(); }

    // Local bounds of everything drawn, strokes included; empty when nothing is drawn.
    Rectangle bounds() const;
    // True where a fill (of any alpha, 0 included) or a stroke covers the point.
    bool hitTest(const Point& p) const;

  private:
    struct Flattened;
    void add(GraphicsCommand c);
    const Flattened& flattened() const;
    void changed();
    DisplayObject* owner_ = nullptr;
    std::vector<GraphicsCommand> commands_;
    std::uint64_t changedAt_ = 0;
    mutable std::shared_ptr<const Flattened> flat_;  // polygons for bounds and hit tests
};

}  // namespace runtime
