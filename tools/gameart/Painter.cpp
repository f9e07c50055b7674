/*
 * Turns scene calls into a list of JSON drawing operations for a 1024 by 600 picture, and keeps a
 * second list of ledges, the strips where things can stand. Shapes join draw_ in call order, so a
 * backdrop comes first, then the props, then atmosphere(). Many large props first cut their own
 * area out of ledges_ with keepClear() and only then add a surface with ledge(), while sea() drops
 * the ledges it floods. The fields of style_ decide outlines, lighting and how several props are
 * built. Random sizes come from the shared rng_, so one draw more or less changes what follows.
 */
#include "gameart/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameart/Recipe.h"

namespace gameart {

namespace {

// The picture's width and height in pixels. Backdrops are filled to these edges, and the pattern
// loops of the rooms stop at them.
constexpr double kW = 1024;
constexpr double kH = 600;
constexpr double kPi = 3.14159265358979323846;

// Reads two hex digits starting at position at, so a colour must be written "#rrggbb" and at must
// be 1, 3 or 5. Other text makes std::stoi or substr throw. The empty outline colour of velmora
// must therefore not be passed to mix().
int hexOf(const std::string& c, int at) {
    return std::stoi(c.substr(static_cast<std::size_t>(at), 2), nullptr, 16);
}

// A glow: both stops have the same colour and only the opacity runs from inner to outer. With
// outer at 0 the shape fades out and shows no rim.
json radial(const std::string& colour, double inner, double outer) {
    return {{"type", "radial"},
            {"colors", {colour, colour}},
            {"alphas", {inner, outer}},
            {"ratios", {0, 255}}};
}

}  // namespace

// Blends each channel on its own: t = 0 gives a, t = 1 gives b. White mixed 0.35 towards black has
// channels of 255 * 0.65 = 165.75, rounded to 166, so the result is "#a6a6a6".
std::string mix(const std::string& a, const std::string& b, double t) {
    char out[8];
    const auto ch = [&](int at) {
        return static_cast<int>(std::lround(hexOf(a, at) * (1 - t) + hexOf(b, at) * t));
    };
    // The buffer holds exactly '#', six digits and the closing null. That fits as long as t stays
    // between 0 and 1, because each channel then stays within two hex digits.
    std::snprintf(out, sizeof out, "#%02x%02x%02x", ch(1), ch(3), ch(5));
    return out;
}

// The values are matched to the fields of Style by position, so the three lists must change
// together with that struct. A name that is neither "tarrowind" nor "ossenby" gets the velmora
// style at the end.
Style styleOf(const std::string& game) {
    if (game == "tarrowind")
        return {"#0b2545", 1.5, "#f4d35e", "#13315c", "#0b2545", 0.45, true, Style::Look::Nautical};
    if (game == "ossenby")
        return {"#3b1f5c", 3.5, "#ffe08a", "#ffb347", "#3b1f5c", 0.0, false, Style::Look::Comic};
    // velmora: dusk, no outlines
    return {"", 0, "#f6d58e", "#4e0f19", "#2b1640", 0.5, false, Style::Look::Carved};
}

// Gives JSON null when the style has no outline colour. Callers can ask for an outline without
// checking the style first, and in velmora the shape simply gets none.
json Painter::lineOf() const {
    return style_.outline.empty() ? json(nullptr) : stroke(style_.outlineWidth, style_.outline);
}

// The gameart:: prefix is needed because the plain name would find this member function instead of
// the free one that builds the JSON. circle() and ellipse() need it for the same reason.
void Painter::rect(double x, double y, double w, double h, const json& fill, bool outlined) {
    draw_.push_back(gameart::rect(x, y, w, h, fill, outlined ? lineOf() : json(nullptr)));
}
void Painter::round(double x, double y, double w, double h, double r, const json& fill,
                    bool outlined) {
    draw_.push_back(roundRect(x, y, w, h, r, fill, outlined ? lineOf() : json(nullptr)));
}
void Painter::circle(double x, double y, double r, const json& fill, bool outlined) {
    draw_.push_back(gameart::circle(x, y, r, fill, outlined ? lineOf() : json(nullptr)));
}
// Here x and y are the upper left corner of the box round the ellipse, whereas circle() takes its
// centre. There is no outline flag either, so an ellipse never receives the style's outline.
void Painter::ellipse(double x, double y, double w, double h, const json& fill) {
    draw_.push_back(gameart::ellipse(x, y, w, h, fill));
}
void Painter::poly(const std::vector<double>& pts, const json& fill, bool outlined) {
    draw_.push_back(polygon(pts, fill, outlined ? lineOf() : json(nullptr)));
}
// Uses the width and colour it is given and not the style's outline, so these strokes also appear
// in a style without outlines. The points are a flat list of x, y pairs.
void Painter::line(const std::vector<double>& pts, double width, const std::string& colour,
                   double alpha) {
    draw_.push_back(polyline(pts, stroke(width, colour, alpha)));
}
void Painter::emoji(const std::string& glyph, double x, double y, double size, double rot,
                    double tintAmount, double alpha) {
    json e{{"op", "emoji"},
           {"text", glyph},
           {"x", std::lround(x)},
           {"y", std::lround(y)},
           {"size", std::lround(size)}};
    // Rotation, tint and alpha are written only when they differ from no turn, no tint and full
    // opacity. Position, size and angle are rounded to whole numbers.
    if (rot != 0) e["rot"] = std::lround(rot);
    if (tintAmount > 0) {
        e["tint"] = style_.shade;
        // Rounded to two decimals, so 0.126 is written as 0.13. The tint colour is the style's
        // shade, which lets one glyph blend into differently lit scenes.
        e["tintAmount"] = std::round(tintAmount * 100) / 100;
    }
    if (alpha < 1) e["alpha"] = std::round(alpha * 100) / 100;
    draw_.push_back(e);
}

// ---- rooms

void Painter::room(const std::string& top, const std::string& bottom, Wall wall, double floorY,
                   const std::string& floorA, const std::string& floorB, Floor floor) {
    // The order matters here: wall colour, wall pattern, floor, then skirting. Rows of bricks,
    // tiles or stones may run below floorY, and the floor painted afterwards covers the excess.
    rect(0, 0, kW, floorY, vertical({top, bottom}), false);
    const std::string dark = mix(bottom, "#000000", 0.35);
    const std::string pale = mix(top, "#ffffff", 0.25);
    switch (wall) {
        case Wall::Plain:
            break;
        case Wall::Stripes:
            for (double x = 0; x < kW; x += 64) rect(x, 0, 28, floorY, solid(pale, 0.18), false);
            break;
        case Wall::Paper:
            // Rows are 56 apart and every second one is shifted by half the 64 pixel spacing. At y
            // = 30 the integer division gives 0 and the diamonds start at x = 16; at y = 86 it
            // gives 1 and they start at 48.
            for (double y = 30; y < floorY - 20; y += 56)
                for (double x = (static_cast<int>(y) / 56 % 2) * 32 + 16; x < kW; x += 64)
                    poly({x, y - 9, x + 7, y, x, y + 9, x - 7, y}, solid(pale, 0.35), false);
            break;
        case Wall::Bricks:
            // Each brick is 56 by 26 in a cell of 60 by 30, which leaves the mortar joints. Odd
            // rows start at -30, half a brick to the left, so the joints are staggered and the row
            // still begins at the wall's edge.
            for (double y = 0; y < floorY; y += 30)
                for (double x = (static_cast<int>(y) / 30 % 2) * -30; x < kW; x += 60)
                    draw_.push_back(gameart::rect(x + 2, y + 2, 56, 26,
                                                  solid(mix(bottom, "#000000", rng_.real(0, 0.2))),
                                                  stroke(1, dark, 0.6)));
            break;
        case Wall::Planks:
            for (double x = 0; x < kW; x += 48) {
                rect(x, 0, 48, floorY, solid(mix(bottom, top, rng_.real(0, 0.5)), 0.6), false);
                line({x, 0, x, floorY}, 2, dark, 0.7);
            }
            break;
        case Wall::Tiles:
            for (double y = 0; y < floorY; y += 40) line({0, y, kW, y}, 1.5, pale, 0.6);
            for (double x = 0; x < kW; x += 40) line({x, 0, x, floorY}, 1.5, pale, 0.6);
            break;
        case Wall::Stone:
            // Each row starts up to 40 pixels off the left edge, so the joints do not line up from
            // row to row. Widths and steps are drawn separately, so a stone of 100 followed by a
            // step of 60 is overlapped by its neighbour.
            for (double y = 0; y < floorY; y += 46)
                for (double x = -rng_.real(0, 40); x < kW; x += rng_.real(60, 110))
                    draw_.push_back(roundRect(x, y + 3, rng_.real(50, 100), 40, 10,
                                              solid(mix(bottom, pale, rng_.real(0, 0.4))),
                                              stroke(2, dark, 0.5)));
            break;
    }
    // floor
    rect(0, floorY, kW, kH - floorY, vertical({floorA, floorB}), false);
    const std::string seam = mix(floorB, "#000000", 0.4);
    if (floor == Floor::Boards) {
        // Seams are squeezed towards the middle at the far end to give depth. The seam that meets
        // the bottom edge at x = -400 meets the wall at 512 - 912 * 0.55 = 10.4, so the loop has
        // to start and end well outside the picture for the boards to fill the far edge.
        for (double x = -400; x < kW + 400; x += 70)
            line({kW / 2 + (x - kW / 2) * 0.55, floorY, x, kH}, 2, seam, 0.6);
    } else if (floor == Floor::Tiles || floor == Floor::Stone) {
        // The rows widen towards the viewer because each step is 1.35 times the last. The lines
        // lie at floorY, then 14, 32.9 and about 58.4 pixels below it.
        for (double y = floorY, step = 14; y < kH; y += step, step *= 1.35)
            line({0, y, kW, y}, 1.5, seam, 0.6);
        for (double x = -600; x < kW + 600; x += 90)
            line({kW / 2 + (x - kW / 2) * 0.45, floorY, x, kH}, 1.5, seam, 0.6);
    } else {
        for (double y = floorY + 10; y < kH; y += 18) line({0, y, kW, y}, 1, seam, 0.15);
    }
    // Painted after the floor, from 12 above floorY to 2 below it, so it hides the join between
    // wall and floor.
    rect(0, floorY - 12, kW, 14, solid(mix(floorA, "#000000", 0.3)), false);
    // The floor is a ledge with depth: it begins 14 below the wall and reaches down to y = 490.
    // With floorY = 380 the depth is 96; for a floorY beyond 476 the maximum keeps it at 0 instead
    // of letting it turn negative.
    ledge(0, kW, floorY + 14, std::max(0.0, 490 - floorY - 14));
}

void Painter::window(double x, double y, double w, double h, const std::string& view,
                     const std::string& frame) {
    // Night comes either from the style or from the view's name. It is tested before the vignette
    // below, so tarrowind, which also has a vignette, gets a night sky and not a dusk one.
    const bool night = style_.night || view == "night";
    rect(x - 10, y - 10, w + 20, h + 20, solid(frame));
    // The sky has three cases in this order: night, dusk for a style with a vignette, and plain
    // daylight for the rest.
    rect(x, y, w, h,
         vertical(night                      ? std::vector<std::string>{"#0b1a3a", "#2a4a7a"}
                  : style_.vignetteAlpha > 0 ? std::vector<std::string>{"#4a2a6a", "#e0905a"}
                                             : std::vector<std::string>{"#7ec8f0", "#d8f2ff"}));
    // moonShown_ is shared with moon(), so a picture with several windows shows the moon in the
    // first one only. If moon() has already been called, the windows leave theirs out.
    if (night && !moonShown_) {
        circle(x + w * 0.75, y + h * 0.25, std::min(w, h) * 0.1, solid("#f4f1de"), false);
        moonShown_ = true;
    }
    const std::string far = night ? "#101828" : mix("#3a2a4a", "#7a6a8a", 0.5);
    // A view name that none of these branches knows leaves just the sky behind the glass bars.
    if (view == "town" || view == "night") {
        // Each house takes a quarter of the window's width, less a gap of 4. The roof is 16 pixels
        // high and overlaps the wall on both sides.
        for (double bx = x; bx < x + w; bx += w / 4) {
            const double bh = h * rng_.real(0.25, 0.5);
            rect(bx, y + h - bh, w / 4 - 4, bh, solid(far), false);
            poly({bx - 2, y + h - bh, bx + w / 8 - 2, y + h - bh - 16, bx + w / 4 - 2, y + h - bh},
                 solid(far), false);
            // The houses have a lit window only at night or at dusk; by day the walls stay dark.
            if (night || style_.vignetteAlpha > 0)
                rect(bx + w / 12, y + h - bh + 10, 6, 8, solid(style_.light), false);
        }
    } else if (view == "sea") {
        rect(x, y + h * 0.6, w, h * 0.4, vertical({"#1b4f72", "#0b2545"}), false);
        emoji("\u26F5", x + w * 0.3, y + h * 0.55, h * 0.25, 0, 0.3);
    } else if (view == "garden") {
        rect(x, y + h * 0.62, w, h * 0.38, solid("#4fa83d"), false);
        emoji("\U0001F333", x + w * 0.7, y + h * 0.6, h * 0.4, 0, 0.2);
    }
    // The glazing bars come after the view so that they cross it. The sill follows and carries the
    // ledge, which therefore lies 6 pixels below the opening and not at its bottom edge.
    rect(x + w / 2 - 4, y, 8, h, solid(frame), false);
    rect(x, y + h / 2 - 4, w, 8, solid(frame), false);
    rect(x - 16, y + h + 6, w + 32, 12, solid(mix(frame, "#ffffff", 0.15)));
    ledge(x - 12, x + w + 12, y + h + 6);
}

void Painter::curtains(double x, double y, double w, double h, const std::string& colour) {
    const std::string dark = mix(colour, "#000000", 0.35);
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? x : x + w;
        // The sign that mirrors the right curtain: multiplied by d, each offset points into the
        // window from its own side. For w = 200 a curtain reaches 44 pixels in at the top, 24 at
        // the waist and 40 at the hem.
        const double d = side == 0 ? 1 : -1;
        poly({cx - d * 20, y, cx + d * w * 0.22, y, cx + d * w * 0.12, y + h * 0.5,
              cx + d * w * 0.2, y + h, cx - d * 20, y + h},
             vertical({colour, dark}));
        // The folds sit at fixed distances of 12, 24 and 36 pixels at the top, whatever the width
        // of the window, and draw slightly together towards the hem.
        for (int f = 1; f < 4; ++f)
            line({cx + d * f * 12, y, cx + d * f * 10, y + h}, 2, dark, 0.5);
    }
    // Painted last so that the rod lies in front of the curtains' upper edge.
    rect(x - 30, y - 12, w + 60, 10, solid("#b8862b"));
}

