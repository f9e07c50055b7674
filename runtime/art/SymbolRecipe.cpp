/*
 * Checks draw lists and turns them into display objects. checkRecipe has to accept a list before
 * buildRecipe gets it, because the drawing code reads op and points without testing them again.
 * buildRecipe walks the commands in order, drawing neighbouring shapes into one shared Shape and
 * giving each text or emoji an object of its own. Other values are read through num, str and flag,
 * where a missing key or a value of the wrong type yields the default.
 */
#include "runtime/art/SymbolRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "runtime/art/EmojiPicture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

using nlohmann::json;

// A value of the wrong type counts as missing: "x": "5" is a string, so it reads as the fallback.
double num(const json& j, const char* key, double fallback = 0) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string str(const json& j, const char* key, std::string fallback = {}) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flag(const json& j, const char* key, bool fallback = false) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const std::set<std::string> kOps = {"rect",    "roundRect", "circle", "ellipse",
                                    "polygon", "line",      "text",   "emoji"};

// The area a gradient is stretched over. A circle at (50, 40) with r 10 gives {40, 30, 20, 20}; a
// polygon gives the union of its points, each taken as a box 1e-9 wide and high.
Rectangle boxOf(const json& c) {
    const std::string op = str(c, "op");
    if (op == "circle") {
        const double r = num(c, "r");
        return {num(c, "x") - r, num(c, "y") - r, 2 * r, 2 * r};
    }
    if (op == "polygon" || op == "line") {
        Rectangle box;
        const json& p = c["points"];
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            const double x = p[i].get<double>(), y = p[i + 1].get<double>();
            box = box.unite({x, y, 1e-9, 1e-9});
        }
        return box;
    }
    return {num(c, "x"), num(c, "y"), num(c, "w"), num(c, "h")};
}

// No fill, or null, leaves the shape unfilled. An object is a gradient; anything else is one solid
// colour, with the opacity taken from the command's own "alpha".
void beginFill(Graphics& g, const json& c) {
    const auto it = c.find("fill");
    if (it == c.end() || it->is_null()) return;
    if (!it->is_object()) {
        g.beginFill(parseColor(*it), num(c, "alpha", 1));
        return;
    }
    const json& f = *it;
    std::vector<std::uint32_t> colors;
    // Lists of the wrong type count as missing.
    const auto list = [&f](const char* key) {
        const auto it = f.find(key);
        return it != f.end() && it->is_array() ? *it : json::array();
    };
    for (const json& v : list("colors")) colors.push_back(parseColor(v));
    const std::size_t n = colors.size();
    // The number of colours sets the length of all three lists. Missing alphas become 1 and
    // missing ratios are spread evenly: three colours get 0, 127.5 and 255. A single colour gets
    // 0, which also avoids dividing by n - 1 = 0.
    std::vector<double> alphas(n, 1), ratios(n, 0);
    const json a = list("alphas");
    const json r = list("ratios");
    for (std::size_t i = 0; i < n; ++i) {
        if (i < a.size() && a[i].is_number()) alphas[i] = a[i].get<double>();
        ratios[i] = i < r.size() && r[i].is_number() ? r[i].get<double>()
                    : n > 1                          ? 255.0 * i / (n - 1)
                                                     : 0;
    }
    const Rectangle box = boxOf(c);
    // The manifest gives degrees, the gradient matrix takes radians.
    const double angle = num(f, "angle") * std::numbers::pi / 180;
    const auto type = str(f, "type", "linear") == "radial" ? gfx::GradientType::Radial
                                                           : gfx::GradientType::Linear;
    g.beginGradientFill(type, colors, alphas, ratios,
                        Matrix::createGradientBox(box.width, box.height, angle, box.x, box.y));
}

// Called for every shape, with or without "line": neighbouring commands share one Graphics, so the
// bare lineStyle() keeps an earlier command's stroke from carrying over.
void lineStyle(Graphics& g, const json& c) {
    const auto it = c.find("line");
    if (it == c.end() || !it->is_object()) {
        g.lineStyle();
        return;
    }
    g.lineStyle(num(*it, "width", 1), parseColor(it->value("color", json("#000000"))),
                num(*it, "alpha", 1));
}

// Stroke and fill are set before the geometry they apply to. An open line gets no fill, even if
// the command names one.
void drawShape(Graphics& g, const json& c) {
    const std::string op = str(c, "op");
    lineStyle(g, c);
    if (op != "line") beginFill(g, c);
    if (op == "rect") {
        g.drawRect(num(c, "x"), num(c, "y"), num(c, "w"), num(c, "h"));
    } else if (op == "roundRect") {
        // drawRoundRect takes the corner's full width and height, so a radius of 8 is passed as
        // 16.
        const double d = 2 * num(c, "r");
        g.drawRoundRect(num(c, "x"), num(c, "y"), num(c, "w"), num(c, "h"), d, d);
    } else if (op == "circle") {
        g.drawCircle(num(c, "x"), num(c, "y"), num(c, "r"));
    } else if (op == "ellipse") {
        g.drawEllipse(num(c, "x"), num(c, "y"), num(c, "w"), num(c, "h"));
    } else {
        // Only polygon and line get here, with points already checked by checkRecipe. The first
        // pair moves the pen and the others draw to it; a polygon then returns to its first point,
        // so that its stroke closes too.
        const json& p = c["points"];
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            const double x = p[i].get<double>(), y = p[i + 1].get<double>();
            i == 0 ? g.moveTo(x, y) : g.lineTo(x, y);
        }
        if (op == "polygon" && p.size() >= 2) g.lineTo(p[0].get<double>(), p[1].get<double>());
    }
    g.endFill();
}

