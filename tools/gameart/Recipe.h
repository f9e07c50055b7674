#pragma once
// Small builders of art-manifest entries: draw commands, fills, buttons and switch clips.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameart {

using nlohmann::json;

json solid(const std::string& colour, double alpha = 1);
// A vertical gradient, top colour first.
json vertical(const std::vector<std::string>& colours);
// One colour fading from left to right, from alpha `from` to alpha `to`.
json horizontalFade(const std::string& colour, double from, double to);
json stroke(double width, const std::string& colour, double alpha = 1);

json rect(double x, double y, double w, double h, json fill, json line = nullptr);
json roundRect(double x, double y, double w, double h, double r, json fill, json line = nullptr);
json circle(double x, double y, double r, json fill, json line = nullptr);
json ellipse(double x, double y, double w, double h, json fill);
json polygon(std::vector<double> points, json fill, json line = nullptr);
json polyline(std::vector<double> points, json line);
// Text centred on x, its top at y.
json text(double x, double y, const std::string& words, const std::string& font, double size,
          const std::string& colour, bool bold = false);

// The look of a game's buttons and switches.
struct ButtonStyle {
    std::vector<std::string> fill;  // vertical gradient, top first
    std::vector<std::string> overFill;
    std::string line;
    double lineWidth = 3;
    double radius = 14;
    std::string font;
    std::string textColour;
    bool bold = false;
    std::string onColour;   // switch on
    std::string offColour;  // switch off
};

json graphic(double w, double h, json draw, bool centred);
// A button of three states with its label, registered at its centre.
json button(double w, double h, const std::string& label, double size, const ButtonStyle& s);
// A two-frame switch: frame 1 "on", frame 2 "off", with its caption.
json switchClip(double w, double h, const std::string& caption, const std::string& icon,
                const ButtonStyle& s);
json sound(const std::string& file);

}  // namespace gameart