void Painter::door(double x, double y, double w, double h, const std::string& wood) {
    round(x, y, w, h, 8, vertical({wood, mix(wood, "#000000", 0.3)}));
    round(x + 12, y + 14, w - 24, h * 0.4, 6, solid(mix(wood, "#000000", 0.15)));
    round(x + 12, y + h * 0.5, w - 24, h * 0.42, 6, solid(mix(wood, "#000000", 0.15)));
    circle(x + w - 18, y + h * 0.52, 6, solid("#e8c15a"));
}

// y is the top of the first plank and the others follow at steps of gap. Each plank is a separate
// ledge, and the supports under or above it depend on the style's look.
void Painter::shelves(double x, double y, double w, int rows, double gap, const std::string& wood) {
    for (int r = 0; r < rows; ++r) {
        const double sy = y + r * gap;
        rect(x, sy, w, 12, solid(wood));
        finish(x, sy, w, 12, wood);
        if (style_.look == Style::Look::Nautical) {  // planks hung on ropes
            // The ropes of the top plank run up 60 pixels; those of a lower plank run up to the
            // plank above, so the whole set appears to hang from one pair of ropes.
            for (const double rx : {x + 16, x + w - 16})
                line({rx, r == 0 ? sy - 60 : sy - gap, rx, sy}, 2.5, "#c9b68f");
        } else if (style_.look == Style::Look::Comic) {  // round pegs
            for (const double rx : {x + 24, x + w - 24})
                circle(rx, sy + 18, 7, solid(mix(wood, "#000000", 0.2)));
        } else {  // carved brackets
            poly({x + 14, sy + 12, x + 34, sy + 12, x + 14, sy + 32},
                 solid(mix(wood, "#000000", 0.3)));
            poly({x + w - 14, sy + 12, x + w - 34, sy + 12, x + w - 14, sy + 32},
                 solid(mix(wood, "#000000", 0.3)));
        }
        // The last value is the free height above the plank: the gap less the 12 pixels of the
        // plank overhead, so 78 for a gap of 90. The top row passes 0 because no plank of this set
        // lies above it.
        ledge(x + 10, x + w - 10, sy, 0, r == 0 ? 0 : gap - 12);
    }
}

void Painter::bookcase(double x, double y, double w, double h, const std::string& wood) {
    rect(x, y, w, h, solid(mix(wood, "#000000", 0.45)));
    // Shelves are about 95 pixels high, with at least two of them. A height of 300 gives 3 rows of
    // 100, and a height of 150 gives 2 rows of 75.
    const int rows = std::max(2, static_cast<int>(h / 95));
    const double gap = h / rows;
    // The random index below runs from 0 to 8 to match these nine colours. Adding or removing one
    // means changing that range too.
    static const char* spines[] = {"#8e2a37", "#1b998b", "#e8c15a", "#3f5f8f", "#6a8f3a",
                                   "#a0522d", "#5a3a7a", "#d9824b", "#2f4f4f"};
    for (int r = 0; r < rows; ++r) {
        const double by = y + r * gap + 8, bottom = y + (r + 1) * gap;
        // books fill about two thirds of each shelf; the rest stays free for things
        for (double bx = x + 10; bx < x + w * 0.62; bx += rng_.real(11, 20)) {
            const double bh = rng_.real(gap * 0.5, gap * 0.85);
            rect(bx, bottom - bh, rng_.real(9, 17), bh, solid(spines[rng_.whole(0, 8)]), false);
        }
        rect(x, bottom - 4, w, 10, solid(wood));
        // The ledge starts at 62 percent of the width, the same limit that stops the row of books,
        // so new things go beside the books and not into them.
        ledge(x + w * 0.62, x + w - 8, bottom - 4, 0, gap - 10);
        (void)by;
    }
    // The top and sides are painted after the books and boards, so the frame covers their ends.
    rect(x - 6, y - 12, w + 12, 14, solid(wood));
    rect(x - 4, y, 10, h, solid(wood), false);
    rect(x + w - 6, y, 10, h, solid(wood), false);
    finish(x - 6, y - 12, w + 12, 14, wood);
    if (style_.look == Style::Look::Carved) {  // a carved crest with a gold rosette
        poly({x + w * 0.3, y - 12, x + w * 0.5, y - 40, x + w * 0.7, y - 12}, solid(wood));
        circle(x + w * 0.5, y - 22, 6, solid("#e8c15a"), false);
        // The crest fills the middle of the top from 30 to 70 percent. The surface is therefore
        // split into two ledges, one on each side; the other looks have a flat top and get a
        // single ledge.
        ledge(x, x + w * 0.28, y - 12);
        ledge(x + w * 0.72, x + w, y - 12);
    } else {
        if (style_.look == Style::Look::Nautical)  // a rail of rope on every shelf at sea
            for (int r = 0; r < rows; ++r)
                line({x + 4, y + (r + 1) * gap - 24, x + w - 4, y + (r + 1) * gap - 24}, 3,
                     "#c9b68f", 0.9);
        ledge(x, x + w, y - 12);
    }
}