std::shared_ptr<TextField> makeText(const json& c, const Point& offset) {
    auto t = std::make_shared<TextField>();
    const std::string align = str(c, "align", "left");
    TextFormat f(str(c, "font", "Arial"), num(c, "size", 12),
                 parseColor(c.value("color", json("#000000"))), flag(c, "bold"), flag(c, "italic"),
                 align);
    t->setDefaultTextFormat(f);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    double x = num(c, "x");
    // With "w" the field has a fixed width. The text must be set before the height, which is
    // measured from it when "h" is absent, plus a gutter above and below.
    if (c.contains("w")) {
        t->setWidth(num(c, "w"));
        t->setWordWrap(flag(c, "wrap"));
        t->setMultiline(true);
        t->setAutoSize("none");
        t->setText(str(c, "text"));
        t->setHeight(c.contains("h") ? num(c, "h") : t->textHeight() + 2 * TextField::kGutter);
    } else {
        // The text must be set before the width is read. For x 100 and a field 40 wide, "center"
        // puts the left edge at 80 and "right" at 60.
        t->setAutoSize("left");
        t->setText(str(c, "text"));
        // Without a box, x is the left, centre or right of the text.
        if (align == "center") x -= t->fieldWidth() / 2;
        if (align == "right") x -= t->fieldWidth();
    }
    t->setPosition(x + offset.x, num(c, "y") + offset.y);
    return t;
}

// A glyph centred on (x, y), turned, scaled and tinted; drawn at twice its size so that it
// stays sharp when the picture is zoomed.
std::shared_ptr<DisplayObject> makeEmoji(const json& c, const Point& offset) {
    // "resolution" replaces the factor of two. The scale divides by the rounded pixel count, so
    // rounding up does not change the shown size: size 48 gives 96 pixels at scale 0.5, size 10.3
    // gives 21 pixels at 10.3 / 21.
    const double size = std::max(1.0, num(c, "size", 48));
    const int px = static_cast<int>(std::ceil(size * num(c, "resolution", 2)));
    auto bitmap = std::make_shared<Bitmap>(emojiPicture(str(c, "text"), px), true);
    bitmap->setScale(size / px);
    // Moving the bitmap back by half its size puts the glyph's centre on the holder's origin, so
    // the holder's rotation and scale work about that centre.
    bitmap->setPosition(-size / 2, -size / 2);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(bitmap);
    holder->setPosition(num(c, "x") + offset.x, num(c, "y") + offset.y);
    holder->setScaleX(num(c, "sx", 1));
    holder->setScaleY(num(c, "sy", 1));
    holder->setRotation(num(c, "rot"));
    holder->setAlpha(num(c, "alpha", 1));
    if (c.contains("tint"))
        holder->setColorTransform(ColorTransform::tint(
            parseColor(c["tint"]), std::clamp(num(c, "tintAmount", 1), 0.0, 1.0)));
    holder->setMouseEnabled(false);
    return holder;
}

}  // namespace

// Numbers keep their low 24 bits, so 0xFF112233 becomes 0x112233. A fractional number is neither
// integer nor string and gives the fallback.
std::uint32_t parseColor(const json& v, std::uint32_t fallback) {
    if (v.is_number_unsigned() || v.is_number_integer()) return v.get<std::uint32_t>() & 0xFFFFFF;
    if (!v.is_string()) return fallback;
    std::string s = v.get<std::string>();
    if (s.starts_with("#"))
        s = s.substr(1);
    else if (s.starts_with("0x") || s.starts_with("0X"))
        s = s.substr(2);
    // Short form, each digit doubled: "f80" becomes "ff8800".
    if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
    // Exactly six hex digits pass, so stoul below cannot throw.
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fallback;
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

// Stops at the first bad command and leaves `error` untouched when the list is good. An empty list
// is valid. Only the op and the points are checked, since the other values have defaults.
bool checkRecipe(const json& draw, std::string& error) {
    if (!draw.is_array()) {
        error = "\"draw\" is not a list";
        return false;
    }
    for (std::size_t i = 0; i < draw.size(); ++i) {
        const json& c = draw[i];
        const std::string at = "draw command " + std::to_string(i);
        if (!c.is_object() || !kOps.contains(str(c, "op"))) {
            error = at + " has no known \"op\"";
            return false;
        }
        const std::string op = str(c, "op");
        if (op == "polygon" || op == "line") {
            const auto p = c.find("points");
            // Four numbers are two points, the least that make a line; an odd count would leave an
            // x without its y.
            bool ok = p != c.end() && p->is_array() && p->size() >= 4 && p->size() % 2 == 0;
            for (std::size_t k = 0; ok && k < p->size(); ++k) ok = (*p)[k].is_number();
            if (!ok) {
                error = at + " needs \"points\": an even list of at least 4 numbers";
                return false;
            }
        }
    }
    return true;
}

// The result is in drawing order, back to front. A text or emoji ends the current Shape, so that
// shapes after it lie above it: rect, circle, text, rect gives a Shape with two figures, a text
// field and a second Shape.
std::vector<std::shared_ptr<DisplayObject>> buildRecipe(const json& draw, const Point& offset) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    std::shared_ptr<Shape> shape;  // consecutive shapes share one
    for (const json& c : draw) {
        if (str(c, "op") == "text" || str(c, "op") == "emoji") {
            shape.reset();
            out.push_back(str(c, "op") == "text" ? makeText(c, offset) : makeEmoji(c, offset));
            continue;
        }
        if (!shape) {
            shape = std::make_shared<Shape>();
            // The offset moves the whole Shape, so its commands draw with the recipe's own
            // coordinates; text and emoji add the offset to their position instead.
            shape->setPosition(offset.x, offset.y);
            out.push_back(shape);
        }
        drawShape(shape->graphics(), c);
    }
    return out;
}

}  // namespace runtime
