/*
 * Builds plain JSON values that describe art and draws nothing itself. Fills and strokes are made
 * first, and the shape builders merge them into draw commands, each tagged with its "op". Lists of
 * such commands become the body of a graphic, a button state or a switch frame. The functions
 * share no state, so they can be called in any order.
 */
#include "gameart/Recipe.h"

namespace gameart {

json solid(const std::string& colour, double alpha) {
    // An opaque colour stays a bare string. Only a translucent one becomes an object, which the
    // shape builders take apart again.
    return alpha >= 1 ? json(colour) : json{{"color", colour}, {"alpha", alpha}};
}

json vertical(const std::vector<std::string>& colours) {
    json ratios = json::array();
    json alphas = json::array();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Stops are spread evenly over 0 to 255 and rounded down: three colours give 0, 127 and
        // 255. A single colour gets 0, which avoids dividing by zero.
        ratios.push_back(colours.size() == 1 ? 0
                                             : static_cast<int>(255 * i / (colours.size() - 1)));
        alphas.push_back(1);
    }
    return {{"type", "linear"},
            {"colors", colours},
            {"alphas", alphas},
            {"ratios", ratios},
            {"angle", 90}};
}

json horizontalFade(const std::string& colour, double from, double to) {
    return {{"type", "linear"},
            {"colors", {colour, colour}},
            {"alphas", {from, to}},
            {"ratios", {0, 255}},
            {"angle", 0}};
}

json stroke(double width, const std::string& colour, double alpha) {
    return {{"width", width}, {"color", colour}, {"alpha", alpha}};
}

namespace {

// Adds fill and outline to a command. A null value leaves its key out, so a null fill gives an
// outline alone.
json shape(json c, json fill, json line) {
    if (!fill.is_null()) {
        // A translucent solid has the key "color" and is split into the command's own "fill" and
        // "alpha". Gradients have "colors" instead, so they pass through whole. The alpha of a
        // stroke stays inside "line".
        if (fill.is_object() && fill.contains("color")) {
            c["fill"] = fill["color"];
            c["alpha"] = fill["alpha"];
        } else {
            c["fill"] = fill;
        }
    }
    if (!line.is_null()) c["line"] = line;
    return c;
}

}  // namespace

json rect(double x, double y, double w, double h, json fill, json line) {
    return shape({{"op", "rect"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}}, fill, line);
}

json roundRect(double x, double y, double w, double h, double r, json fill, json line) {
    return shape({{"op", "roundRect"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"r", r}}, fill,
                 line);
}

json circle(double x, double y, double r, json fill, json line) {
    return shape({{"op", "circle"}, {"x", x}, {"y", y}, {"r", r}}, fill, line);
}

json ellipse(double x, double y, double w, double h, json fill) {
    return shape({{"op", "ellipse"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}}, fill, nullptr);
}

json polygon(std::vector<double> points, json fill, json line) {
    return shape({{"op", "polygon"}, {"points", points}}, fill, line);
}

json polyline(std::vector<double> points, json line) {
    return {{"op", "line"}, {"points", points}, {"line", line}};
}

json text(double x, double y, const std::string& words, const std::string& font, double size,
          const std::string& colour, bool bold) {
    return {{"op", "text"}, {"x", x},          {"y", y},       {"text", words},    {"font", font},
            {"size", size}, {"color", colour}, {"bold", bold}, {"align", "center"}};
}

json graphic(double w, double h, json draw, bool centred) {
    json g{{"kind", "graphic"}, {"width", w}, {"height", h}, {"draw", std::move(draw)}};
    if (centred) g["registration"] = "center";
    return g;
}

namespace {

// Draws one button state. The top edge moves down by dy while the bottom stays at h, so the label
// moves by dy / 2 to stay centred: with h 60, size 20 and dy 3, its top goes from 17 to 18.5.
json face(double w, double h, double dy, const std::vector<std::string>& fill,
          const std::string& label, double size, const ButtonStyle& s) {
    return json{
        {"draw",
         {roundRect(0, dy, w, h - dy, s.radius, vertical(fill), stroke(s.lineWidth, s.line)),
          text(w / 2, (h - size * 1.3) / 2 + dy / 2, label, s.font, size, s.textColour, s.bold)}}};
}

}  // namespace

json button(double w, double h, const std::string& label, double size, const ButtonStyle& s) {
    return {{"kind", "button"},
            {"width", w},
            {"height", h},
            {"registration", "center"},
            {"up", face(w, h, 0, s.fill, label, size, s)},
            {"over", face(w, h, 0, s.overFill, label, size, s)},
            {"down", face(w, h, 3, s.fill, label, size, s)}};
}

json switchClip(double w, double h, const std::string& caption, const std::string& icon,
                const ButtonStyle& s) {
    // Everything scales with the height: for h 100 the disc has radius 30 around y 42, the icon's
    // top is at 19.5 and the caption's at 76.
    const double r = h * 0.3;
    auto frame = [&](bool on) {
        json draw = {
            roundRect(0, 0, w, h, s.radius, vertical(s.fill), stroke(s.lineWidth, s.line)),
            circle(w / 2, h * 0.42, r, solid(on ? s.onColour : s.offColour), stroke(2, s.line)),
            text(w / 2, h * 0.42 - r * 0.75, icon, "DejaVu Sans", r * 1.1, "#ffffff", true),
            text(w / 2, h * 0.76, caption + (on ? " ON" : " OFF"), s.font, h * 0.13, s.textColour,
                 s.bold)};
        // The off frame gets a red slash, appended after the icon. Its ends lie 0.8 r out on both
        // axes, about 1.13 r from the centre, so they reach just past the disc's rim.
        if (!on)
            draw.push_back(
                polyline({w / 2 - r * 0.8, h * 0.42 + r * 0.8, w / 2 + r * 0.8, h * 0.42 - r * 0.8},
                         stroke(5, "#c62828")));
        return json{{"label", on ? "on" : "off"}, {"draw", draw}};
    };
    return {{"kind", "clip"},
            {"width", w},
            {"height", h},
            {"registration", "center"},
            {"frames", {frame(true), frame(false)}}};
}

json sound(const std::string& file) {
    return {{"kind", "sound"}, {"file", file}};
}

}  // namespace gameart