void Painter::table(double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.35);
    // h is the length of the legs and not the height of the table. They start at y + 12, hidden
    // behind the 16 pixel top painted afterwards, so the feet stand at y + h + 12.
    rect(x + 14, y + 12, 14, h, solid(dark));
    rect(x + w - 28, y + 12, 14, h, solid(dark));
    rect(x, y, w, 16, vertical({mix(wood, "#ffffff", 0.15), wood}));
    finish(x, y, w, 16, wood);
    ellipse(x + 10, y + h + 4, w - 20, 14, solid("#000000", 0.18));
    ledge(x + 8, x + w - 8, y);
}

void Painter::counter(double x, double y, double w, double h, const std::string& front,
                      const std::string& top) {
    rect(x, y, w, h, vertical({front, mix(front, "#000000", 0.3)}));
    // A panel is added only if its full 60 pixels fit. For w = 300 they start at 20, 110 and 200;
    // the next, at 290, would run over the end. h must be more than 40, or the panels have no
    // height.
    for (double px = x + 20; px + 60 < x + w; px += 90)
        round(px, y + 20, 60, h - 40, 6, solid(mix(front, "#000000", 0.12)));
    rect(x - 10, y - 14, w + 20, 16, solid(top));
    // The worktop rises 14 above y, so things stand there and not at the y that was passed in.
    ledge(x, x + w, y - 14);
}

void Painter::cabinet(double x, double y, double w, double h, const std::string& wood) {
    rect(x, y, w, h, vertical({wood, mix(wood, "#000000", 0.3)}));
    // The doors leave 8 pixels between them. For w = 200 they cover 8 to 96 and 104 to 192, with
    // the knobs 10 pixels to either side of the middle.
    rect(x + 8, y + 10, w / 2 - 12, h - 20, solid(mix(wood, "#000000", 0.12)));
    rect(x + w / 2 + 4, y + 10, w / 2 - 12, h - 20, solid(mix(wood, "#000000", 0.12)));
    circle(x + w / 2 - 10, y + h / 2, 4, solid("#e8c15a"), false);
    circle(x + w / 2 + 10, y + h / 2, 4, solid("#e8c15a"), false);
    rect(x - 6, y - 10, w + 12, 12, solid(mix(wood, "#ffffff", 0.1)));
    finish(x + 8, y + 10, w / 2 - 12, h - 20, mix(wood, "#000000", 0.12));
    finish(x + w / 2 + 4, y + 10, w / 2 - 12, h - 20, mix(wood, "#000000", 0.12));
    ledge(x, x + w, y - 10);
}

void Painter::fireplace(double x, double y, double w, double h, const std::string& stone) {
    rect(x, y, w, h, solid(stone));
    round(x + w * 0.2, y + h * 0.3, w * 0.6, h * 0.7, 30, solid("#1a0f0a"));
    // The glow fades to nothing at its rim, and the flame is laid over it. Both must follow the
    // dark opening, which would otherwise hide them.
    ellipse(x + w * 0.3, y + h * 0.7, w * 0.4, h * 0.35, radial("#ff9933", 0.9, 0));
    poly({x + w * 0.38, y + h, x + w * 0.45, y + h * 0.65, x + w * 0.5, y + h * 0.8, x + w * 0.56,
          y + h * 0.6, x + w * 0.63, y + h},
         solid("#ffb347"), false);
    rect(x - 14, y - 4, w + 28, 18, solid(mix(stone, "#000000", 0.25)));
    switch (style_.look) {
        case Style::Look::Carved:  // a marble mantel on carved corbels, a gilt edge
            // Repaints the plain mantel from above at the same place and size, now as marble, so
            // the shared ledge at the end still fits.
            rect(x - 14, y - 4, w + 28, 18, vertical({mix(stone, "#ffffff", 0.35), stone}));
            line({x - 14, y + 14, x + w + 14, y + 14}, 2, "#e8c15a", 0.7);
            for (const double cx : {x, x + w - 18})
                poly({cx, y + 14, cx + 18, y + 14, cx + 12, y + 44, cx + 6, y + 44},
                     solid(mix(stone, "#ffffff", 0.2)));
            break;
        case Style::Look::Nautical:  // blue and white tiles round an iron grate
            // A column of tiles runs down each side, 4 pixels in from the edge and 18 wide. The
            // opening starts at a fifth of the width, so w has to be at least 110 for the tiles to
            // stay beside it.
            for (double ty = y + 18; ty < y + h - 10; ty += 22)
                for (const double tx : {x + 4, x + w - 22}) {
                    rect(tx, ty, 18, 18, solid("#eef4ed"), false);
                    circle(tx + 9, ty + 9, 5, solid("#3a6a9a"), false);
                }
            // The grate follows the flame so that its bars stand in front of the fire.
            for (double gx = x + w * 0.3; gx < x + w * 0.7; gx += 12)
                line({gx, y + h * 0.75, gx, y + h}, 3, "#2a2c30");
            break;
        case Style::Look::Comic:  // round bricks under a wavy shelf
            // The rows of bricks start only above 30 percent of the height, where the opening
            // begins, because they are painted after the fire and run across the full width.
            for (double by = y + 18; by < y + h * 0.3; by += 16)
                for (double bx = x + 6; bx < x + w - 26; bx += 34)
                    round(bx, by, 28, 12, 6, solid(mix(stone, "#ffffff", 0.15)), false);
            break;
    }
    ledge(x - 10, x + w + 10, y - 4);
}

void Painter::painting(double x, double y, double w, double h, const std::string& frame) {
    rect(x, y, w, h, solid(frame));
    rect(x + 8, y + 8, w - 16, h - 16, vertical({"#6a8fb0", "#c9b27a"}), false);
    ellipse(x + 8, y + h * 0.55, w - 16, h * 0.4, solid("#4f7a3d"));
}

void Painter::wallClock(double x, double y, double r) {
    circle(x, y, r + 6, solid("#7a4f1d"));
    circle(x, y, r, solid("#fbefd0"));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        circle(x + std::cos(a) * r * 0.8, y + std::sin(a) * r * 0.8, 2, solid("#4a2a0c"), false);
    }
    // The hands are fixed: the short thick one points to about two and the long thin one to just
    // before twelve, so every clock reads shortly before two.
    line({x, y, x + r * 0.5, y - r * 0.3}, 3, "#4a2a0c");
    line({x, y, x - r * 0.1, y - r * 0.7}, 2, "#4a2a0c");
}

void Painter::rug(double x, double y, double w, double h, const std::string& a,
                  const std::string& b) {
    // Three ovals, each inset into the last. The innermost loses 80 from the width and 36 from the
    // height, so the rug must be larger than that.
    ellipse(x, y, w, h, solid(a));
    ellipse(x + 16, y + 8, w - 32, h - 16, solid(b));
    ellipse(x + 40, y + 18, w - 80, h - 36, solid(a, 0.6));
}

void Painter::barrel(double x, double y, double w, double h) {
    const std::string wood = "#8b5a2b";
    round(x, y, w, h, w * 0.3, vertical({"#a0522d", "#5a3214"}));
    for (double f : {0.15, 0.5, 0.85}) rect(x, y + h * f - 4, w, 8, solid("#3a3a3a"), false);
    // The lid lies from 6 above y to 10 below it, so that it looks like a round top seen slightly
    // from above. The ledge at y runs through this oval.
    ellipse(x + w * 0.1, y - 6, w * 0.8, 16, solid(mix(wood, "#ffffff", 0.2)));
    ledge(x + 6, x + w - 6, y);
}

void Painter::crate(double x, double y, double w, double h, const std::string& wood) {
    rect(x, y, w, h, solid(wood));
    const std::string dark = mix(wood, "#000000", 0.35);
    switch (style_.look) {
        case Style::Look::Carved:  // a chest bound in iron, with its lock
            woodGrain(x, y, w, h, wood);
            for (double f : {0.12, 0.88}) rect(x + w * f - 5, y, 10, h, solid("#3a3a40"), false);
            rect(x, y + h * 0.2, w, 6, solid("#3a3a40"), false);
            round(x + w / 2 - 9, y + h * 0.2, 18, 22, 4, solid("#c9962f"), false);
            break;
        case Style::Look::Nautical:  // a fish box of slats with rope handles
            // Slats fall at 25, 50 and 75 percent. These fractions are exact in binary, so the
            // loop stops cleanly at 1 and draws no line on the bottom edge.
            for (double f = 0.25; f < 1; f += 0.25)
                line({x, y + h * f, x + w, y + h * f}, 2, dark, 0.7);
            woodGrain(x, y, w, h, wood);
            // The rings go straight to gameart::circle because the member circle() can stroke only
            // with the style's outline, and these need the colour of rope and no fill.
            for (double f : {0.08, 0.92})
                draw_.push_back(
                    gameart::circle(x + w * f, y + h * 0.3, 7, nullptr, stroke(3, "#c9b68f")));
            break;
        case Style::Look::Comic:  // a fruit crate with a round label
            for (double f = 0.33; f < 1; f += 0.33)
                line({x, y + h * f, x + w, y + h * f}, 3, dark, 0.8);
            circle(x + w / 2, y + h / 2, std::min(w, h) * 0.2, solid("#ffd23f"));
            circle(x + w / 2, y + h / 2, std::min(w, h) * 0.1, solid("#e63946"), false);
            break;
    }
    // With a null fill this adds only the outline. It is needed again because the bands, grain and
    // slats were painted over the first one.
    rect(x, y, w, h, nullptr);
    ledge(x + 4, x + w - 4, y);
}

void Painter::stove(double x, double y, double w, double h) {
    switch (style_.look) {
        case Style::Look::Carved:  // a brick range with a copper hood
            rect(x - 20, y - 120, w + 40, 30, vertical({"#d08a4a", "#8a4a1a"}));
            poly({x - 20, y - 90, x + w + 20, y - 90, x + w, y - 10, x, y - 10},
                 vertical({"#b8702a", "#6a3a10"}));
            line({x - 20, y - 92, x + w + 20, y - 92}, 3, "#f0c080", 0.8);
            // The front comes before the bricks, and the arched opening follows them. Rows are 18
            // apart and every second one is shifted by 15, half the 30 pixel brick spacing.
            rect(x, y, w, h, solid("#8a4a30"));
            for (double by = y + 6; by < y + h; by += 18)
                for (double bx = x + (static_cast<int>((by - y) / 18) % 2) * 15; bx < x + w;
                     bx += 30)
                    rect(bx + 1, by, 28, 16, solid(mix("#9a5a3a", "#000000", rng_.real(0, 0.2))),
                         false);
            round(x + w * 0.2, y + h * 0.35, w * 0.6, h * 0.45, w * 0.3, solid("#1a0d08"));
            ellipse(x + w * 0.25, y + h * 0.55, w * 0.5, h * 0.3, radial("#ff9933", 0.9, 0));
            rect(x - 8, y - 10, w + 16, 12, solid("#5a3a2a"));
            break;
        case Style::Look::Nautical: {  // a cast-iron pot-bellied stove with its flue
            // The flue runs from the top edge of the picture down to the stove, so it reaches the
            // ceiling wherever the stove is placed. The loop after it sets a collar every 70
            // pixels.
            rect(x + w * 0.42, 0, w * 0.16, y, solid("#2a2c30"));
            for (double ry = 40; ry < y; ry += 70)
                rect(x + w * 0.4, ry, w * 0.2, 6, solid("#4a4c52"), false);
            round(x + w * 0.1, y, w * 0.8, h * 0.8, w * 0.35, vertical({"#4a4c52", "#1a1c20"}));
            circle(x + w * 0.5, y + h * 0.42, w * 0.16, solid("#ff8c3a"));
            circle(x + w * 0.5, y + h * 0.42, w * 0.16, radial("#ffd080", 0.8, 0), false);
            // The legs splay outwards: the one starting at 20 percent of the width ends at 10, and
            // the one at 80 ends at 90.
            for (const double lx : {0.2, 0.8})
                line({x + w * lx, y + h * 0.75, x + w * (lx < 0.5 ? 0.1 : 0.9), y + h}, 6,
                     "#1a1c20");
            rect(x - 8, y - 10, w + 16, 12, solid("#4a4c52"));
            for (double nx = x; nx < x + w + 8; nx += 24)
                circle(nx, y - 4, 2, solid("#b8862b"), false);
            break;
        }
        case Style::Look::Comic:  // an enamel cooker with round knobs and a glass door
            rect(x + w * 0.4, 0, w * 0.2, y, solid("#2f2f2f"));
            round(x, y, w, h, 18, vertical({"#fff0f4", "#ffc0d0"}));
            round(x + w * 0.15, y + h * 0.35, w * 0.7, h * 0.5, 14, solid("#3b1f5c"));
            round(x + w * 0.22, y + h * 0.42, w * 0.56, h * 0.36, 10, solid("#ff9a3a"));
            for (double f : {0.25, 0.5, 0.75}) circle(x + w * f, y + h * 0.17, 9, solid("#ff7f11"));
            rect(x - 8, y - 10, w + 16, 12, solid("#ffffff"));
            break;
    }
    // One ledge serves the three looks because each of them ends with a plate at y - 10. A new
    // look has to put its plate at the same height.
    ledge(x, x + w, y - 10);
}

// ---- outdoors

void Painter::sky(const std::string& top, const std::string& bottom, double horizon) {
    // down to the bottom, so nothing shows through below the horizon
    rect(0, 0, kW, kH, vertical({top, bottom}), false);
    (void)horizon;
}

void Painter::sun(double x, double y, double r) {
    // The halo comes first so that the disc covers its brightest part. It fades to nothing at 2.2
    // times the radius.
    circle(x, y, r * 2.2, radial(style_.light, 0.5, 0), false);
    circle(x, y, r, solid(style_.light));
}

void Painter::moon(double x, double y, double r) {
    // Tells window() to leave out its own moon. This works only for windows painted later, so the
    // moon must be called before them.
    moonShown_ = true;
    circle(x, y, r * 2.5, radial("#f4f1de", 0.35, 0), false);
    circle(x, y, r, solid("#f4f1de"), false);
    circle(x + r * 0.3, y - r * 0.2, r * 0.25, solid("#d8d4c0"), false);
}

void Painter::stars(int count, double maxY) {
    for (int i = 0; i < count; ++i)
        circle(rng_.real(0, kW), rng_.real(0, maxY), rng_.real(0.8, 2.2), solid("#fff4d0"), false);
}

void Painter::clouds(int count, double maxY, const std::string& colour) {
    for (int i = 0; i < count; ++i) {
        // One scale s sizes the whole cloud. At s = 1 the four puffs start 34 apart and are 80
        // wide, so they overlap into one shape, and every second one sits 14 higher.
        const double x = rng_.real(0, kW), y = rng_.real(30, maxY), s = rng_.real(0.6, 1.3);
        for (int k = 0; k < 4; ++k)
            ellipse(x + k * 34 * s - 50 * s, y - (k % 2) * 14 * s, 80 * s, 40 * s,
                    solid(colour, 0.85));
    }
}

void Painter::hills(double y, const std::string& colour, double amp) {
    std::vector<double> pts{0, kH};
    // The ridge runs from left to right in steps of 32, between the two bottom corners that close
    // the shape. It stays between y and y - 1.2 * amp, so 60 pixels at most for amp = 50. amp also
    // shifts the wave, so layers with different amp have different outlines.
    for (double x = 0; x <= kW; x += 32) {
        pts.push_back(x);
        pts.push_back(y - amp * (0.5 + 0.5 * std::sin(x / 150 + amp)) - rng_.real(0, amp * 0.2));
    }
    pts.insert(pts.end(), {kW, kH});
    poly(pts, solid(colour), false);
}

// Drops each ledge whose top lies between 20 above the water line and bottom; the ledge goes as a
// whole and is not trimmed. For y = 360 a floor at 350 goes and one at 330 stays. Call it before
// boat(), or the boat's deck may be dropped as well.
void Painter::sea(double y, double bottom, const std::string& top, const std::string& deep) {
    rect(0, y, kW, bottom - y, vertical({top, deep}), false);
    // nothing stands on water: a floor that the sea covers is no floor
    std::erase_if(ledges_, [&](const Ledge& l) { return l.y >= y - 20 && l.y <= bottom; });
    for (int i = 0; i < 30; ++i) {
        const double wy = rng_.real(y + 6, bottom - 6);
        const double wx = rng_.real(-20, kW);
        line({wx, wy, wx + 20, wy - 4, wx + 40, wy}, 2, "#ffffff", 0.25);
    }
}

void Painter::tree(double x, double y, double h, const std::string& leaves) {
    // y is the foot of the tree. Only the trunk is cut out of the ledges, not the crown: for h =
    // 200 that is 32 pixels across, from 90 above the foot to 6 below it.
    keepClear(x - h * 0.08, x + h * 0.08, y - h * 0.45, y + 6);
    rect(x - h * 0.05, y - h * 0.45, h * 0.1, h * 0.45, solid("#6b4226"));
    const std::string dark = mix(leaves, "#000000", 0.25);
    circle(x, y - h * 0.65, h * 0.3, solid(dark));
    circle(x - h * 0.18, y - h * 0.55, h * 0.2, solid(leaves));
    circle(x + h * 0.16, y - h * 0.72, h * 0.22, solid(leaves));
}

void Painter::fence(double x0, double x1, double y, double h, const std::string& wood) {
    // The rails come first and the pickets cover them. A picket starts every 34 pixels before x1
    // and is 20 wide, so the last one can extend past x1 by nearly its own width.
    rect(x0, y - h * 0.7, x1 - x0, 10, solid(wood));
    rect(x0, y - h * 0.3, x1 - x0, 10, solid(wood));
    for (double x = x0; x < x1; x += 34)
        poly({x, y, x, y - h, x + 10, y - h - 10, x + 20, y - h, x + 20, y}, solid(wood));
}

void Painter::stall(double x, double y, double w, double h, const std::string& a,
                    const std::string& b) {
    // Has to come before counter() at the end. That call adds the stall's own ledge, which would
    // be cut away again if the area were cleared afterwards.
    keepClear(x, x + w, y, y + h + 8);
    rect(x + 6, y, 10, h, solid("#6b4226"));
    rect(x + w - 16, y, 10, h, solid("#6b4226"));
    // Six strips of awning in turn, starting with colour b. Each hangs straight for 36 pixels and
    // ends in a point at 48.
    for (int i = 0; i < 6; ++i)
        poly({x + i * w / 6, y, x + (i + 1) * w / 6, y, x + (i + 1) * w / 6, y + 36,
              x + (i + 0.5) * w / 6, y + 48, x + i * w / 6, y + 36},
             solid(i % 2 ? a : b));
    counter(x, y + h * 0.62, w, h * 0.38, mix(a, "#000000", 0.3), "#c98a4a");
}

void Painter::tent(double x, double y, double w, double h, const std::string& a,
                   const std::string& b) {
    keepClear(x, x + w, y - h, y + 8);  // nothing stands behind it and shows through
    poly({x, y, x + w / 2, y - h, x + w, y}, solid(a));
    poly({x + w * 0.35, y, x + w / 2, y - h * 0.55, x + w * 0.65, y}, solid(b));
    line({x + w / 2, y - h, x + w / 2, y - h - 20}, 3, "#3a2a1a");
    poly({x + w / 2, y - h - 20, x + w / 2 + 22, y - h - 14, x + w / 2, y - h - 8}, solid(b));
}

void Painter::boat(double x, double y, double w, const std::string& hull) {
    poly({x, y, x + w, y, x + w * 0.85, y + w * 0.22, x + w * 0.12, y + w * 0.22}, solid(hull));
    rect(x, y - 6, w, 8, solid("#eef4ed"));
    rect(x + w * 0.48, y - w * 0.7, 6, w * 0.7, solid("#6b4226"));
    poly({x + w * 0.5, y - w * 0.68, x + w * 0.9, y - 12, x + w * 0.5, y - 12}, solid("#f4f1de"));
    // The surface ends at 44 percent of the width, short of the mast at 48 and the sail beyond it.
    ledge(x + w * 0.06, x + w * 0.44, y - 6);
}

void Painter::lighthouse(double x, double y, double h) {
    poly({x - h * 0.12, y, x - h * 0.07, y - h, x + h * 0.07, y - h, x + h * 0.12, y},
         solid("#eef4ed"));
    for (double f : {0.25, 0.6})
        rect(x - h * 0.11, y - h * f, h * 0.22, h * 0.1, solid("#c1121f"), false);
    rect(x - h * 0.09, y - h - h * 0.12, h * 0.18, h * 0.12, solid(style_.light));
    poly({x - h * 0.12, y - h - h * 0.12, x, y - h - h * 0.24, x + h * 0.12, y - h - h * 0.12},
         solid("#c1121f"));
    // The beam starts at the middle of the lamp and widens to 100 pixels at a distance of 400,
    // always to the left. At 15 percent opacity the scene behind it stays visible.
    poly({x, y - h - h * 0.06, x - 400, y - h - 60, x - 400, y - h + 40}, solid(style_.light, 0.15),
         false);
}

void Painter::lampPost(double x, double y, double h) {
    circle(x, y - h, 60, radial(style_.light, 0.4, 0), false);
    if (style_.look == Style::Look::Nautical) {  // a ship's lantern hung from a davit post
        rect(x - 5, y - h - 20, 10, h + 20, vertical({"#6a5040", "#3a2a1a"}));
        line({x, y - h - 20, x + 34, y - h - 20}, 5, "#3a2a1a");
        round(x + 22, y - h - 10, 24, 30, 8, solid(style_.light));
        rect(x + 20, y - h + 18, 28, 5, solid("#2a2c30"));
        // The ship's lantern is complete here; the rest of the function draws the gas lamp of the
        // other looks.
        return;
    }
    rect(x - 4, y - h, 8, h, solid("#2a2a2a"));
    // a gas lamp with a crown and scrolled arms
    poly({x - 16, y - h - 16, x + 16, y - h - 16, x + 10, y - h + 14, x - 10, y - h + 14},
         solid(style_.light));
    poly({x - 18, y - h - 16, x, y - h - 30, x + 18, y - h - 16}, solid("#2a2a2a"));
    line({x - 4, y - h + 30, x - 22, y - h + 20, x - 18, y - h + 12}, 2.5, "#2a2a2a");
    line({x + 4, y - h + 30, x + 22, y - h + 20, x + 18, y - h + 12}, 2.5, "#2a2a2a");
    rect(x - 10, y - 16, 20, 16, solid("#2a2a2a"));
}

// ---- signature props

void Painter::woodGrain(double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.3), pale = mix(wood, "#ffffff", 0.12);
    // Lines start 3 to 8 below the top, lie 5 to 11 apart and stop 2 before the bottom, so a board
    // 12 high gets one or two. The number of random draws depends on the size, so resizing a board
    // also changes the random details painted after it.
    for (double gy = y + rng_.real(3, 8); gy < y + h - 2; gy += rng_.real(5, 11)) {
        std::vector<double> pts;
        const double phase = rng_.real(0, 6.28), amp = rng_.real(0.4, 1.6);
        // A wide board is split into twelve parts, so a width of 600 steps by 50 and gives 13
        // points. The minimum of 6 limits the points on narrow boards and keeps the loop from
        // running forever when w is 0.
        for (double gx = x; gx <= x + w; gx += std::max(6.0, w / 12))
            pts.insert(pts.end(), {gx, gy + amp * std::sin(gx / 23 + phase)});
        line(pts, rng_.real(0.6, 1.3), rng_.chance(0.5) ? dark : pale, rng_.real(0.25, 0.5));
    }
}

// Cuts a box out of each ledge and keeps what is left as up to four pieces. A floor from 0 to 1024
// at y = 394 with depth 96, cut by a box from 400 to 500 and from 300 to 450, leaves 0 to 400, 500
// to 1024, and a strip between them at y = 450 with depth 40. A ledge wholly inside the box
// disappears.
void Painter::keepClear(double x0, double x1, double y0, double y1) {
    std::vector<Ledge> kept;
    for (const Ledge& l : ledges_) {
        // Ledges that miss the box are kept as they are. One that only meets the box at its left
        // or right edge counts as a miss, while one exactly at its upper or lower edge is cut.
        if (l.y + l.depth < y0 || l.y > y1 || l.x1 <= x0 || l.x0 >= x1) {
            kept.push_back(l);
            continue;
        }
        if (l.x0 < x0) kept.push_back({l.x0, x0, l.y, l.depth});
        if (l.x1 > x1) kept.push_back({x1, l.x1, l.y, l.depth});
        // a floor keeps what lies behind the box and in front of it
        const double a = std::max(l.x0, x0), b = std::min(l.x1, x1);
        // A ledge without depth has nothing behind or in front of the box, so only its left and
        // right ends survive. For a floor, this strip is the part between its back edge and the
        // top of the box.
        if (l.depth > 0 && l.y < y0) kept.push_back({a, b, l.y, std::min(l.depth, y0 - l.y)});
        if (l.depth > 0 && l.y + l.depth > y1)
            kept.push_back({a, b, std::max(l.y, y1), l.y + l.depth - std::max(l.y, y1)});
    }
    // Replaces the whole list, so a prop that clears its area must record its own surface after
    // this call.
    ledges_ = kept;
}

// Adds the trim of the style's look to a board that has already been filled. Called before the
// fill, it would be painted over. The comic look uses neither wood nor a random draw.
void Painter::finish(double x, double y, double w, double h, const std::string& wood) {
    switch (style_.look) {
        case Style::Look::Carved:
            woodGrain(x, y, w, h, wood);
            line({x, y + 1.5, x + w, y + 1.5}, 1.5, "#e8c15a", 0.55);
            break;
        case Style::Look::Nautical:
            woodGrain(x, y, w, h, wood);
            // Nail heads start 8 from the left and follow every 46 pixels, ending 4 before the
            // right edge. A board 200 wide gets five, at 8, 54, 100, 146 and 192.
            for (double nx = x + 8; nx < x + w - 4; nx += 46)
                circle(nx, y + h / 2, 1.8, solid("#c8c0a0", 0.8), false);
            break;
        case Style::Look::Comic:
            line({x + 6, y + 3, x + w * 0.45, y + 3}, 2.5, "#ffffff", 0.6);
            break;
    }
}

// A flat, soft oval centred on x, nearly the full width of the thing and about level with y. For
// size 100 it spans y - 7 to y + 9; small things still get a height of 6, so the shadow does not
// shrink to a line.
void Painter::contactShadow(double x, double y, double halfW, double size) {
    ellipse(x - halfW * 0.95, y - size * 0.07, halfW * 1.9, std::max(6.0, size * 0.16),
            {{"type", "radial"},
             {"colors", {"#000000", "#000000"}},
             {"alphas", {0.42, 0}},
             {"ratios", {0, 255}}});
}

void Painter::anvil(double x, double floorY, double w) {
    const double h = w * 0.75;
    const std::string iron = "#3a3c42", edge = "#6a6e78";
    // The cleared area reaches 40 below the foot as well, so nothing is placed on the strip of
    // floor right in front of the anvil and over it.
    keepClear(x - 10, x + w + 10, floorY - h, floorY + 40);
    poly({x + w * 0.3, floorY, x + w * 0.36, floorY - h * 0.45, x + w * 0.64, floorY - h * 0.45,
          x + w * 0.7, floorY},
         vertical({"#5a4030", "#2a1e16"}));  // the stump
    poly({x, floorY - h * 0.78, x + w * 0.2, floorY - h, x + w, floorY - h, x + w, floorY - h * 0.8,
          x + w * 0.72, floorY - h * 0.72, x + w * 0.66, floorY - h * 0.45, x + w * 0.34,
          floorY - h * 0.45, x + w * 0.3, floorY - h * 0.7},
         vertical({edge, iron}));
    line({x + w * 0.22, floorY - h + 2, x + w - 2, floorY - h + 2}, 3, "#9aa0aa", 0.8);
    // The surface starts at a quarter of the width because the left end slopes down into the horn
    // and is flat only from 20 percent on.
    ledge(x + w * 0.25, x + w - 4, floorY - h);
}

void Painter::bellows(double x, double y, double w) {
    const double h = w * 0.45;
    poly({x, y, x + w * 0.75, y - h / 2, x + w * 0.75, y + h / 2},
         vertical({"#8a5a3a", "#4a2a18"}));
    // The folds end exactly on the edges of the wedge, whose half height grows by h / 10 for each
    // 15 percent of the width. For w = 200 and f = 2 the line stands at x + 60 and reaches 18 up
    // and down. Changing the wedge means changing these factors.
    for (int f = 1; f < 5; ++f)
        line({x + w * 0.15 * f, y - h * 0.1 * f, x + w * 0.15 * f, y + h * 0.1 * f}, 2, "#2a1a10",
             0.7);
    rect(x + w * 0.75, y - 5, w * 0.25, 10, solid("#6a6e78"));
    line({x - 30, y - h * 0.2, x, y}, 6, "#5a3a1a");
}

void Painter::dressForm(double x, double floorY, double h, const std::string& cloth) {
    const double w = h * 0.36;
    keepClear(x - w * 0.6, x + w * 0.6, floorY - h, floorY + 40);
    line({x, floorY - 4, x, floorY - h * 0.42}, 6, "#3a2a1a");
    poly({x - w * 0.35, floorY, x, floorY - 14, x + w * 0.35, floorY}, solid("#3a2a1a"));
    // the bust, waist and skirt of the form
    poly({x - w * 0.5, floorY - h, x + w * 0.5, floorY - h, x + w * 0.42, floorY - h * 0.8,
          x + w * 0.3, floorY - h * 0.68, x + w * 0.5, floorY - h * 0.42, x - w * 0.5,
          floorY - h * 0.42, x - w * 0.3, floorY - h * 0.68, x - w * 0.42, floorY - h * 0.8},
         vertical({mix(cloth, "#ffffff", 0.2), cloth}));
    line({x - w * 0.3, floorY - h * 0.68, x + w * 0.3, floorY - h * 0.68}, 3, "#e8c15a");
    circle(x, floorY - h - 8, 8, solid("#3a2a1a"), false);
    line({x, floorY - h, x, floorY - h * 0.42}, 1.5, "#ffffff", 0.5);
}

void Painter::sewingMachine(double x, double y, double w) {
    const double h = w * 0.62;
    rect(x, y - 10, w, 10, solid("#2a2a2a"));
    poly({x + w * 0.1, y - 10, x + w * 0.1, y - h, x + w * 0.9, y - h, x + w * 0.9, y - h * 0.62,
          x + w * 0.3, y - h * 0.62, x + w * 0.3, y - 10},
         vertical({"#3a3a3a", "#111111"}));
    line({x + w * 0.14, y - h * 0.8, x + w * 0.86, y - h * 0.8}, 3, "#e8c15a", 0.9);
    circle(x + w * 0.96, y - h * 0.82, w * 0.12, solid("#8a8a8a"));
    rect(x + w * 0.82, y - h * 0.62, 4, h * 0.45, solid("#c0c0c0"), false);
    // The free place on the base plate, between the pillar that ends at 30 percent and the needle
    // at 82. For w = 100 there are about 28 pixels between the plate and the arm.
    ledge(x + w * 0.32, x + w * 0.8, y - 10);
}

void Painter::clothBolts(double x, double y, double w, double h) {
    static const char* cloth[] = {"#8e2a37", "#2f5d8a", "#e8c15a", "#3f7a4a", "#6a3a7a", "#d98a6a"};
    // Bolts are 22 wide and 26 apart and stand on y. A width of 100 holds four, the last ending
    // exactly at 100. The index below runs from 0 to 5 for the six colours above.
    for (double bx = x; bx + 20 < x + w; bx += 26) {
        const std::string c = cloth[rng_.whole(0, 5)];
        const double bh = h * rng_.real(0.7, 1);
        round(bx, y - bh, 22, bh, 4, vertical({mix(c, "#ffffff", 0.2), c}));
        line({bx + 4, y - bh + 6, bx + 4, y - 6}, 1.5, "#ffffff", 0.3);
    }
}

void Painter::wineRack(double x, double y, double w, double h, const std::string& wood) {
    rect(x, y, w, h, solid(mix(wood, "#000000", 0.55)));
    // Cells are about 34 pixels across, with at least three each way. For w = 200 there are 5
    // columns of 40, because the division is cut to a whole number and the cells are then
    // stretched to fill the rack.
    const int cols = std::max(3, static_cast<int>(w / 34)), rows = std::max(3, int(h / 34));
    const double cw = w / cols, ch = h / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double cx = x + (c + 0.5) * cw, cy = y + (r + 0.5) * ch;
            // About one place in five stays empty. An empty place makes no draw for the bottle's
            // colour, so the later choices shift with it.
            if (rng_.chance(0.8)) {
                circle(cx, cy, std::min(cw, ch) * 0.34,
                       solid(rng_.chance(0.5) ? "#1e3a20" : "#2a1a2e"), false);
                circle(cx - 2, cy - 2, std::min(cw, ch) * 0.12, solid("#c8b060", 0.7), false);
            }
        }
    // Counts up to and including cols, since the bars stand on both sides of each cell and there
    // is one more of them than there are columns. They follow the bottles and so lie in front.
    for (int c = 0; c <= cols; ++c) rect(x + c * cw - 3, y, 6, h, solid(wood), false);
    for (int r = 0; r <= rows; ++r) rect(x, y + r * ch - 3, w, 6, solid(wood), false);
    rect(x - 6, y - 10, w + 12, 12, solid(mix(wood, "#ffffff", 0.1)));
    woodGrain(x - 6, y - 10, w + 12, 12, wood);
    ledge(x, x + w, y - 10);
}

void Painter::rails(double y0, double y1, const std::string& colour) {
    // Squaring t packs the sleepers together at the back and spreads them towards the viewer.
    // Between y0 = 400 and y1 = 500, t = 0.09 gives 400.8 and t = 0.9 gives 481. They also grow
    // thicker, from 4 pixels to almost 14.
    for (double t = 0; t < 1; t += 0.09) {
        const double y = y0 + (y1 - y0) * t * t;
        rect(0, y, kW, 4 + 10 * t, solid("#4a3424"), false);
    }
    line({0, y0, kW, y0 - 10}, 5, colour);
    line({0, y1, kW, y1 - 30}, 7, colour);
}

void Painter::mineCart(double x, double y, double w) {
    const double h = w * 0.5;
    keepClear(x - 10, x + w + 10, y - h, y + 40);
    poly({x, y - h, x + w, y - h, x + w * 0.9, y - h * 0.2, x + w * 0.1, y - h * 0.2},
         vertical({"#7a5a3a", "#3a2a1a"}));
    for (double f : {0.3, 0.7}) line({x + w * f, y - h, x + w * f, y - h * 0.2}, 3, "#2a2a2a");
    rect(x - 4, y - h - 6, w + 8, 8, solid("#5a5a5a"));
    for (double f : {0.25, 0.75}) {
        circle(x + w * f, y - h * 0.12, h * 0.2, solid("#2a2a2a"));
        circle(x + w * f, y - h * 0.12, h * 0.07, solid("#8a8a8a"), false);
    }
    // ore heaped inside
    poly({x + w * 0.08, y - h, x + w * 0.3, y - h * 1.3, x + w * 0.55, y - h * 1.15, x + w * 0.8,
          y - h * 1.32, x + w * 0.92, y - h},
         solid("#4a4450"), false);
}

void Painter::pitProps(double spacing, double floorY, const std::string& wood) {
    // spacing must be greater than 0, or the loop never ends. The cap on each post is widest at
    // the top, where the roof beam painted last covers the joint.
    for (double x = 60; x < kW; x += spacing) {
        rect(x, 40, 26, floorY - 40, vertical({wood, mix(wood, "#000000", 0.4)}));
        woodGrain(x, 40, 26, floorY - 40, wood);
        poly({x - 20, 40, x + 46, 40, x + 36, 62, x - 10, 62}, solid(mix(wood, "#000000", 0.2)));
    }
    rect(0, 20, kW, 24, vertical({wood, mix(wood, "#000000", 0.4)}));
    woodGrain(0, 20, kW, 24, wood);
}

void Painter::barn(double x, double y, double w, double h, const std::string& wall) {
    keepClear(x, x + w, y, y + h + 8);
    const std::string dark = mix(wall, "#000000", 0.3);
    poly({x, y + h, x, y + h * 0.3, x + w * 0.2, y, x + w * 0.8, y, x + w, y + h * 0.3, x + w,
          y + h},
         vertical({wall, dark}));
    // The board lines start at 30 percent of the height, where the roof's slope meets the walls.
    // Started at the top, the outer ones would stick out beyond the roof.
    for (double bx = x + 18; bx < x + w - 8; bx += 22)
        line({bx, y + h * 0.3, bx, y + h}, 1.5, dark, 0.6);
    poly({x - 10, y + h * 0.32, x + w * 0.2, y - 10, x + w * 0.8, y - 10, x + w + 10, y + h * 0.32},
         nullptr);
    line({x - 10, y + h * 0.32, x + w * 0.2, y - 10, x + w * 0.8, y - 10, x + w + 10, y + h * 0.32},
         10, "#ffffff");
    // the big doors with their white cross braces, the hay loft above
    const double dx = x + w * 0.3, dw = w * 0.4, dy = y + h * 0.45;
    rect(dx, dy, dw, y + h - dy, solid(dark));
    // Two door leaves, the second half a door to the right. The null fill outlines each leaf
    // without hiding the dark door behind, and the two white lines cross it from corner to corner.
    for (double f : {0.0, 0.5}) {
        const double px = dx + dw * f;
        rect(px, dy, dw / 2, y + h - dy, nullptr);
        line({px, dy, px + dw / 2, y + h}, 6, "#ffffff");
        line({px + dw / 2, dy, px, y + h}, 6, "#ffffff");
    }
    rect(x + w * 0.4, y + h * 0.12, w * 0.2, h * 0.2, solid("#3a2a1a"));
    poly({x + w * 0.42, y + h * 0.32, x + w * 0.46, y + h * 0.2, x + w * 0.5, y + h * 0.3,
          x + w * 0.54, y + h * 0.19, x + w * 0.58, y + h * 0.32},
         solid("#f2c84b"), false);
}

void Painter::haystack(double x, double y, double w, double h) {
    keepClear(x, x + w, y - h, y + 8);
    poly({x, y, x + w * 0.1, y - h * 0.7, x + w * 0.5, y - h, x + w * 0.9, y - h * 0.7, x + w, y},
         vertical({"#f6d56a", "#d0a030"}));
    for (int i = 0; i < 14; ++i) {
        const double sx = rng_.real(x + w * 0.1, x + w * 0.9), sy = rng_.real(y - h * 0.8, y - 6);
        line({sx, sy, sx + rng_.real(-10, 10), sy + 12}, 1.5, "#a07820", 0.7);
    }
    // The surface lies at 90 percent of the height, below the peak, and covers only the middle
    // half. For h = 100 things stand 90 above the ground.
    ledge(x + w * 0.25, x + w * 0.75, y - h * 0.9);
}

void Painter::trough(double x, double y, double w) {
    keepClear(x, x + w, y - 40, y + 8);
    poly({x, y - 40, x + w, y - 40, x + w - 12, y, x + 12, y}, vertical({"#a0a8b0", "#6a7078"}));
    rect(x + 6, y - 40, w - 12, 8, solid("#5ab0e0"), false);
    ledge(x + 4, x + w - 4, y - 40);
}

void Painter::barometer(double x, double y, double h) {
    const double r = h * 0.22;
    round(x - r * 0.6, y, r * 1.2, h, r * 0.6, vertical({"#8a5a2a", "#4a2a10"}));
    // The grain keeps one radius away from the top and the bottom, so it does not run over the
    // rounded ends of the case.
    woodGrain(x - r * 0.6, y + r, r * 1.2, h - 2 * r, "#7a4a20");
    circle(x, y + h - r * 1.1, r, solid("#b8862b"));
    circle(x, y + h - r * 1.1, r * 0.82, solid("#f4efe0"), false);
    for (int i = 0; i < 9; ++i) {
        // Nine marks from 0.8 to 2.2 times pi. Since y grows downwards, this sweep passes over the
        // top: the fifth mark, at 1.5 pi, points straight up, and the gap is centred at the
        // bottom.
        const double a = kPi * (0.8 + 1.4 * i / 8);
        line({x + std::cos(a) * r * 0.62, y + h - r * 1.1 + std::sin(a) * r * 0.62,
              x + std::cos(a) * r * 0.78, y + h - r * 1.1 + std::sin(a) * r * 0.78},
             1.5, "#2a2a2a");
    }
    line({x, y + h - r * 1.1, x + r * 0.5, y + h - r * 1.5}, 2, "#8a1a1a");
    circle(x, y + r * 0.9, r * 0.45, solid("#f4efe0"));  // the thermometer's bulb above
    rect(x - 3, y + r * 0.9, 6, h * 0.35, solid("#f4efe0"), false);
    rect(x - 1.5, y + r * 1.2, 3, h * 0.3, solid("#c1121f"), false);
}

void Painter::windVane(double x, double y, double h) {
    line({x, y, x, y - h}, 4, "#2a2a2a");
    poly({x - 40, y - h * 0.8, x + 30, y - h * 0.8, x + 40, y - h * 0.8 - 12, x + 46, y - h * 0.8,
          x + 40, y - h * 0.8 + 12},
         solid("#2a2a2a"));
    for (int i = 0; i < 4; ++i) {
        // The four arms reach 24 sideways but only 10 up and down, which makes the cross look as
        // if it lay flat and was seen from the side.
        const double a = i * kPi / 2;
        line({x, y - h * 0.5, x + std::cos(a) * 24, y - h * 0.5 + std::sin(a) * 10}, 2, "#2a2a2a");
    }
}

void Painter::cave(double floorY, const std::string& rock, const std::string& mouthSea) {
    const std::string dark = mix(rock, "#000000", 0.5), pale = mix(rock, "#ffffff", 0.15);
    // Paints rock only down to floorY. The ground below it and a ledge to stand on have to come
    // from other calls.
    rect(0, 0, kW, floorY, vertical({dark, rock}), false);
    // the mouth of the cave onto the night sea
    std::vector<double> mouth{330, floorY};
    // The mouth is the upper half of an ellipse round x = 512 with radii 180 and 260. Its 21
    // points are each moved a little for a rough edge, and two points on the floor close the
    // shape.
    for (int i = 0; i <= 20; ++i) {
        const double a = kPi + i * kPi / 20;
        mouth.push_back(512 + std::cos(a) * 180 + rng_.real(-10, 10));
        mouth.push_back(floorY - 30 + std::sin(a) * 260 + rng_.real(-8, 8));
    }
    mouth.insert(mouth.end(), {694, floorY});
    poly(mouth, vertical({"#0b1a3a", "#2a4a7a"}), false);
    rect(330, floorY - 90, 364, 90, vertical({mouthSea, "#0b2545"}), false);
    for (int i = 0; i < 8; ++i) {
        const double wx = rng_.real(340, 640), wy = rng_.real(floorY - 80, floorY - 10);
        line({wx, wy, wx + 18, wy - 3, wx + 36, wy}, 2, "#ffffff", 0.25);
    }
    // Leaves out the first and last points, the two on the floor, so the pale rim follows the arch
    // only.
    line(std::vector<double>(mouth.begin() + 2, mouth.end() - 2), 12, pale, 0.6);
    // rough rock: blotches of light and dark
    for (int i = 0; i < 60; ++i) {
        const double bx = rng_.real(0, kW), by = rng_.real(0, floorY);
        // Skips blotches placed in the mouth, which is already painted. The limits leave about 10
        // pixels on each side, and 300 in height covers the arch, whose top lies 290 above floorY,
        // or up to 298 with its rough edge.
        if (bx > 320 && bx < 704 && by > floorY - 300) continue;
        ellipse(bx, by, rng_.real(30, 90), rng_.real(16, 40),
                solid(rng_.chance(0.5) ? pale : dark, rng_.real(0.2, 0.45)));
    }
    // stalactites hanging from the roof
    for (double sx = rng_.real(0, 30); sx < kW; sx += rng_.real(40, 90)) {
        const double len = rng_.real(30, 110), half = rng_.real(8, 18);
        poly({sx - half, 0, sx + half, 0, sx + rng_.real(-3, 3), len}, vertical({rock, dark}));
    }
}

void Painter::rockShelf(double x, double y, double w, const std::string& rock) {
    const std::string dark = mix(rock, "#000000", 0.4), pale = mix(rock, "#ffffff", 0.2);
    poly({x, y, x + w, y, x + w - 10, y + 26, x + w * 0.6, y + 40, x + w * 0.2, y + 34, x + 8,
          y + 20},
         vertical({pale, dark}));
    line({x + 4, y + 1, x + w - 4, y + 1}, 3, pale, 0.8);
    ledge(x + 6, x + w - 6, y);
}

void Painter::shipWheel(double cx, double cy, double r) {
    for (int i = 0; i < 8; ++i) {  // the spokes run out into handles
        const double a = i * kPi / 4;
        // Spokes run 35 percent beyond the rim to form the handles. The rim and hub are painted
        // afterwards and cover the spokes where they cross.
        line({cx, cy, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35}, 6, "#7a4a20");
        circle(cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35, 6, solid("#8a5a2a"));
    }
    // Calls gameart::circle directly because the rim needs a stroke of its own instead of the
    // style's outline. The thin gold ring then runs along the middle of the wide wooden one.
    draw_.push_back(gameart::circle(cx, cy, r, nullptr, stroke(12, "#8a5a2a")));
    draw_.push_back(gameart::circle(cx, cy, r, nullptr, stroke(2, "#c9962f", 0.8)));
    circle(cx, cy, r * 0.22, solid("#c9962f"));
}

void Painter::fallenLog(double x, double y, double w) {
    const double h = w * 0.2;
    round(x, y - h, w, h, h / 2, vertical({"#5a4030", "#2a1a10"}));
    woodGrain(x + h / 2, y - h + 4, w - h, h - 8, "#4a3020");
    ellipse(x + w - h * 0.7, y - h, h * 0.7, h, solid("#8a6a40"));
    ellipse(x + w - h * 0.55, y - h * 0.8, h * 0.4, h * 0.6, solid("#6a4a28"));
    for (int i = 0; i < 5; ++i)
        ellipse(x + rng_.real(0, w * 0.7), y - h - 4, rng_.real(18, 34), 10, solid("#3a6a3a", 0.8));
    // The surface stays off the rounded left end and the cut face on the right. For w = 200 it
    // runs from x + 16 to x + 160, and the cut face starts at x + 172.
    ledge(x + h * 0.4, x + w - h, y - h + 3);
}

void Painter::stump(double x, double y, double w) {
    const double h = w * 0.7;
    poly({x - 8, y, x, y - h, x + w, y - h, x + w + 8, y}, vertical({"#5a4030", "#2a1a10"}));
    woodGrain(x, y - h + 6, w, h - 8, "#4a3020");
    ellipse(x, y - h - 8, w, 16, solid("#a07a50"));
    ellipse(x + w * 0.25, y - h - 4, w * 0.5, 8, nullptr);
    ledge(x + 4, x + w - 4, y - h);
}

void Painter::piano(double x, double floorY, double w) {
    // an upright piano: its case, the keyboard, candle sconces, a lid to put things on
    const double h = w * 0.72, kb = floorY - h * 0.45;
    // Reaches 6 past the sides and 30 below the floor line, so the place before the keyboard stays
    // free. The lid's own ledge is added at the end, after this cut.
    keepClear(x - 6, x + w + 6, floorY - h, floorY + 30);
    rect(x, floorY - h, w, h, vertical({"#3a1a14", "#1a0a08"}));
    finish(x, floorY - h, w, 14, "#3a1a14");
    rect(x + 14, floorY - h + 30, w - 28, h * 0.3, solid("#2a120e"));
    rect(x - 8, kb, w + 16, 22, solid("#f4efe0"));
    for (double kx = x - 4; kx < x + w + 6; kx += 14) line({kx, kb, kx, kb + 22}, 1, "#8a8070");
    // Counts the keys in sevens and leaves out the black key after the third and the seventh. That
    // gives the usual groups of two and three, as between E and F and between B and C.
    for (double kx = x + 4; kx < x + w; kx += 14)
        if (static_cast<int>((kx - x) / 14) % 7 != 2 && static_cast<int>((kx - x) / 14) % 7 != 6)
            rect(kx + 5, kb, 8, 13, solid("#1a1a1a"), false);
    rect(x - 10, kb + 22, w + 20, 10, solid("#2a120e"));
    for (const double lx : {0.15, 0.85}) {
        rect(x + w * lx - 3, floorY - 14, 6, 14, solid("#c9962f"), false);
        line({x + w * lx, floorY - h + 60, x + w * lx + (lx < 0.5 ? -22 : 22), floorY - h + 50}, 3,
             "#c9962f");
    }
    ledge(x + 4, x + w - 4, floorY - h);
}

void Painter::rockingHorse(double x, double floorY, double w) {
    const double h = w * 0.8;
    keepClear(x - 10, x + w + 10, floorY - h, floorY + 30);
    std::vector<double> rocker;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        // A parabola for the rocker: at both ends it lies 22 above the floor, in the middle only
        // 4. The stroke is 8 wide, so its lower edge just touches floorY in the middle.
        rocker.insert(rocker.end(), {x + w * t, floorY - 4 - 18 * std::pow(2 * t - 1, 2)});
    }
    line(rocker, 8, "#7a4a2a");
    for (const double lx : {0.25, 0.75})
        line({x + w * lx, floorY - 14, x + w * lx, floorY - h * 0.45}, 7, "#e8dcc0");
    round(x + w * 0.15, floorY - h * 0.62, w * 0.7, h * 0.22, h * 0.1,
          vertical({"#f4efe0", "#c8b898"}));
    poly({x + w * 0.75, floorY - h * 0.6, x + w * 0.9, floorY - h, x + w * 1.05, floorY - h * 0.9,
          x + w * 0.92, floorY - h * 0.55},
         solid("#f4efe0"));
    poly({x + w * 0.78, floorY - h * 0.62, x + w * 0.86, floorY - h * 0.98, x + w * 0.8,
          floorY - h * 0.7},
         solid("#8e2a37"));                                                       // mane
    rect(x + w * 0.35, floorY - h * 0.66, w * 0.25, 8, solid("#8e2a37"));         // saddle
    line({x + w * 0.15, floorY - h * 0.55, x, floorY - h * 0.35}, 6, "#8e2a37");  // tail
    circle(x + w * 0.95, floorY - h * 0.88, 3, solid("#1a1a1a"), false);
}

void Painter::pigeonholes(double x, double y, double w, double h, const std::string& wood) {
    rect(x, y, w, h, solid(mix(wood, "#000000", 0.2)));
    const int cols = 6, rows = 3;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The space inside the 6 pixel frame is divided into six columns and three rows. For w
            // = 192 and h = 102 a cell is 30 by 30, its hole 24 by 24 and a letter 16 wide, lying
            // near the bottom. w must be over 96, or the letters have no width.
            const double cx = x + 6 + c * (w - 12) / cols, cy = y + 6 + r * (h - 12) / rows;
            rect(cx, cy, (w - 12) / cols - 6, (h - 12) / rows - 6, solid("#5a3a20"), false);
            if (rng_.chance(0.6))
                rect(cx + 4, cy + (h - 12) / rows - 20, (w - 12) / cols - 14, 12,
                     solid(rng_.chance(0.5) ? "#ffffff" : "#fff0b0"));
        }
    rect(x - 6, y - 10, w + 12, 12, solid(wood));
    finish(x - 6, y - 10, w + 12, 12, wood);
    ledge(x, x + w, y - 10);
}

void Painter::postbox(double x, double floorY, double h) {
    const double w = h * 0.42;
    keepClear(x - w / 2 - 6, x + w / 2 + 6, floorY - h, floorY + 30);
    // x is the middle of the box here, not its left edge. A corner radius of half the width makes
    // the domed top, and the base plate painted next covers the rounded bottom.
    round(x - w / 2, floorY - h, w, h, w / 2, vertical({"#ff4a4a", "#b01a1a"}));
    rect(x - w / 2 - 4, floorY - 14, w + 8, 14, solid("#3b1f5c"));
    rect(x - w * 0.3, floorY - h * 0.7, w * 0.6, 8, solid("#3b1f5c"));
    line({x - w * 0.25, floorY - h * 0.85, x + w * 0.1, floorY - h * 0.92}, 3, "#ffffff", 0.6);
}

void Painter::freezerCounter(double x, double floorY, double w) {
    // an ice-cream counter: a glass front over tubs of every colour
    const double h = 120, top = floorY - h;
    // Starts 20 above the top of the glass, so ledges just behind the counter are cut as well.
    keepClear(x, x + w, top - 20, floorY + 30);
    round(x, top + 40, w, h - 40, 10, vertical({"#ffffff", "#d0e8f0"}));
    for (double sx = x + 10; sx < x + w - 20; sx += 40)
        rect(sx, top + 60, 20, h - 60, solid("#ff9fb6", 0.6), false);
    poly({x, top + 40, x + 20, top, x + w - 20, top, x + w, top + 40}, solid("#bfe3ff", 0.55));
    static const char* tubs[] = {"#ffd1dc", "#fff3b0", "#a0522d", "#b8f0a0", "#ffffff", "#c8a0ff"};
    // The six tubs match the six colours above and share the width less 60. For w = 300 they are
    // 40 apart and 32 wide; w has to be over 108 for them to have a width at all.
    for (int i = 0; i < 6; ++i)
        ellipse(x + 30 + i * (w - 60) / 6, top + 18, (w - 60) / 6 - 8, 18, solid(tubs[i]));
    rect(x - 6, top - 6, w + 12, 8, solid("#ff7f11"));
    ledge(x + 6, x + w - 6, top - 6);
}

void Painter::workbench(double x, double floorY, double w, const std::string& wood) {
    // The bench is always 100 high: legs of 82 under a start 18 below the top. Only its width can
    // be chosen.
    const double top = floorY - 100;
    keepClear(x, x + w, top, floorY + 20);
    for (const double lx : {x + 12, x + w - 32})
        rect(lx, top + 18, 20, 82, solid(mix(wood, "#000000", 0.3)));
    rect(x + 12, floorY - 34, w - 24, 10, solid(mix(wood, "#000000", 0.3)));
    rect(x, top, w, 20, vertical({mix(wood, "#ffffff", 0.15), wood}));
    finish(x, top, w, 20, wood);
    // the vice at its end
    rect(x + w - 40, top - 22, 40, 22, solid("#3b82c4"));
    rect(x + w - 44, top - 30, 12, 30, solid("#3b82c4"));
    line({x + w - 60, top - 10, x + w - 30, top - 10}, 4, "#5a5a5a");
    // Ends 50 before the right end, so nothing is placed on the vice, whose jaw starts 44 before
    // it.
    ledge(x + 6, x + w - 50, top);
}

void Painter::flowerBuckets(double x, double y, int count, const std::vector<std::string>& glyphs) {
    static const char* tin[] = {"#8fb8d8", "#e0a0b0", "#a0c890", "#f0d070"};
    for (int i = 0; i < count; ++i) {
        const double bx = x + i * 84;
        int shown = 0;
        // Each bucket starts two glyphs further along the list, wrapping round, and takes up to
        // three. With five glyphs, bucket 1 starts at index 2 and bucket 3 at 6 % 5 = 1. With an
        // empty list the body never runs, so the remainder is never taken by zero.
        for (std::size_t g = 0; g < glyphs.size() && shown < 3; ++g) {
            const std::string& glyph =
                glyphs[(g + static_cast<std::size_t>(i) * 2) % glyphs.size()];
            // A glyph that is turned down does not count towards the three, so the next one in the
            // list takes its place.
            if (!allowed(glyph)) continue;
            // The flowers are painted before the bucket, which then hides their lower ends. They
            // lean by -12, 0 and 12 degrees, and the middle one stands 16 higher.
            emoji(glyph, bx + 16 + shown * 14, y - 34 - (shown % 2) * 16, 38, shown * 12 - 12, 0.1);
            ++shown;
        }
        poly({bx, y - 20, bx + 60, y - 20, bx + 54, y + 50, bx + 6, y + 50},
             vertical({tin[i % 4], mix(tin[i % 4], "#000000", 0.3)}));
        rect(bx - 3, y - 24, 66, 8, solid(mix(tin[i % 4], "#ffffff", 0.3)));
    }
}

// Draws nothing if allowed() turns the glyph down. emoji() makes no such check itself, so glyphs
// chosen by a caller should come through here.
void Painter::scenery(const std::string& glyph, double x, double y, double size, double tint) {
    if (!allowed(glyph)) return;
    emoji(glyph, x, y, size, 0, tint);
}

// Lays light and shadow over what is already painted, so it belongs after the scene. The comic
// look has no light of its own here.
void Painter::atmosphere(double floorY) {
    if (style_.look == Style::Look::Nautical) {  // moonlight falling in from the upper left
        poly({0, 0, 300, 0, 760, floorY, 360, floorY}, solid("#bcd4ff", 0.06), false);
    } else if (style_.look == Style::Look::Carved) {  // warm light pooled in the middle
        ellipse(kW * 0.15, floorY - 330, kW * 0.7, 420, radial(style_.light, 0.14, 0));
    }
    // A style with no vignette strength, such as ossenby, stops here. For the others the middle
    // stays clear out to 120 / 255, about 47 percent of the gradient, and then darkens to the full
    // vignetteAlpha at its end.
    if (style_.vignetteAlpha <= 0) return;
    // light from above, darker corners
    rect(0, 0, kW, kH,
         {{"type", "radial"},
          {"colors", {style_.vignette, style_.vignette}},
          {"alphas", {0.0, style_.vignetteAlpha}},
          {"ratios", {120, 255}}},
         false);
}

}  // namespace gameart
