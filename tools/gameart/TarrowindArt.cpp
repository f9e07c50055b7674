/*
 * Draws a moonlit seaside world as layered shapes: skies, rooms, furniture, boats, shore, cave and
 * foreground pieces. Later shapes cover earlier ones, so a method works from back to front, and
 * bigger pieces are built from shared helpers such as boards, rope, grain and bevel. Random detail
 * comes from a generator seeded by a piece's place or size, so the same arguments give the same
 * picture. Besides drawing, many methods tell the Painter about ledges and areas to keep clear.
 * The Painter holds the result; nothing else is kept between calls.
 */
#include "gameart/TarrowindArt.h"

#include <algorithm>
#include <cmath>

#include "gameart/Recipe.h"

namespace gameart::tw {

namespace {

// Width of the picture. Its lower edge, y = 600, is written out in the floors and the beach, and y
// grows downwards.
constexpr double kW = 1024;
constexpr double kPi = 3.14159265358979323846;

const std::string kTar = "#0b1622";      // tarred rope, the darkest line
const std::string kBrass = "#c9a04a";    // fittings
const std::string kBrassHi = "#f1d78a";  // their shine
const std::string kRope = "#b8a070";
const std::string kMoon = "#dfe9ff";
const std::string kLamp = "#ffc861";

// A seed from a place in the picture, so each piece of wood has its own grain.
Rng rngAt(double x, double y) {
    // The factors keep x and y from being interchangeable: (10, 20) gives 1310 + 158380 + 17 =
    // 159707, (20, 10) gives 81827. Signs are dropped because the seed is unsigned. Moving a piece
    // by a pixel changes its seed and so its random detail.
    return Rng(
        static_cast<std::uint64_t>(std::lround(std::abs(x) * 131 + std::abs(y) * 7919 + 17)));
}

void nail(Painter& p, double x, double y) {
    p.circle(x, y, 1.7, solid("#9a9a94", 0.75), false);
}

// A twisted rope along a line: a dark core, the rope, its twists in one stroke.
void rope(Painter& p, const std::vector<double>& pts, double width) {
    // The core is 1.5 wider than the rope, which leaves a dark edge of 0.75 on either side.
    p.line(pts, width + 1.5, kTar, 0.8);
    p.line(pts, width, kRope);
    // Collected over the whole rope and drawn as one zigzag, which costs one line command rather
    // than one for each twist.
    std::vector<double> twist;
    for (std::size_t i = 0; i + 3 < pts.size(); i += 2) {
        const double x0 = pts[i], y0 = pts[i + 1], x1 = pts[i + 2], y1 = pts[i + 3];
        const double len = std::hypot(x1 - x0, y1 - y0);
        // Skips segments too short to show, and with them a division by a zero length below.
        if (len < 1) continue;
        // A vector square to the segment, 0.4 of the rope's width long, so the twists stay inside
        // its edges.
        const double nx = -(y1 - y0) / len * width * 0.4, ny = (x1 - x0) / len * width * 0.4;
        // One step for about 1.4 widths of rope and at least one: a segment of 45 at width 3 gives
        // 45 / 4.2, so 10 steps and 11 points, alternately on either side.
        const int n = std::max(1, static_cast<int>(len / (width * 1.4)));
        for (int k = 0; k <= n; ++k) {
            const double t = static_cast<double>(k) / n, side = k % 2 ? 1 : -1;
            twist.insert(twist.end(),
                         {x0 + (x1 - x0) * t + nx * side, y0 + (y1 - y0) * t + ny * side});
        }
    }
    if (twist.size() >= 4) p.line(twist, width * 0.3, "#6a5534", 0.6);
}

// Grain along a board: a few wavy lines, the way the board runs.
void grain(Painter& p, double x, double y, double w, double h, const std::string& wood,
           bool upright) {
    // Width and height go into the seed too, so boards that share a corner can still differ in
    // grain.
    Rng rng = rngAt(x + h, y + w);
    const std::string dark = mix(wood, "#000000", 0.35), pale = mix(wood, "#ffffff", 0.12);
    const double across = upright ? w : h, along = upright ? h : w;
    for (double a = rng.real(3, 6); a < across - 2; a += rng.real(6, 11)) {
        std::vector<double> pts;
        const double phase = rng.real(0, 6.28), amp = rng.real(0.6, 2);
        // Long boards are sampled at eighths, short ones at steps of 24: a length of 600 gives 9
        // points 75 apart, a length of 100 gives 5.
        for (double b = 0; b <= along; b += std::max(24.0, along / 8)) {
            const double off = a + amp * std::sin(b / 37 + phase);
            pts.insert(pts.end(), {upright ? x + off : x + b, upright ? y + b : y + off});
        }
        p.line(pts, rng.real(0.6, 1.2), rng.chance(0.5) ? dark : pale, rng.real(0.25, 0.45));
    }
}

// One colour fading from the top down.
json downFade(const std::string& colour, double from, double to) {
    // Reuses the sideways fade and turns its angle by a quarter, so from is the opacity at the top
    // and to the one at the bottom.
    json f = horizontalFade(colour, from, to);
    f["angle"] = 90;
    return f;
}

// A board's edge lit by the moon on top and shaded below.
void bevel(Painter& p, double x, double y, double w, double h) {
    // Both lines lie inside the box, so a bevel does not make the board taller. It goes on after
    // the grain, which would otherwise run over the lit edge.
    p.line({x, y + 1, x + w, y + 1}, 1.5, kMoon, 0.25);
    p.line({x, y + h - 1, x + w, y + h - 1}, 2, "#000000", 0.35);
}

}  // namespace

// ---- light

json glow(const std::string& colour, double inner) {
    // Both stops have the same colour and only the opacity falls, from inner at the centre to 0 at
    // the rim, so the edge melts into what lies behind. In black it serves as a soft shadow under
    // furniture.
    return {{"type", "radial"},
            {"colors", {colour, colour}},
            {"alphas", {inner, 0}},
            {"ratios", {0, 255}}};
}

// A wide warm halo and a paler core of 0.35 of its radius: r = 150 gives a core of 52.5. Draw the
// lamp itself after this call, or the halo veils it.
void lanternGlow(Painter& p, double cx, double cy, double r) {
    p.ellipse(cx - r, cy - r, 2 * r, 2 * r, glow(kLamp, 0.32));
    p.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.7, r * 0.7, glow("#fff2c8", 0.4));
}

// A shaft from the picture's top edge to the floor, given by the left end and width of both its
// ends. A second, narrower shaft overlaps it, so the beam is brightest inside. The pool of light
// is 40 wider than the foot of the beam.
void moonBeam(Painter& p, double topX, double topW, double floorX, double floorW, double floorY) {
    p.poly({topX, 0, topX + topW, 0, floorX + floorW, floorY, floorX, floorY}, solid(kMoon, 0.07),
           false);
    p.poly({topX + topW * 0.2, 0, topX + topW * 0.55, 0, floorX + floorW * 0.6, floorY,
            floorX + floorW * 0.25, floorY},
           solid(kMoon, 0.05), false);
    p.ellipse(floorX - 20, floorY - 10, floorW + 40, 70, glow(kMoon, 0.16));
}

// Paints sky, stars, halo, disc and clouds in that order, so that the disc hides the stars behind
// it and the clouds cross its face. The stars are seeded by the moon's position: moving the moon
// scatters them anew.
void moonSky(Painter& p, double x, double y, double r, double horizon) {
    p.rect(0, 0, kW, horizon, vertical({"#050d1c", "#0b2545", "#1d3f6e", "#3a5f8e"}), false);
    Rng rng = rngAt(x, y);
    for (int i = 0; i < 70; ++i) {
        const double sx = rng.real(0, kW), sy = rng.real(0, horizon * 0.8);
        p.circle(sx, sy, rng.real(0.6, 1.8), solid("#eef4ff", rng.real(0.35, 0.9)), false);
    }
    p.ellipse(x - r * 5, y - r * 5, r * 10, r * 10, glow(kMoon, 0.22));
    p.circle(x, y, r, vertical({"#fbfbf2", "#d8dcc8"}), false);
    for (const auto& c :
         {std::vector<double>{-0.3, -0.2, 0.22}, std::vector<double>{0.35, 0.2, 0.16},
          std::vector<double>{-0.05, 0.42, 0.12}})
        p.circle(x + c[0] * r, y + c[1] * r, c[2] * r, solid("#b8bca8", 0.45), false);
    // thin clouds across the moon
    for (int i = 0; i < 3; ++i) {
        const double cy = y + r * (0.5 + i * 0.9), cw = r * (6 - i);
        p.ellipse(x - cw * 0.6 + i * 30, cy, cw, r * 0.35, solid("#8fa6c8", 0.18));
    }
}

// ---- rooms

void boards(Painter& p, double x, double y, double w, double h, const std::string& wood,
            double plank, bool upright) {
    // Fills the box with boards from the left, or from the top when they lie flat. The generator
    // is drawn from in a fixed order, so one more draw anywhere in the loop changes the look of
    // the boards that follow.
    Rng rng = rngAt(x + w, y + h);
    const std::string dark = mix(wood, "#000000", 0.45);
    const double span = upright ? w : h;
    for (double s = 0; s < span - 1; s += plank) {
        // The last board is cut to what is left: a span of 100 with boards of 46 gives 46, 46 and
        // 8.
        const double size = std::min(plank, span - s);
        const std::string c = mix(wood, rng.chance(0.5) ? "#000000" : "#8fa6c8", rng.real(0, 0.18));
        if (upright) {
            p.rect(x + s, y, size, h, vertical({mix(c, "#ffffff", 0.06), c}), false);
            grain(p, x + s + 2, y, size - 4, h, c, true);
            p.line({x + s, y, x + s, y + h}, 2.2, dark, 0.85);
            for (double ny = y + 14; ny < y + h; ny += 150) nail(p, x + s + 5, ny);
            if (rng.chance(0.35)) {
                const double ky = rng.real(y + 20, y + h - 20);
                p.ellipse(x + s + size * 0.35, ky, size * 0.3, 9, solid(dark, 0.6));
            }
        } else {
            p.rect(x, y + s, w, size, vertical({mix(c, "#ffffff", 0.05), c}), false);
            grain(p, x, y + s + 1, w, size - 2, c, false);
            p.line({x, y + s, x + w, y + s}, 2, dark, 0.85);
            // The gap between joints is fixed for one board but differs from board to board, as
            // does the first joint, so joints in neighbouring rows seldom line up.
            const double step = rng.real(150, 230);
            for (double bx = x + rng.real(0, step); bx < x + w; bx += step) {  // butt joints
                p.line({bx, y + s, bx, y + s + size}, 2, dark, 0.8);
                nail(p, bx - 6, y + s + size / 2);
                nail(p, bx + 6, y + s + size / 2);
            }
        }
    }
}

// The boards paint over the whole wall, so ceiling shade, rail and skirting have to come after
// them. Heights are measured up from the floor: with floorY = 400 the rail covers 290 to 302, the
// shaded panel 302 to 400, and the skirting the last 16 of that.
void cabinWall(Painter& p, double floorY, const std::string& top, const std::string& bottom) {
    p.rect(0, 0, kW, floorY, vertical({top, bottom}), false);
    boards(p, 0, 0, kW, floorY, mix(top, bottom, 0.5), 46, true);
    // shade under the ceiling and a wainscot rail of dark wood
    p.rect(0, 0, kW, 120, downFade("#000000", 0.45, 0), false);
    const std::string rail = mix(bottom, "#000000", 0.45);
    p.rect(0, floorY - 110, kW, 12, vertical({mix(rail, "#ffffff", 0.2), rail}), false);
    p.rect(0, floorY - 98, kW, 98, solid("#000000", 0.16), false);
    p.rect(0, floorY - 16, kW, 16, vertical({rail, mix(rail, "#000000", 0.4)}), false);
}

// Courses are 38 high and their stones 34, and a stone is drawn 4 narrower than the step to the
// next, so the gradient painted first shows through as joints.
void stoneWall(Painter& p, double floorY, const std::string& top, const std::string& bottom) {
    p.rect(0, 0, kW, floorY, vertical({top, bottom}), false);
    Rng rng = rngAt(floorY, 3);
    const std::string mortar = mix(bottom, "#000000", 0.5);
    // A course starts up to 50 left of the picture, by a random amount, so upright joints are
    // staggered.
    for (double y = 0, row = 0; y < floorY; y += 38, ++row)
        for (double x = -rng.real(0, 50); x < kW;) {
            const double w = rng.real(60, 120);
            const std::string c = mix(mix(top, bottom, y / floorY), "#8fa6c8", rng.real(0, 0.25));
            p.round(x + 2, y + 2, w - 4, 34, 7, vertical({mix(c, "#ffffff", 0.1), c}), false);
            p.line({x + 6, y + 35, x + w - 6, y + 35}, 2, mortar, 0.7);
            if (rng.chance(0.3)) p.line({x + w * 0.3, y + 8, x + w * 0.45, y + 20}, 1, mortar, 0.6);
            x += w;
        }
}

// A plank floor in perspective, from floorY to the picture's lower edge. Its ledge is the strip
// from floorY + 14 down to 490: floorY = 400 gives 414 and a depth of 76, and from floorY = 476 on
// the depth is held at 0 instead of going negative.
void deck(Painter& p, double floorY, const std::string& a, const std::string& b) {
    const double H = 600 - floorY;
    p.rect(0, floorY, kW, H, vertical({a, b}), false);
    Rng rng = rngAt(floorY, 11);
    // planks running into the room, caulked black, nailed where they cross a beam
    for (double x = -520; x < kW + 520; x += 64) {
        // The far end lies half as far from the middle as the near end and is half as wide, 32
        // against 64, so the planks meet at both ends. The first, at x = -520, has its far end at
        // -4, which is why the loop runs 520 beyond either side.
        const double x0 = kW / 2 + (x - kW / 2) * 0.5, x1 = x;
        const std::string c = mix(a, rng.chance(0.5) ? "#000000" : "#ffffff", rng.real(0, 0.12));
        p.poly({x0, floorY, x0 + 32, floorY, x1 + 64, 600, x1, 600},
               vertical({mix(c, "#ffffff", 0.1), c}), false);
        p.line({x0, floorY, x1, 600}, 2.4, "#0a0a0a", 0.55);
        for (double t : {0.3, 0.9}) {
            // Squaring t moves the nail rows towards the back, to 0.09 and 0.81 of the depth; the
            // same share along the seam keeps them on their plank.
            const double yy = floorY + H * t * t, xx = x0 + (x1 - x0) * t * t;
            nail(p, xx + 10 + 20 * t, yy);
        }
    }
    for (double y = floorY + 28, step = 26; y < 600; y += step, step *= 1.3)
        p.line({0, y, kW, y}, 1, "#000000", 0.12);
    p.rect(0, floorY, kW, 30, downFade("#000000", 0.45, 0), false);
    p.ellipse(kW * 0.2, floorY + 10, kW * 0.6, 120, glow(kMoon, 0.08));  // moonlight on the boards
    p.ledge(0, kW, floorY + 14, std::max(0.0, 490 - floorY - 14));
}

// Stone paving with the same ledge as deck. Rows start 18 deep and grow by 1.3, and joints stand
// twice as far apart 200 below floorY as at the back, so the stones look larger in front.
void flagstones(Painter& p, double floorY, const std::string& a, const std::string& b) {
    p.rect(0, floorY, kW, 600 - floorY, vertical({a, b}), false);
    Rng rng = rngAt(floorY, 5);
    for (double y = floorY, step = 18; y < 600; y += step, step *= 1.3) {
        p.line({0, y, kW, y}, 1.5, "#000000", 0.4);
        for (double x = rng.real(0, 80); x < kW; x += rng.real(70, 130) * (1 + (y - floorY) / 200))
            p.line({x, y, x + 6, y + step}, 1.5, "#000000", 0.35);
    }
    p.rect(0, floorY, kW, 24, solid("#000000", 0.25), false);
    p.ledge(0, kW, floorY + 14, std::max(0.0, 490 - floorY - 14));
}

// ---- furniture

void window(Painter& p, double x, double y, double w, double h, bool moon) {
    // Works from the outside view to the room: frame, sky, shore, water and moon, then the sheen,
    // bars and sill that lie in front. x, y, w and h are the glass; the frame adds 14 all round
    // and the sill sticks out 22 at each side.
    const std::string frame = "#3a2a1e";
    p.rect(x - 14, y - 14, w + 28, h + 28, vertical({"#5a4232", frame}), false);
    boards(p, x - 14, y - 14, w + 28, 14, "#5a4232", 14, false);
    p.rect(x, y, w, h, vertical({"#06101f", "#17345c", "#2b5788"}), false);
    // the harbour outside: a far shore with lit windows and the moon on the water
    const double shore = y + h * 0.62;
    Rng rng = rngAt(x, y);
    for (double bx = x; bx < x + w; bx += rng.real(18, 34)) {
        const double bh = rng.real(8, 26);
        p.rect(bx, shore - bh, rng.real(14, 28), bh, solid("#0a1626"), false);
        if (rng.chance(0.5)) p.rect(bx + 5, shore - bh + 5, 3, 4, solid(kLamp, 0.9), false);
    }
    p.rect(x, shore, w, y + h - shore, vertical({"#17345c", "#081426"}), false);
    if (moon) {
        p.ellipse(x + w * 0.7 - 40, y + h * 0.2 - 40, 80, 80, glow(kMoon, 0.3));
        p.circle(x + w * 0.7, y + h * 0.2, std::min(w, h) * 0.08, solid("#f4f1de"), false);
        // The reflection narrows as it comes nearer: the left end moves in by 3 and the right end
        // by 2 at each line, from 28 wide down to 3.
        for (int i = 0; i < 6; ++i)
            p.line({x + w * 0.7 - 14 + i * 3, shore + 6 + i * 7, x + w * 0.7 + 14 - i * 2,
                    shore + 6 + i * 7},
                   1.5, kMoon, 0.6);
    }
    p.line({x + 8, y + 8, x + w * 0.4, y + h * 0.5}, 6, "#ffffff", 0.06);  // a sheen on the glass
    // glazing bars, sash and a deep sill
    p.rect(x + w / 2 - 4, y, 8, h, solid(frame), false);
    // Bars at one and two thirds of the height. The 4 taken off the end keeps rounding from adding
    // a third bar on the lower frame.
    for (double gy = y + h / 3; gy < y + h - 4; gy += h / 3)
        p.rect(x, gy - 3, w, 6, solid(frame), false);
    p.rect(x - 22, y + h + 8, w + 44, 14, vertical({"#7a5a40", "#3a2a1e"}));
    bevel(p, x - 22, y + h + 8, w + 44, 14);
    p.ledge(x - 18, x + w + 18, y + h + 8);
}

// Stacked circles, largest first: shadow, brass ring, glass. r is the radius of the glass, and the
// ring adds 12. With moon false the disc and its halo are left out, but the glints on the water
// stay.
void porthole(Painter& p, double cx, double cy, double r, bool moon) {
    p.circle(cx + 3, cy + 4, r + 12, solid("#000000", 0.35), false);
    p.circle(cx, cy, r + 12, vertical({kBrassHi, kBrass, "#7a5a20"}), false);
    p.circle(cx, cy, r, vertical({"#081426", "#1d3f6e", "#2b5788"}), false);
    p.rect(cx - r * 0.7, cy + r * 0.25, r * 1.4, r * 0.5, solid("#0d2440", 0.9), false);
    if (moon) {
        p.circle(cx + r * 0.3, cy - r * 0.3, r * 0.16, solid("#f4f1de"), false);
        p.ellipse(cx + r * 0.3 - r * 0.5, cy - r * 0.8, r, r, glow(kMoon, 0.3));
    }
    for (int i = 0; i < 3; ++i)
        p.line({cx + r * 0.1, cy + r * (0.35 + i * 0.12), cx + r * 0.5, cy + r * (0.35 + i * 0.12)},
               1.2, kMoon, 0.5);
    p.line({cx - r * 0.6, cy - r * 0.2, cx - r * 0.2, cy - r * 0.65}, 4, "#ffffff", 0.22);
    // Ten screws 36 degrees apart, at r + 6, the middle of the ring; a bright dot 0.6 up and left
    // of each is its shine.
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        p.circle(cx + std::cos(a) * (r + 6), cy + std::sin(a) * (r + 6), 2.2, solid("#5a4010"),
                 false);
        p.circle(cx + std::cos(a) * (r + 6) - 0.6, cy + std::sin(a) * (r + 6) - 0.6, 0.9,
                 solid(kBrassHi), false);
    }
    p.round(cx + r + 6, cy - 8, 16, 16, 4, solid(kBrass));  // the dog that screws it shut
}

// Both curtains come from one set of numbers: d is 1 on the left and -1 on the right and mirrors
// the offsets. The cloth is gathered at the tie, 0.55 of the way down: with w = 200 it reaches
// inwards by 60 at the rod, 16 at the tie and 28 at the foot.
void sailCurtains(Painter& p, double x, double y, double w, double h, const std::string& cloth) {
    const std::string dark = mix(cloth, "#000000", 0.4);
    p.line({x - 30, y, x + w + 30, y}, 6, kTar);
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? x - 24 : x + w + 24, d = side == 0 ? 1 : -1;
        const double tie = y + h * 0.55;
        p.poly({cx, y, cx + d * w * 0.3, y, cx + d * w * 0.08, tie, cx + d * w * 0.14, y + h,
                cx - d * 4, y + h},
               vertical({cloth, dark}), false);
        for (int f = 1; f < 4; ++f)
            p.line({cx + d * w * 0.07 * f, y, cx + d * w * 0.02 * f, tie, cx + d * w * 0.04 * f,
                    y + h},
                   2, dark, 0.6);
        rope(p, {cx - d * 4, tie - 6, cx + d * w * 0.1, tie + 4}, 4);  // tied back with cord
        for (double ry = y + 4; ry < y + 10; ry += 10)
            p.circle(cx + d * w * 0.12, ry, 4, solid(kBrass), false);
    }
}

// Hangs the planks one below the other, gap apart, each with a ledge along its top. The first
// plank's ropes rise 60 to their eyes; the others reach up to the plank above. With y = 200, gap =
// 80 and three rows the planks lie at 200, 280 and 360, and the ropes start at 140, 200 and 280.
void shelf(Painter& p, double x, double y, double w, int rows, double gap,
           const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.4);
    for (int r = 0; r < rows; ++r) {
        const double sy = y + r * gap;
        // a thick plank slung on rope from two brass eyes
        for (const double rx : {x + 14, x + w - 14}) {
            rope(p, {rx, sy - (r == 0 ? 60 : gap), rx, sy}, 3);
            p.circle(rx, sy - (r == 0 ? 60 : gap), 4, solid(kBrass), false);
        }
        p.rect(x, sy, w, 14, vertical({mix(wood, "#ffffff", 0.15), dark}));
        grain(p, x, sy + 2, w, 10, wood, false);
        bevel(p, x, sy, w, 14);
        p.rect(x + 6, sy + 14, w - 12, 8, solid("#000000", 0.25), false);  // its shadow
        p.ledge(x + 8, x + w - 8, sy);
    }
}

// y is the top of the body; the lid rises 12 above it and carries the ledge. The boards go on
// before the brass, because they fill the whole front and would cover it. The rope handles stand
// out 14 beyond x and x + w.
void seaChest(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.45);
    p.rect(x + 6, y + h, w, 8, solid("#000000", 0.35), false);
    p.rect(x, y, w, h, vertical({wood, dark}));
    boards(p, x, y, w, h, wood, h / 4, false);
    // lid, brass corners and straps, rope beckets on the sides
    p.rect(x - 4, y - 12, w + 8, 14, vertical({mix(wood, "#ffffff", 0.2), wood}));
    bevel(p, x - 4, y - 12, w + 8, 14);
    for (const double sx : {x + w * 0.22, x + w * 0.78}) {
        p.rect(sx - 7, y - 12, 14, h + 12, vertical({kBrass, "#7a5a20"}), false);
        for (double ny = y; ny < y + h; ny += 18) p.circle(sx, ny, 1.6, solid(kBrassHi), false);
    }
    for (const double cx : {x, x + w - 16}) {
        p.poly({cx, y - 12, cx + 16, y - 12, cx + 16, y, cx, y + 4}, solid(kBrass), false);
        p.poly({cx, y + h - 16, cx + 16, y + h, cx, y + h}, solid(kBrass), false);
    }
    p.round(x + w / 2 - 12, y + 6, 24, 24, 4, vertical({kBrassHi, kBrass}));
    p.circle(x + w / 2, y + 16, 3, solid(kTar), false);
    rope(p, {x - 2, y + h * 0.35, x - 14, y + h * 0.5, x - 2, y + h * 0.65}, 4);
    rope(p, {x + w + 2, y + h * 0.35, x + w + 14, y + h * 0.5, x + w + 2, y + h * 0.65}, 4);
    p.ledge(x, x + w, y - 12);
}

// Legs come first so that the top and the drawer front cover their upper ends. y is the working
// surface, where the ledge lies, and h reaches down to the floor.
void chartTable(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.45);
    p.ellipse(x + 10, y + h - 8, w - 20, 22, glow("#000000", 0.45));
    // turned legs with brass feet and a stretcher
    for (const double lx : {x + 16, x + w - 34}) {
        p.rect(lx, y + 14, 18, h - 14, vertical({wood, dark}));
        for (double ty = y + 30; ty < y + h - 12; ty += 22)
            p.ellipse(lx - 3, ty, 24, 8, solid(dark));
        p.rect(lx - 2, y + h - 8, 22, 8, solid(kBrass), false);
    }
    p.rect(x + 30, y + h * 0.7, w - 60, 8, solid(dark));
    p.rect(x, y, w, 16, vertical({mix(wood, "#ffffff", 0.2), wood}));
    grain(p, x, y + 2, w, 12, wood, false);
    p.line({x, y + 16, x + w, y + 16}, 2, kBrass, 0.9);  // a brass fiddle rail edge
    bevel(p, x, y, w, 16);
    p.rect(x + 8, y + 16, w - 16, 20, vertical({dark, mix(dark, "#000000", 0.3)}));
    p.round(x + w / 2 - 10, y + 22, 20, 8, 3, solid(kBrass), false);  // the drawer pull
    p.ledge(x + 8, x + w - 8, y);
}

// The top lies 14 above y and overhangs the front by 8 at each end, so the counter takes up y - 14
// to y + h. The ledge runs 4 past the front, still inside the overhang.
void counter(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.4);
    p.rect(x, y, w, h, vertical({wood, dark}));
    boards(p, x, y + 14, w, h - 14, wood, 20, false);
    p.rect(x - 8, y - 14, w + 16, 16, vertical({mix(wood, "#ffffff", 0.25), wood}));
    bevel(p, x - 8, y - 14, w + 16, 16);
    p.line({x, y + h - 12, x + w, y + h - 12}, 4, kBrass);  // a brass foot rail
    p.line({x, y + h - 13, x + w, y + h - 13}, 1, kBrassHi, 0.8);
    p.ledge(x - 4, x + w + 4, y - 14);
}

// A dark box with lighter slats on it: the dark shows through as gaps. y is the top edge, which
// carries the ledge.
void crate(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.45);
    p.rect(x + 5, y + h - 2, w, 8, solid("#000000", 0.3), false);
    p.rect(x, y, w, h, solid(dark));
    // About one slat for 18 of height, but at least three: h = 100 gives 5 slats 20 apart and 17
    // high, with 3 of dark between.
    const int slats = std::max(3, static_cast<int>(h / 18));
    for (int i = 0; i < slats; ++i) {
        const double sy = y + i * h / slats;
        p.rect(x + 2, sy + 1.5, w - 4, h / slats - 3, vertical({mix(wood, "#ffffff", 0.12), wood}),
               false);
        grain(p, x + 2, sy + 2, w - 4, h / slats - 4, wood, false);
    }
    // corner posts, stencilled mark, a rope sling
    for (const double cx : {x, x + w - 10}) {
        p.rect(cx, y, 10, h, vertical({mix(wood, "#000000", 0.2), dark}));
        nail(p, cx + 5, y + 6);
        nail(p, cx + 5, y + h - 6);
    }
    if (w > 70) {
        p.circle(x + w / 2, y + h / 2, std::min(w, h) * 0.18, nullptr, false);
        // The circle has no fill; its outline is set on the command just added. Nothing may be
        // drawn between the two lines, or the stroke would land on another shape. The same pairing
        // is used further down for rings and coils.
        p.commands().back()["line"] = stroke(3, "#1a1410", 0.45);
        p.line({x + w / 2 - h * 0.12, y + h / 2, x + w / 2 + h * 0.12, y + h / 2}, 3, "#1a1410",
               0.45);
    }
    rope(p, {x + w * 0.3, y, x + w * 0.3, y + h}, 3);
    p.line({x, y, x + w, y}, 1.5, kMoon, 0.3);
    p.ledge(x + 4, x + w - 4, y);
}

// The ends are drawn in by 0.1 of the width and the middle is full. Hoops come after the staves,
// to lie over them. The ledge is at y, the centre line of the lid.
void barrel(Painter& p, double x, double y, double w, double h) {
    const std::string wood = "#7a5232", dark = "#3a2414";
    p.ellipse(x - 4, y + h - 10, w + 8, 20, glow("#000000", 0.5));
    p.poly({x + w * 0.1, y, x + w * 0.9, y, x + w, y + h * 0.5, x + w * 0.9, y + h, x + w * 0.1,
            y + h, x, y + h * 0.5},
           vertical({wood, dark}));
    for (int s = 1; s < 6; ++s) {  // staves bowed with the belly
        // A stave keeps inside the narrowed ends and passes the middle at its share of the full
        // width. The third, at t = 0.5, is straight; the first bows out from 0.233 to 0.167 of the
        // width.
        const double t = s / 6.0, bx = x + w * (0.1 + 0.8 * t), mx = x + w * t;
        p.line({bx, y + 2, mx, y + h * 0.5, bx, y + h - 2}, 1.5, dark, 0.8);
    }
    p.poly({x + w * 0.62, y + 4, x + w * 0.78, y + 4, x + w * 0.86, y + h * 0.5, x + w * 0.78,
            y + h - 4, x + w * 0.62, y + h - 4, x + w * 0.68, y + h * 0.5},
           solid(kMoon, 0.12), false);  // moonlight down one side
    for (const double t : {0.12, 0.3, 0.7, 0.88}) {
        // How far the sides have come in at that height: nothing at the middle, 0.1 w at the ends.
        // The hoop at 0.12 of a barrel 100 wide is inset by 7.6 and so is 84.8 wide.
        const double inset = std::abs(0.5 - t) * w * 0.2;
        p.rect(x + inset, y + h * t - 4, w - 2 * inset, 8, vertical({"#5a5a60", "#202024"}), false);
        for (double rx = x + inset + 8; rx < x + w - inset - 4; rx += 18)
            p.circle(rx, y + h * t, 1.4, solid("#a8a8b0"), false);
    }
    p.ellipse(x + w * 0.08, y - 7, w * 0.84, 14, vertical({"#8a6240", "#5a3a22"}));
    p.ledge(x + 8, x + w - 8, y);
}

// A dark hollow filled row by row from the top down. Books fill the left part, and the ledge takes
// the free right part of the shelf, from 0.62 of the width; the top of the case is a ledge of its
// own.
void bookcase(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.5);
    p.rect(x, y, w, h, vertical({wood, dark}));
    p.rect(x + 12, y + 12, w - 24, h - 24, solid("#0d0a08"), false);
    // Shelves are about 92 apart and there are at least two: h = 300 gives 276 / 92 = 3 rows.
    const int rows = std::max(2, static_cast<int>((h - 24) / 92));
    const double gap = (h - 24) / rows;
    Rng rng = rngAt(x, y + h);
    static const char* spines[] = {"#7a1f2a", "#1b4f72", "#2a5a3a",
                                   "#8a6a2a", "#4a2a4a", "#3a3a4a"};
    for (int r = 0; r < rows; ++r) {
        const double base = y + 12 + (r + 1) * gap - 10;
        // books on the left two thirds, leaning at the end; the rest left free
        double bx = x + 16;
        while (bx < x + w * 0.6) {
            const double bw = rng.real(10, 18), bh = rng.real(gap * 0.5, gap * 0.78);
            const std::string c = spines[rng.next() % 6];
            p.rect(bx, base - bh, bw, bh, vertical({mix(c, "#ffffff", 0.1), c}), false);
            p.line({bx + 2, base - bh + 8, bx + bw - 2, base - bh + 8}, 1.5, kBrassHi, 0.7);
            bx += bw + 1;
        }
        p.poly({bx, base, bx + 14, base, bx + 40, base - gap * 0.55, bx + 28, base - gap * 0.6},
               solid(spines[r % 6]), false);
        p.rect(x + 10, base, w - 20, 10, vertical({mix(wood, "#ffffff", 0.15), dark}));
        rope(p, {x + 12, base - 22, x + w - 12, base - 22}, 2.5);  // a rope rail for rough seas
        p.ledge(x + w * 0.62, x + w - 14, base);
    }
    p.rect(x - 6, y - 12, w + 12, 14, vertical({mix(wood, "#ffffff", 0.2), wood}));
    p.ledge(x, x + w, y - 12);
}

// A chain of links from y, then the lamp under it: len is the chain's length, and the lamp adds
// another 62. The glow is centred at top + 34, the middle of the glass, and drawn first so that it
// stays behind the iron.
void lantern(Painter& p, double x, double y, double len) {
    // The comma puts the ellipse and its outline into one loop step without braces; the outline
    // has to follow the ellipse it belongs to.
    for (double cy = y; cy < y + len; cy += 10)
        p.ellipse(x - 3, cy, 6, 10, nullptr), p.commands().back()["line"] = stroke(1.5, "#2a2a30");
    const double top = y + len;
    lanternGlow(p, x, top + 34, 150);
    p.poly({x - 18, top + 12, x + 18, top + 12, x + 10, top, x - 10, top}, solid("#2a2a30"));
    p.round(x - 16, top + 12, 32, 44, 6, vertical({"#fff2c0", kLamp, "#d08a2a"}));
    for (const double bx : {x - 16, x - 2, x + 12})
        p.rect(bx, top + 12, 4, 44, solid("#2a2a30"), false);
    p.rect(x - 20, top + 54, 40, 8, solid("#2a2a30"));
    p.circle(x, top, 5, nullptr), p.commands().back()["line"] = stroke(2, "#2a2a30");
}

// The flue runs up to the picture's top edge. The order in the firebox matters: black opening,
// fire glow, then bars in front of the fire. A wide, faint glow over the whole range comes after
// that. The ledge is the hob at y - 10, and the brass rail passes 10 above it.
void stove(Painter& p, double x, double y, double w, double h) {
    // a ship's galley range: black iron, a brass rail round the top, a kettle on the hob
    p.rect(x + w * 0.4, 0, w * 0.2, y, vertical({"#1a1a1e", "#2a2a30"}), false);
    p.ellipse(x - 20, y + h - 16, w + 40, 30, glow("#000000", 0.5));
    p.rect(x, y, w, h, vertical({"#34343a", "#111114"}));
    p.rect(x - 6, y - 10, w + 12, 12, vertical({"#4a4a52", "#1a1a1e"}));
    p.line({x - 8, y - 20, x + w + 8, y - 20}, 3, kBrass);
    for (const double px : {x - 6, x + w + 6}) p.line({px, y - 20, px, y - 8}, 3, kBrass);
    p.round(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.4, 6, solid("#0a0808"));
    p.ellipse(x + w * 0.2, y + h * 0.35, w * 0.6, h * 0.3, glow("#ff8a2a", 0.7));
    for (double gx = x + w * 0.2; gx < x + w * 0.8; gx += 12)
        p.line({gx, y + h * 0.3, gx, y + h * 0.7}, 3, "#2a2a30");
    p.ellipse(x - 40, y + h * 0.1, w + 80, h, glow("#ff8a2a", 0.12));
    for (double rx = x + 8; rx < x + w; rx += 22) nail(p, rx, y + 8);
    p.ledge(x, x + w, y - 10);
}

// The glass takes 0.56 of the height and the pedestal the rest: top = 100 and floorY = 400 give a
// lens from 100 to 268. Glow and rays are drawn first, to lie behind. The column from finial to
// floor is kept clear for 0.55 w on either side, and no ledge is given.
void lens(Painter& p, double cx, double top, double w, double floorY) {
    // a beehive lens: bulging rings of prism glass in a brass cage round a bright bull's-eye,
    // turned by clockwork in a cast-iron pedestal
    const double h = (floorY - top) * 0.56, bottom = top + h;
    p.ellipse(cx - w * 1.6, top - h * 0.35, w * 3.2, h * 1.7, glow(kLamp, 0.45));
    for (const double d : {-1.0, 1.0})  // rays out through the panes
        p.poly({cx, top + h * 0.5, cx + d * w * 2.2, top - 20, cx + d * w * 2.4, top + h * 0.2},
               solid("#fff2c8", 0.07), false);
    p.poly({cx - w * 0.2, bottom, cx + w * 0.2, bottom, cx + w * 0.3, floorY - 14, cx - w * 0.3,
            floorY - 14},
           vertical({"#3a3c44", "#16171b"}));
    p.round(cx - w * 0.22, bottom + 30, w * 0.44, 50, 6, vertical({"#4a4c54", "#202228"}));
    p.circle(cx, bottom + 55, 14, vertical({kBrassHi, kBrass}), false);
    for (int t = 0; t < 8; ++t) {
        const double a = t * kPi / 4;
        p.line({cx, bottom + 55, cx + std::cos(a) * 12, bottom + 55 + std::sin(a) * 12}, 1.5,
               "#5a4010");
    }
    p.rect(cx - w * 0.45, floorY - 16, w * 0.9, 16, vertical({"#4a4c54", "#16171b"}));
    const int rings = 9;
    for (int r = 0; r < rings; ++r) {
        const double t0 = static_cast<double>(r) / rings, t1 = (r + 1.0) / rings;
        // The width follows half a sine wave, from 0.62 w at top and bottom to w in the middle. A
        // ring's lower width comes from the same share as the next ring's upper width, so the
        // outline has no steps.
        const double bulge0 = std::sin(t0 * kPi), bulge1 = std::sin(t1 * kPi);
        const double w0 = w * (0.62 + 0.38 * bulge0), w1 = w * (0.62 + 0.38 * bulge1);
        const double y0 = top + h * t0, y1 = top + h * t1;
        p.poly({cx - w0 / 2, y0, cx + w0 / 2, y0, cx + w1 / 2, y1, cx - w1 / 2, y1},
               vertical({"#fffbe0", r > 2 && r < 6 ? "#ffd870" : "#f0c060", "#c89030"}), false);
        p.line({cx - w1 / 2, y1, cx + w1 / 2, y1}, 2.5, kBrass);
        p.line({cx - w0 / 2 + 6, y0 + 3, cx - w0 * 0.1, y0 + 3}, 1.5, "#ffffff", 0.6);
    }
    // The same 0.62 brings the uprights in at both ends, in step with the outline of the glass.
    for (const double f : {-0.33, 0.0, 0.33})  // the cage's uprights
        p.line({cx + w * f * 0.62, top, cx + w * f, top + h * 0.5, cx + w * f * 0.62, bottom}, 3,
               kBrass);
    p.circle(cx, top + h * 0.5, w * 0.15, glow("#ffffff", 1), false);
    p.circle(cx, top + h * 0.5, w * 0.08, solid("#ffffff"), false);
    p.rect(cx - w * 0.36, top - 12, w * 0.72, 14, vertical({kBrassHi, "#7a5a20"}));
    p.poly({cx - w * 0.3, top - 12, cx, top - 48, cx + w * 0.3, top - 12},
           vertical({"#3a3c44", "#16171b"}));
    p.circle(cx, top - 50, 6, solid(kBrass), false);
    p.keepClear(cx - w * 0.55, cx + w * 0.55, top - 50, floorY);
}

// ---- walls dressed

void net(Painter& p, double x, double y, double w, double h) {
    // a fishing net hung in swags from three nails, with cork floats along its head rope
    const int cols = static_cast<int>(w / 18);
    // Upright strands, one for about 18 of width; w has to be at least 18, since the column count
    // is a divisor. They draw in towards the foot, from the full width to its middle 0.8.
    for (int c = 0; c <= cols; ++c) {
        const double t = static_cast<double>(c) / cols;
        // A full sine wave with its sign dropped gives two swags of depth 10 that come up to the
        // nails at 0, 0.5 and 1.
        const double sag = std::sin(t * kPi * 2) * 10;
        p.line({x + w * t, y + std::abs(sag), x + w * (t * 0.8 + 0.1), y + h}, 1, kRope, 0.6);
    }
    for (double ny = y + 14; ny < y + h; ny += 16) {
        std::vector<double> pts;
        // Share of the way down. It narrows a cross strand to match the uprights and flattens the
        // swag to nothing at the foot; the small sine by column adds unevenness without a random
        // generator.
        const double f = (ny - y) / h;
        for (int c = 0; c <= cols; ++c) {
            const double t = static_cast<double>(c) / cols;
            pts.insert(pts.end(), {x + w * (t * (1 - 0.2 * f) + 0.1 * f),
                                   ny + std::abs(std::sin(t * kPi * 2)) * 10 * (1 - f) +
                                       std::sin(c * 1.7) * 2});
        }
        p.line(pts, 1, kRope, 0.55);
    }
    std::vector<double> head;
    for (int c = 0; c <= 16; ++c) {
        const double t = c / 16.0;
        head.insert(head.end(), {x + w * t, y + std::abs(std::sin(t * kPi * 2)) * 10});
    }
    rope(p, head, 3);
    for (int c = 1; c < 8; ++c) {
        const double t = c / 8.0;
        p.ellipse(x + w * t - 9, y + std::abs(std::sin(t * kPi * 2)) * 10 - 5, 18, 11,
                  vertical({"#d8893a", "#8a4a1a"}));
    }
    for (const double t : {0.0, 0.5, 1.0}) nail(p, x + w * t, y);
}

void lifebuoy(Painter& p, double cx, double cy, double r) {
    p.circle(cx + 3, cy + 4, r, solid("#000000", 0.35), false);
    for (int q = 0; q < 8; ++q) {
        const double a0 = q * kPi / 4, a1 = (q + 1) * kPi / 4;
        std::vector<double> pts;
        for (int s = 0; s <= 6; ++s) {
            const double a = a0 + (a1 - a0) * s / 6;
            pts.insert(pts.end(), {cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        // The inner edge is walked backwards, from a1 to a0, so that the outline closes as a band;
        // walked forwards it would cross itself.
        for (int s = 6; s >= 0; --s) {
            const double a = a0 + (a1 - a0) * s / 6;
            pts.insert(pts.end(), {cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55});
        }
        p.poly(pts, solid(q % 2 ? "#eef0ea" : "#c8321f"));
    }
    p.line({cx - r * 0.7, cy - r * 0.45, cx - r * 0.3, cy - r * 0.8}, 3, "#ffffff", 0.35);
    for (int k = 0; k < 4; ++k) {  // the grab line in loops round it
        const double a = k * kPi / 2 + kPi / 4;
        rope(p,
             {cx + std::cos(a - 0.3) * r, cy + std::sin(a - 0.3) * r, cx + std::cos(a) * r * 1.15,
              cy + std::sin(a) * r * 1.15, cx + std::cos(a + 0.3) * r, cy + std::sin(a + 0.3) * r},
             2.5);
    }
    nail(p, cx, cy - r * 0.8);
}

// Five rings, each 0.16 r smaller than the last and 2 higher, flattened to be seen at a slant. The
// stroke is also 0.16 r wide, so rings touch at the sides. A ring is drawn twice, a wider dark
// stroke under the rope colour.
void ropeCoil(Painter& p, double cx, double cy, double r) {
    for (int i = 0; i < 5; ++i) {
        const double rr = r * (1 - i * 0.16);
        p.ellipse(cx - rr, cy - rr * 0.45 - i * 2, rr * 2, rr * 0.9, nullptr);
        p.commands().back()["line"] = stroke(r * 0.16 + 1.5, kTar, 0.7);
        p.ellipse(cx - rr, cy - rr * 0.45 - i * 2, rr * 2, rr * 0.9, nullptr);
        p.commands().back()["line"] = stroke(r * 0.16, i % 2 ? kRope : "#a89060");
    }
}

// Two crossed oars, the second the mirror image of the first through d. They start 0.3 len to
// either side of x, cross halfway down and end as far out on the other side; the blades reach 16
// below y + len.
void oars(Painter& p, double x, double y, double len) {
    for (int k = 0; k < 2; ++k) {
        const double d = k == 0 ? 1 : -1, x0 = x - d * len * 0.3, x1 = x + d * len * 0.3;
        p.line({x0, y, x1, y + len}, 7, "#8a6a40");
        p.line({x0, y, x1, y + len}, 2, "#c8a878", 0.6);
        const double bx = x1 - d * len * 0.06, by = y + len * 0.8;
        p.poly(
            {bx - 9, by, bx + 9, by, x1 + d * 4 + 10, y + len + 16, x1 + d * 4 - 10, y + len + 16},
            vertical({"#8a6a40", "#5a3a22"}));
        p.rect(x0 - 4, y - 4, 8, 14, solid(kTar), false);
    }
    nail(p, x, y + len * 0.35);
}

// A peg stands in the middle of an equal share of the rail: 4 pegs on a rail 200 wide sit at 25,
// 75, 125 and 175. The knobs hang 10 below the board.
void pegRail(Painter& p, double x, double y, double w, int pegs) {
    p.rect(x, y, w, 14, vertical({"#6a4a30", "#3a2414"}));
    bevel(p, x, y, w, 14);
    for (int i = 0; i < pegs; ++i) {
        const double px = x + (i + 0.5) * w / pegs;
        p.rect(px - 3, y + 4, 6, 16, solid(kBrass), false);
        p.circle(px, y + 20, 4, solid(kBrassHi), false);
    }
}

// The corners are a few pixels out of square, so the sheet looks like loose paper. The coastline
// is seeded by its place, so two charts on a wall show different coasts; compass, hatching and
// course stay the same, in shares of w and h.
void seaChart(Painter& p, double x, double y, double w, double h) {
    p.rect(x + 4, y + 5, w, h, solid("#000000", 0.3), false);
    p.poly({x, y, x + w, y + 3, x + w - 2, y + h, x + 2, y + h - 2},
           vertical({"#e8dcb8", "#c8b888"}));
    Rng rng = rngAt(x, y);
    std::vector<double> coast;
    for (double cx = x + 6; cx < x + w - 6; cx += w / 10)
        coast.insert(coast.end(), {cx, y + h * 0.3 + rng.real(-h * 0.15, h * 0.2)});
    p.line(coast, 2, "#6a5a40");
    for (int i = 0; i < 5; ++i)
        p.line({x + w * 0.2 + i * w * 0.1, y + h * 0.6, x + w * 0.3 + i * w * 0.1, y + h * 0.85}, 1,
               "#6a8aa8", 0.7);
    p.circle(x + w * 0.78, y + h * 0.7, h * 0.16, nullptr);
    p.commands().back()["line"] = stroke(1.5, "#8a3a2a");
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        p.line({x + w * 0.78 - std::cos(a) * h * 0.2, y + h * 0.7 - std::sin(a) * h * 0.2,
                x + w * 0.78 + std::cos(a) * h * 0.2, y + h * 0.7 + std::sin(a) * h * 0.2},
               1, "#8a3a2a");
    }
    p.line({x + w * 0.15, y + h * 0.5, x + w * 0.45, y + h * 0.62, x + w * 0.72, y + h * 0.55}, 1.5,
           "#8a3a2a", 0.8);
    for (const double cx : {x + 6, x + w - 6}) p.circle(cx, y + 6, 3, solid(kBrass), false);
}

// Drawn without random numbers, so this chart looks the same wherever it hangs. The isobars share
// one centre, at 0.35 w and 0.45 h, and grow by 0.07 w and 0.08 h a ring.
void weatherChart(Painter& p, double x, double y, double w, double h) {
    // a pressure chart pinned up: rings of isobars round a low, a cold front with its teeth
    p.rect(x + 4, y + 5, w, h, solid("#000000", 0.3), false);
    p.rect(x, y, w, h, vertical({"#eef0e4", "#c8ccc0"}));
    for (int r = 1; r <= 4; ++r) {
        p.ellipse(x + w * 0.35 - r * w * 0.07, y + h * 0.45 - r * h * 0.08, r * w * 0.14,
                  r * h * 0.16, nullptr);
        p.commands().back()["line"] = stroke(1.2, "#3a4a6a", 0.8);
    }
    std::vector<double> front;
    for (int i = 0; i <= 6; ++i)
        front.insert(front.end(), {x + w * (0.5 + i * 0.07), y + h * (0.15 + i * 0.12)});
    p.line(front, 2, "#1b4f9a");
    for (int i = 0; i < 6; ++i) {
        const double fx = x + w * (0.53 + i * 0.07), fy = y + h * (0.2 + i * 0.12);
        p.poly({fx - 4, fy - 4, fx + 4, fy + 4, fx + 8, fy - 6}, solid("#1b4f9a"), false);
    }
    for (const double cx : {x + 6, x + w - 6}) p.circle(cx, y + 6, 3, solid(kBrass), false);
}

// y is the front edge of the ice, and the slope rises 40 behind it. Ice grains are strewn before
// the fish, so the fish lie on top.
void iceBed(Painter& p, double x, double y, double w) {
    // a fishmonger's slope of crushed ice with the catch laid out on it
    p.poly({x, y, x + w, y, x + w - 10, y - 40, x + 10, y - 40}, vertical({"#cfe4f0", "#8ab0c8"}));
    Rng rng = rngAt(x, y);
    for (int i = 0; i < 40; ++i)
        p.circle(rng.real(x + 10, x + w - 10), rng.real(y - 38, y - 2), rng.real(1, 2.5),
                 solid("#ffffff", 0.8), false);
    for (double fx = x + 30; fx < x + w - 40; fx += 52) {
        // Fish are 52 apart, which leaves 1 when divided by 3, so every third one along the row
        // takes the brown tone; which comes first depends on x.
        const std::string c = static_cast<int>(fx) % 3 ? "#8a9aa8" : "#b88a6a";
        p.poly({fx, y - 12, fx + 14, y - 26, fx + 40, y - 24, fx + 50, y - 32, fx + 50, y - 12,
                fx + 40, y - 18, fx + 14, y - 8},
               vertical({mix(c, "#ffffff", 0.3), mix(c, "#000000", 0.3)}));
        p.circle(fx + 9, y - 17, 1.8, solid(kTar), false);
    }
}

// A fish has a slot of 34 with its line in the middle, so the row is count * 34 wide; it hangs
// down to 70 below y.
void hangingFish(Painter& p, double x, double y, int count) {
    p.line({x, y, x + count * 34, y}, 4, kTar);
    for (int i = 0; i < count; ++i) {
        const double fx = x + 17 + i * 34, fy = y + 10;
        p.line({fx, y, fx, fy}, 1.5, kRope);
        const std::string c = i % 2 ? "#8a9aa8" : "#a8a890";
        p.poly({fx, fy, fx + 10, fy + 24, fx + 4, fy + 50, fx + 12, fy + 60, fx - 12, fy + 60,
                fx - 4, fy + 50, fx - 10, fy + 24},
               vertical({mix(c, "#ffffff", 0.2), mix(c, "#000000", 0.3)}));
        p.circle(fx - 3, fy + 12, 2, solid(kTar), false);
    }
}

// ---- outdoors

void sea(Painter& p, double y, double bottom, double moonX) {
    // The random detail depends on the two heights and not on the moon, so moving moonX shifts the
    // bright path but leaves the waves as they are.
    p.rect(0, y, kW, bottom - y, vertical({"#1d3f6e", "#0d2440", "#061220"}), false);
    Rng rng = rngAt(y, bottom);
    // Rows start 6 apart and spread by 1.18 from row to row; the wavelets grow as well and are
    // twice as long 80 below the horizon, which makes the surface recede.
    for (double wy = y + 6, step = 6; wy < bottom; wy += step, step *= 1.18)
        for (double wx = rng.real(-40, 0); wx < kW; wx += rng.real(60, 140)) {
            const double ww = rng.real(20, 60) * (1 + (wy - y) / 80);
            p.line({wx, wy, wx + ww * 0.5, wy - 2, wx + ww, wy}, 1.2, "#8fb0d8",
                   rng.real(0.15, 0.35));
        }
    // the moon's path across the water
    for (double wy = y + 4, k = 0; wy < bottom; wy += 7, ++k) {
        // The path widens by 0.35 on each side for every pixel down, so half is 43 at 100 below
        // the horizon. Its opacity falls from 0.55 to about 0.15 on the way.
        const double half = 8 + (wy - y) * 0.35;
        p.line({moonX - half + rng.real(-6, 6), wy, moonX + half + rng.real(-6, 6), wy}, 2, kMoon,
               0.55 - std::min(0.4, (wy - y) / (bottom - y + 1) * 0.4));
    }
    p.line({0, y, kW, y}, 1.5, "#8fb0d8", 0.4);
}

// The deck is drawn over the heads of the piles; its top, with the ledge, lies at y - 18. Piles
// stand 110 apart, starting 20 in, and go down h + 60, the last 40 with a green tint.
void jetty(Painter& p, double x0, double x1, double y, double h, const std::string& wood) {
    const std::string dark = mix(wood, "#000000", 0.5);
    for (double px = x0 + 20; px < x1; px += 110) {  // piles in the water, green at the foot
        p.rect(px, y, 20, h + 60, vertical({dark, "#1a2a20"}));
        p.rect(px, y + h + 20, 20, 40, solid("#2a4a3a", 0.6), false);
    }
    p.rect(x0, y - 18, x1 - x0, 20, vertical({mix(wood, "#ffffff", 0.15), wood}));
    for (double bx = x0; bx < x1; bx += 26) p.line({bx, y - 18, bx, y + 2}, 1.5, dark, 0.8);
    bevel(p, x0, y - 18, x1 - x0, 20);
    p.ledge(x0 + 4, x1 - 4, y - 18);
}

void bollard(Painter& p, double cx, double y) {
    p.ellipse(cx - 22, y - 6, 44, 14, glow("#000000", 0.5));
    p.poly({cx - 14, y, cx - 11, y - 30, cx + 11, y - 30, cx + 14, y},
           vertical({"#3a3a40", "#141418"}));
    p.ellipse(cx - 17, y - 38, 34, 14, vertical({"#4a4a52", "#202024"}));
    p.line({cx + 4, y - 28, cx + 6, y - 2}, 2, kMoon, 0.3);
}

// x, y is the left end of the gunwale. The depth is 0.26 of the length, and the right end rises by
// a quarter of that: w = 200 gives a hull 52 deep with the bow 13 higher.
void boat(Painter& p, double x, double y, double w, const std::string& hull) {
    // a clinker-built rowing boat: overlapping strakes, a rubbing strake, a painted name band
    const double h = w * 0.26;
    const std::string dark = mix(hull, "#000000", 0.45);
    p.ellipse(x - 10, y + h - 8, w + 20, 20, glow("#000000", 0.45));
    const std::vector<double> shell = {x,           y,           x + w,        y - h * 0.25,
                                       x + w * 0.9, y + h * 0.7, x + w * 0.75, y + h,
                                       x + w * 0.2, y + h,       x + w * 0.05, y + h * 0.6};
    p.poly(shell, vertical({hull, dark}));
    for (int s = 1; s < 4; ++s) {
        const double t = s / 4.0;
        p.line({x + w * 0.04 * t * 3, y + h * t * 0.9, x + w * 0.5, y + h * t,
                x + w * (1 - 0.1 * t), y - h * 0.25 + h * t * 0.95},
               2, dark, 0.8);
        p.line({x + w * 0.04 * t * 3, y + h * t * 0.9 - 2, x + w * 0.5, y + h * t - 2,
                x + w * (1 - 0.1 * t), y - h * 0.25 + h * t * 0.95 - 2},
               1, mix(hull, "#ffffff", 0.3), 0.5);
    }
    p.line({x, y, x + w * 0.5, y + 4, x + w, y - h * 0.25}, 6, "#e8e0c8");  // gunwale
    p.line({x, y + 2, x + w * 0.5, y + 6, x + w, y - h * 0.25 + 2}, 1.5, kTar, 0.6);
    p.line({x + w * 0.3, y + h * 0.3, x + w * 0.55, y + h * 0.3}, 1.2, "#e8e0c8", 0.8);
    for (const double t : {0.35, 0.6}) p.rect(x + w * t, y - 2, 8, 10, solid("#e8e0c8"), false);
    // an oar laid across the thwarts
    p.line({x + w * 0.15, y - 14, x + w * 0.85, y - 6}, 5, "#a8845a");
    p.poly({x + w * 0.8, y - 12, x + w * 0.98, y - 10, x + w * 0.98, y - 2, x + w * 0.8, y - 2},
           solid("#a8845a"));
    p.line({x + w * 0.55, y - 2, x + w * 0.72, y - 20}, 1, kMoon, 0.4);
    p.ledge(x + w * 0.08, x + w * 0.5, y - 6);
}

// Three heights carry the rest: floorY, the keel 40 above it, and top, 0.36 w above the keel. With
// w = 400 and floorY = 500 the keel is at 460 and top at 316. The bow on the right leans out about
// 0.12 w beyond x + w, so leave room there.
void hullOnStocks(Painter& p, double x, double floorY, double w) {
    // a fishing boat being built: its keel on blocks, the lower strakes planked, the ribs of
    // its upper sides still bare, a scaffold of boards along it
    const double h = w * 0.36, keel = floorY - 40, top = keel - h;
    const std::string wood = "#8a6440", dark = "#3a2414";
    for (double bx = x + w * 0.1; bx < x + w * 0.9; bx += w * 0.16)
        p.rect(bx, keel, 34, floorY - keel, vertical({"#5a4030", "#2a1e16"}));
    const auto side = [&](double t, double f) {  // a point on the hull: along t, up f
        // Zero up to t = 0.7, then rising as a square to 1 at the stem, so the curve is kept to
        // the front. Without the max, the square would bend the stern as well.
        const double bow = std::pow(std::max(0.0, t - 0.7) / 0.3, 2);
        // side(0, 1) gives x and keel - h; side(1, 1) gives x + 1.12 w and keel - 1.1 h. Ribs,
        // planks and gunwale take their points from here, so they stay together when the shape
        // changes.
        return std::vector<double>{x + w * t + w * 0.12 * f * (t > 0.7 ? 1 : 0) * bow,
                                   keel - h * f + h * 0.25 * bow * (1 - f) - h * 0.1 * f * t};
    };
    // ribs first, then the planking over the lower part
    for (double t = 0.04; t < 0.99; t += 0.06) {
        const auto a0 = side(t, 0), a1 = side(t, 1);
        p.line({a0[0], a0[1], (a0[0] + a1[0]) / 2 - 6, (a0[1] + a1[1]) / 2, a1[0], a1[1]}, 6,
               mix(wood, "#000000", 0.2));
    }
    const int strakes = 5;
    for (int k = 0; k < strakes; ++k) {
        std::vector<double> pts;
        // A strake is 0.12 high but the next starts 0.11 up, so they overlap a little. The fifth
        // ends at 0.56 of the height; above that the ribs stay bare.
        const double f0 = k * 0.11, f1 = f0 + 0.12;
        // The slack past 1 keeps the end point when repeated steps of 0.1 do not add up exactly.
        // The loop after it walks the upper edge back, to close the plank's outline.
        for (double t = 0; t <= 1.001; t += 0.1) {
            const auto q = side(t, f0);
            pts.insert(pts.end(), {q[0], q[1]});
        }
        for (double t = 1; t >= -0.001; t -= 0.1) {
            const auto q = side(t, f1);
            pts.insert(pts.end(), {q[0], q[1]});
        }
        p.poly(pts, vertical({mix(wood, "#ffffff", 0.1 * (k % 2)), mix(wood, "#000000", 0.3)}));
    }
    std::vector<double> sheer;
    for (double t = 0; t <= 1.001; t += 0.1) {
        const auto q = side(t, 1);
        sheer.insert(sheer.end(), {q[0], q[1]});
    }
    p.line(sheer, 7, dark);  // the gunwale
    p.line(sheer, 2, kMoon, 0.3);
    const auto stem = side(1, 1), stern = side(0, 1);
    p.line({x + w, keel - h * 0.1, stem[0], stem[1] - 20}, 9, dark);
    p.line({x, keel, stern[0] - 6, stern[1] - 16}, 9, dark);
    p.rect(x - 10, keel - 6, w + 20, 12, vertical({"#6a4a30", dark}));
    // The whole hull with its blocks is kept clear. The ledges are the two scaffold boards below,
    // which lie inside this same box.
    p.keepClear(x - 10, x + w + 30, top - 30, floorY);
    // the scaffold: poles and two boards along the hull
    for (double px = x + 20; px < x + w * 0.95; px += w * 0.3)
        p.rect(px, top - 10, 10, floorY - top + 10, vertical({"#7a5a3a", "#3a2a1e"}));
    for (const double by : {top + h * 0.45, top - 6}) {
        p.rect(x + 10, by, w * 0.85, 16, vertical({"#a8845a", "#6a4a30"}));
        grain(p, x + 10, by + 2, w * 0.85, 12, "#8a6a40", false);
        bevel(p, x + 10, by, w * 0.85, 16);
        p.rect(x + 10, by + 16, w * 0.85, 5, solid("#000000", 0.3), false);  // its shadow
        p.ledge(x + 14, x + w * 0.85 + 6, by);
    }
    ropeCoil(p, x + w * 0.5, keel + 24, 22);
}

// Heights build up from the floor: the keel 46 above it, the deck 0.22 w above the keel, the lamp
// nearly twice that hull depth above the deck. With w = 400 the deck lies 134 above floorY and the
// lamp about 306.
void lifeboat(Painter& p, double x, double floorY, double w) {
    // the station's lifeboat on its cradle at the head of the slipway: an orange upper hull over
    // navy, a white wheelhouse with its mast and lamp, fenders along the side
    const double h = w * 0.22, keel = floorY - 46, deckY = keel - h;
    for (const double off : {0.0, 18.0})  // the slipway's rails running down to the doors
        p.poly({x - 60, floorY - 6 + off, x + w + 60, floorY - 22 + off, x + w + 60,
                floorY - 16 + off, x - 60, floorY + off},
               vertical({"#8a8a92", "#3a3a40"}), false);
    for (double cx = x + w * 0.12; cx < x + w * 0.9; cx += w * 0.26) {  // the cradle's trestles
        p.poly({cx, keel, cx + 40, keel, cx + 52, floorY - 10, cx - 12, floorY - 10},
               vertical({"#7a5a3a", "#3a2a1e"}));
        p.line({cx - 8, floorY - 24, cx + 48, floorY - 24}, 3, "#2a1e14");
    }
    const std::vector<double> hull = {x,
                                      deckY - 10,
                                      x + w * 0.9,
                                      deckY,
                                      x + w,
                                      deckY - h * 0.5,
                                      x + w * 0.92,
                                      keel - h * 0.2,
                                      x + w * 0.8,
                                      keel,
                                      x + w * 0.08,
                                      keel,
                                      x + w * 0.02,
                                      keel - h * 0.5};
    p.poly(hull, vertical({"#e8641a", "#c04a10"}));
    p.poly({x + w * 0.03, keel - h * 0.42, x + w * 0.93, keel - h * 0.3, x + w * 0.8, keel,
            x + w * 0.08, keel},
           vertical({"#1b3a6a", "#0b1a3a"}), false);
    p.line({x, deckY - 8, x + w * 0.9, deckY + 2, x + w, deckY - h * 0.5}, 6, "#eef0ea");
    for (double fx = x + w * 0.12; fx < x + w * 0.85; fx += w * 0.12)
        p.round(fx, deckY + 8, 14, h * 0.35, 7, vertical({"#3a3a40", "#101014"}));
    for (double px = x + w * 0.2; px < x + w * 0.8; px += w * 0.15)
        p.circle(px + w * 0.06, deckY + h * 0.3, 6, vertical({"#8ab0d8", "#1b3a6a"}));
    p.line({x + w * 0.06, keel - h * 0.5, x + w * 0.3, keel - h * 0.46}, 2, kMoon, 0.35);
    // wheelhouse, mast and lamp
    const double wx = x + w * 0.36, ww = w * 0.3;
    p.poly({wx, deckY, wx + 10, deckY - h * 0.8, wx + ww - 6, deckY - h * 0.8, wx + ww, deckY},
           vertical({"#f4f4ee", "#b8bcc0"}));
    for (double gx = wx + 16; gx < wx + ww - 20; gx += 30)
        p.rect(gx, deckY - h * 0.68, 22, h * 0.28, vertical({"#2a4a7a", "#0b1a3a"}));
    p.rect(wx + ww * 0.45, deckY - h * 1.9, 6, h * 1.1, solid("#d8d8d0"));
    p.line({wx + ww * 0.3, deckY - h * 1.6, wx + ww * 0.75, deckY - h * 1.6}, 3, "#d8d8d0");
    lanternGlow(p, wx + ww * 0.47, deckY - h * 1.95, 40);
    p.circle(wx + ww * 0.47, deckY - h * 1.95, 5, solid("#8ae0ff"), false);
    // The box reaches from above the lamp down to the floor. The two ledges lie on either side of
    // the wheelhouse: with x = 0 and w = 400 they run from 20 to 134 and from 274 to 352, the left
    // one 6 higher because the rim slopes.
    p.keepClear(x - 20, x + w + 20, deckY - h * 2, floorY);
    p.ledge(x + w * 0.05, wx - 10, deckY - 10);
    p.ledge(wx + ww + 10, x + w * 0.88, deckY - 4);
}

// x, y, w and h are the walls; the roof rises another 0.65 h above y and overhangs by 12 at each
// side, and the chimney goes up to 0.8 h. The chimney comes before the roof, so that the slope
// passes in front of it.
void cottage(Painter& p, double x, double y, double w, double h, const std::string& wall,
             const std::string& roof) {
    const std::string dark = mix(wall, "#000000", 0.4);
    p.rect(x, y, w, h, vertical({wall, dark}));
    for (double cy = y + 12; cy < y + h; cy += 12) {  // clapboards
        p.line({x, cy, x + w, cy}, 1.5, mix(wall, "#000000", 0.35), 0.8);
        p.line({x, cy - 2, x + w, cy - 2}, 1, mix(wall, "#ffffff", 0.25), 0.5);
    }
    // a steep slate roof and a chimney with smoke drifting in the wind
    p.rect(x + w * 0.7, y - h * 0.8, w * 0.12, h * 0.5, solid(mix(roof, "#000000", 0.2)));
    for (int i = 0; i < 4; ++i)
        p.ellipse(x + w * 0.72 + i * 22, y - h * 0.9 - i * 12, 26 + i * 8, 14,
                  solid("#8fa6c8", 0.18));
    p.poly({x - 12, y + 4, x + w / 2, y - h * 0.65, x + w + 12, y + 4},
           vertical({roof, mix(roof, "#000000", 0.4)}));
    for (double ry = y - h * 0.55; ry < y; ry += 10) {
        // Share of the way from the ridge down to y. Half the roof's width times this gives the
        // ends of the slate line, so the lines stop at the slopes.
        const double t = (ry - (y - h * 0.65)) / (h * 0.65);
        p.line({x + w / 2 - (w / 2 + 12) * t, ry, x + w / 2 + (w / 2 + 12) * t, ry}, 1,
               mix(roof, "#000000", 0.5), 0.7);
    }
    p.line({x - 12, y + 4, x + w / 2, y - h * 0.65}, 2, kMoon, 0.35);
    // lit windows with their glow, a door
    const double ww = w * 0.2, wh = h * 0.32;
    for (const double wx : {x + w * 0.12, x + w * 0.68}) {
        p.ellipse(wx - ww, y + h * 0.2 - wh * 0.5, ww * 3, wh * 2, glow(kLamp, 0.22));
        p.rect(wx, y + h * 0.2, ww, wh, vertical({"#ffe6a0", kLamp}));
        p.line({wx + ww / 2, y + h * 0.2, wx + ww / 2, y + h * 0.2 + wh}, 2, dark);
        p.line({wx, y + h * 0.2 + wh / 2, wx + ww, y + h * 0.2 + wh / 2}, 2, dark);
        p.rect(wx - 4, y + h * 0.2 + wh, ww + 8, 5, solid("#eef0ea"), false);
    }
    p.rect(x + w * 0.42, y + h * 0.45, w * 0.16, h * 0.55, vertical({"#1b4f72", "#0b2545"}));
    p.circle(x + w * 0.54, y + h * 0.75, 2.5, solid(kBrass), false);
}

// x, y is the foot of the trunk, and the tip ends about h above it.
void pine(Painter& p, double x, double y, double h) {
    // a wind-bent pine: its tiers swept inland, the moon on their upper edges
    p.poly({x - 5, y, x + 5, y, x + 12, y - h * 0.8, x + 4, y - h * 0.8}, solid("#2a1e16"));
    // Tiers go from the bottom up, so an upper one covers the tip of the one below. With h = 100
    // the widths fall from 42 to 18 while the lean grows from 6 to 24; a tier reaches its full
    // width to the right but 0.4 of it to the left.
    for (int t = 0; t < 4; ++t) {
        const double ty = y - h * (0.3 + t * 0.17), tw = h * (0.42 - t * 0.08);
        const double lean = h * 0.06 * (t + 1);
        p.poly({x - tw * 0.4 + lean * 0.3, ty, x + tw + lean, ty + h * 0.03, x + lean * 0.8,
                ty - h * 0.2},
               vertical({"#1e3a30", "#0e1e18"}));
        p.line({x - tw * 0.4 + lean * 0.3, ty, x + lean * 0.8, ty - h * 0.2}, 2, kMoon, 0.25);
    }
}

// The awning's bays end at y, with the scallops below, and the counter's top, with the ledge, is
// at y + 0.75 h. The front under it takes what is left, 0.25 h - 14, so h has to be above 56.
void stall(Painter& p, double x, double y, double w, double h, const std::string& awning) {
    // a plank stall under a scalloped canvas awning, a lantern on its post
    const std::string wood = "#6a4a30", dark = mix(wood, "#000000", 0.45);
    for (const double px : {x + 6, x + w - 18}) p.rect(px, y, 12, h, vertical({wood, dark}));
    p.rect(x, y + h * 0.25, w, h * 0.5, solid("#0d0a08", 0.55), false);
    // Bays of about 60 and never fewer than three: w = 240 gives four, each 65 wide because the
    // awning overhangs by 10 at both ends.
    const int bays = std::max(3, static_cast<int>(w / 60));
    for (int b = 0; b < bays; ++b) {
        const double bx = x - 10 + b * (w + 20) / bays, bw = (w + 20) / bays;
        const std::string c = b % 2 ? "#eef0e0" : awning;
        p.poly({bx, y - 34, bx + bw, y - 34, bx + bw, y}, vertical({c, mix(c, "#000000", 0.3)}));
        p.poly({bx, y - 34, bx + bw, y, bx, y}, vertical({c, mix(c, "#000000", 0.3)}));
        p.ellipse(bx, y - 10, bw, 22, solid(c));
    }
    p.line({x - 10, y - 34, x + w + 10, y - 34}, 4, kTar);
    p.rect(x - 6, y + h * 0.75, w + 12, 14, vertical({mix(wood, "#ffffff", 0.2), wood}));
    bevel(p, x - 6, y + h * 0.75, w + 12, 14);
    boards(p, x, y + h * 0.75 + 14, w, h * 0.25 - 14, wood, 16, false);
    lanternGlow(p, x + w - 12, y + 20, 90);
    p.round(x + w - 20, y + 10, 16, 22, 4, vertical({"#fff2c0", kLamp}));
    p.ledge(x - 2, x + w + 2, y + h * 0.75);
}

// x, y is the left end on the ground and the peak stands h above the middle. Six panels fan out
// from the peak, and the dark opening and then the flap lie over them. The guy ropes are pegged
// 0.2 w beyond either side, so the tent needs 1.4 w of ground.
void tent(Painter& p, double x, double y, double w, double h, const std::string& cloth) {
    // a striped bathing tent pegged down with guy ropes, its flap tied open
    const std::string dark = mix(cloth, "#000000", 0.35);
    for (int s = 0; s < 6; ++s) {
        const double t0 = s / 6.0, t1 = (s + 1) / 6.0;
        const std::string c = s % 2 ? "#eef0e0" : cloth;
        p.poly({x + w / 2, y - h, x + w * t0, y, x + w * t1, y},
               vertical({c, mix(c, "#000000", 0.3)}), false);
    }
    p.poly({x + w * 0.4, y, x + w / 2, y - h * 0.7, x + w * 0.6, y}, solid("#0d0a08"), false);
    p.poly({x + w / 2, y - h * 0.7, x + w * 0.62, y, x + w * 0.7, y - h * 0.3}, solid(dark), false);
    p.line({x + w / 2, y - h - 20, x + w / 2, y - h}, 3, "#3a2a1e");
    p.poly({x + w / 2, y - h - 20, x + w / 2 + 24, y - h - 14, x + w / 2, y - h - 8},
           solid("#c8321f"), false);
    rope(p, {x + w / 2, y - h, x - w * 0.2, y}, 1.5);
    rope(p, {x + w / 2, y - h, x + w * 1.2, y}, 1.5);
}

// Pebbled beach from y to the picture's lower edge. Its ledge runs from y + 22 to 490: y = 400
// gives 422 and a depth of 68, and a y beyond 468 gives 0.
void shingle(Painter& p, double y, const std::string& a, const std::string& b) {
    p.rect(0, y, kW, 600 - y, vertical({a, b}), false);
    Rng rng = rngAt(y, 77);
    for (int i = 0; i < 260; ++i) {
        // The power of 0.8 shifts the pebbles somewhat towards the viewer: a draw of 0.5 lands at
        // 0.57 of the depth. Size follows the depth too, 2 at the back and 7 at 200 further down.
        const double py = y + std::pow(rng.real(0, 1), 0.8) * (600 - y);
        const double s = 2 + (py - y) / 40;
        p.ellipse(rng.real(0, kW), py, s * rng.real(1.2, 2.2), s,
                  solid(mix(a, rng.chance(0.5) ? "#ffffff" : "#000000", rng.real(0.05, 0.3)), 0.8));
    }
    p.rect(0, y, kW, 16, solid("#000000", 0.2), false);
    p.ledge(0, kW, y + 22, std::max(0.0, 490 - y - 22));
}

// A row of boulders, each with its foot on y and its own ledge. The last starts more than 30
// before x + w and may be up to 96 wide, so the row can end past that point.
void boulders(Painter& p, double x, double y, double w, const std::string& rock) {
    Rng rng = rngAt(x, y);
    for (double rx = x; rx < x + w - 30;) {
        const double r = rng.real(28, 48);
        const std::string c = mix(rock, "#8fa6c8", rng.real(0, 0.15));
        p.poly({rx, y, rx + r * 0.2, y - r * 0.9, rx + r * 0.9, y - r * 1.2, rx + r * 1.7, y - r,
                rx + r * 2, y},
               vertical({mix(c, "#ffffff", 0.12), mix(c, "#000000", 0.4)}));
        p.line({rx + r * 0.2, y - r * 0.9, rx + r * 0.9, y - r * 1.2, rx + r * 1.7, y - r}, 2,
               kMoon, 0.3);
        p.ellipse(rx + r * 0.3, y - r * 0.35, r * 1.2, r * 0.3, solid("#2a4a3a", 0.4));  // weed
        p.ledge(rx + r * 0.5, rx + r * 1.5, y - r * 1.05);
        // Less than the 2 r a boulder covers at its foot, so neighbours overlap and leave no gap.
        rx += r * 1.8;
    }
}

// x, y is the left foot of the tower, h its height up to the gallery; lantern and cap add 56 more.
// The beam is drawn first, behind the tower: it points left, starts as a point and is 110 high
// after 600.
void lighthouse(Painter& p, double x, double y, double h) {
    const double w = h * 0.22;
    p.poly({x + w * 0.5, y - h - 14, x - 600, y - h - 70, x - 600, y - h + 40},
           horizontalFade("#fff2c0", 0, 0.14), false);  // its beam swept across the sky
    p.poly({x, y, x + w * 0.2, y - h, x + w * 0.8, y - h, x + w, y},
           vertical({"#eef0ea", "#8a9aa8"}));
    for (const double t : {0.25, 0.6})
        p.poly({x + w * 0.2 * t, y - h * t - 12, x + w * (1 - 0.2 * t), y - h * t - 12,
                x + w * (1 - 0.2 * t) + 4, y - h * t + 12, x + w * 0.2 * t - 4, y - h * t + 12},
               solid("#c8321f", 0.9), false);
    p.rect(x + w * 0.1, y - h - 30, w * 0.8, 30, vertical({"#fff2c0", kLamp}));
    p.ellipse(x + w / 2 - 60, y - h - 75, 120, 90, glow(kLamp, 0.4));
    p.poly({x, y - h - 30, x + w / 2, y - h - 56, x + w, y - h - 30}, solid("#1a1a1e"));
    p.rect(x - 6, y - h, w + 12, 5, solid("#1a1a1e"), false);
}

// Half a sine wave hangs the cord: level with y at both ends and sag lower in the middle.
void stringLights(Painter& p, double x0, double x1, double y, double sag) {
    std::vector<double> pts;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        pts.insert(pts.end(), {x0 + (x1 - x0) * t, y + std::sin(t * kPi) * sag});
    }
    p.line(pts, 1.5, kTar);
    // Ten bulbs, on every second point of the cord. pts holds x and y in turn, so point i is at 2
    // i and 2 i + 1.
    for (int i = 1; i < 20; i += 2) {
        const double bx = pts[static_cast<std::size_t>(i * 2)],
                     by = pts[static_cast<std::size_t>(i * 2 + 1)];
        const std::string c = i % 3 == 0 ? "#ff8a6a" : i % 3 == 1 ? kLamp : "#8ae0d0";
        p.ellipse(bx - 14, by - 10, 28, 28, glow(c, 0.35));
        p.circle(bx, by + 4, 4, solid(c), false);
    }
}

// ---- the lamp room's fittings

void brassRail(Painter& p, double x0, double x1, double y) {
    // Brackets come first so that the rail passes over them; none is set in its last 10.
    for (double bx = x0 + 20; bx < x1 - 10; bx += 120) {  // brackets screwed to the boards
        p.rect(bx - 3, y, 6, 18, solid(kBrass), false);
        p.circle(bx, y + 18, 4, solid("#7a5a20"), false);
    }
    // Three strokes, narrower, brighter and 1 higher each time, make a flat line look like a round
    // bar lit from above.
    p.line({x0, y, x1, y}, 7, "#7a5a20");
    p.line({x0, y - 1, x1, y - 1}, 4, kBrass);
    p.line({x0, y - 2, x1, y - 2}, 1.5, kBrassHi, 0.9);
}

// x, y, w and h are the leaf; the frame adds 10 at the sides and on top. The round light is sized
// by w alone, so a narrow door gets a small one.
void galleryDoor(Painter& p, double x, double y, double w, double h) {
    // the iron door out to the gallery: riveted plates, a round light showing the night
    p.rect(x - 10, y - 10, w + 20, h + 10, vertical({"#3a3a42", "#1a1a1e"}));
    p.round(x, y, w, h, 10, vertical({"#4a5a66", "#26303a"}));
    for (double ry = y + 10; ry < y + h - 4; ry += 22)
        for (const double rx : {x + 8, x + w - 8}) p.circle(rx, ry, 2, solid("#8a9aa8"), false);
    p.line({x + 6, y + h * 0.55, x + w - 6, y + h * 0.55}, 2, "#1a1a1e", 0.8);
    const double cx = x + w / 2, cy = y + h * 0.26, r = w * 0.26;
    p.circle(cx, cy, r + 6, vertical({kBrassHi, kBrass}), false);
    p.circle(cx, cy, r, vertical({"#06101f", "#1d3f6e"}), false);
    // i * 7 % 5 gives the heights 0, 2, 4, 1, 3, 0, which look scattered and yet are the same on
    // every door.
    for (int i = 0; i < 6; ++i)
        p.circle(cx - r * 0.6 + i * r * 0.25, cy - r * 0.4 + (i * 7 % 5) * r * 0.15, 1.2,
                 solid("#eef4ff", 0.8), false);
    p.line({cx - r * 0.5, cy + r * 0.2, cx + r * 0.1, cy - r * 0.5}, 2, kMoon, 0.35);
    p.rect(x + w - 22, y + h * 0.6, 10, 26, vertical({kBrassHi, kBrass}), false);  // the handle
    p.rect(x - 10, y + h - 6, w + 20, 6, solid("#111114"), false);                 // the sill
}

// Two places to put things: the top, as far as the vice, and the shelf below. With x = 0 and w =
// 300 the vice stands at 254, the top's ledge runs from 6 to 248, and the area kept clear from 250
// to 304.
void workbench(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    // a keeper's bench: a thick top, a shelf below for the wick tins, a vice at one end
    const std::string dark = mix(wood, "#000000", 0.45);
    p.ellipse(x - 10, y + h - 10, w + 20, 20, glow("#000000", 0.5));
    for (const double lx : {x + 8, x + w - 24})
        p.rect(lx, y + 12, 16, h - 12, vertical({wood, dark}));
    const double low = y + h * 0.62;
    p.rect(x + 8, low, w - 16, 10, vertical({mix(wood, "#ffffff", 0.1), dark}));
    bevel(p, x + 8, low, w - 16, 10);
    p.rect(x, y, w, 14, vertical({mix(wood, "#ffffff", 0.2), wood}));
    grain(p, x, y + 2, w, 10, wood, false);
    bevel(p, x, y, w, 14);
    // the vice, its jaws and screw bar
    const double vx = x + w - 46;
    p.keepClear(vx - 4, vx + 50, y - 34, y);
    p.rect(vx, y - 26, 40, 26, vertical({"#5a6a76", "#2a3038"}));
    p.rect(vx + 16, y - 30, 8, 30, solid("#1a1a1e"), false);
    p.line({vx + 4, y - 18, vx + 56, y - 18}, 3, "#8a9aa8");
    p.circle(vx + 56, y - 18, 4, solid("#8a9aa8"), false);
    p.ledge(x + 6, vx - 6, y);
    // The last value is about the height between the shelf and the underside of the top, 50 for h
    // = 100: the headroom of things on the shelf.
    p.ledge(x + 14, x + w - 14, low, 0, h * 0.62 - 12);
}

// y is the surface the cans stand on. Sizes alternate, 30 by 44 and 22 by 30, and the last of
// every three is green.
void oilCans(Painter& p, double x, double y, int count) {
    // paraffin cans for the lamp: tall red cans with brass spouts, a small oiler beside
    double cx = x;
    for (int i = 0; i < count; ++i) {
        const double w = i % 2 ? 22 : 30, h = i % 2 ? 30 : 44;
        const std::string c = i % 3 == 2 ? "#2a6a4a" : "#a8321f";
        p.round(cx, y - h, w, h, 3, vertical({mix(c, "#ffffff", 0.2), mix(c, "#000000", 0.4)}));
        p.line({cx + w * 0.7, y - h, cx + w + 8, y - h - 14}, 3, kBrass);
        p.rect(cx + 4, y - h - 6, w * 0.4, 6, solid("#2a2a30"), false);
        p.line({cx + 3, y - h + 4, cx + 3, y - 4}, 1.5, "#ffffff", 0.3);
        cx += w + 12;
    }
    // Comes after the loop because cx then marks the end of the row: three cans make it x + 118.
    // The 70 upwards takes in the spouts, which end 58 above y.
    p.keepClear(x - 2, cx + 4, y - 70, y);
}

// Book, inkwell and pen take the left side, and the free right side is the ledge. With x = 0 and w
// = 200 the book ends at 90, the area kept clear at 120, and the ledge runs from 122 to 192.
void logDesk(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    // the keeper's desk: a slope with the open log book, an inkwell and a pen
    const std::string dark = mix(wood, "#000000", 0.45);
    p.ellipse(x, y + h - 10, w, 20, glow("#000000", 0.5));
    for (const double lx : {x + 10, x + w - 26})
        p.rect(lx, y + 12, 16, h - 12, vertical({wood, dark}));
    p.rect(x + 20, y + 14, w - 40, 22, vertical({dark, mix(dark, "#000000", 0.3)}));
    p.round(x + w / 2 - 10, y + 22, 20, 7, 3, solid(kBrass), false);
    p.rect(x, y, w, 14, vertical({mix(wood, "#ffffff", 0.2), wood}));
    grain(p, x, y + 2, w, 10, wood, false);
    bevel(p, x, y, w, 14);
    const double bw = w * 0.45;
    p.keepClear(x, x + bw + 30, y - 60, y);
    p.poly({x + 6, y, x + bw, y, x + bw - 8, y - 30, x + 14, y - 30}, vertical({wood, dark}));
    p.poly({x + 14, y - 30, x + bw / 2 + 4, y - 26, x + bw / 2 + 4, y - 4, x + 10, y - 8},
           vertical({"#f4ecd4", "#c8bc98"}), false);
    p.poly({x + bw / 2 + 4, y - 26, x + bw - 8, y - 30, x + bw - 4, y - 8, x + bw / 2 + 4, y - 4},
           vertical({"#eee4c8", "#bcae88"}), false);
    for (double ly = y - 24; ly < y - 8; ly += 4) {  // the last entries
        p.line({x + 18, ly, x + bw / 2 - 2, ly + 1}, 0.8, "#3a3a4a", 0.6);
        p.line({x + bw / 2 + 8, ly, x + bw - 10, ly - 1}, 0.8, "#3a3a4a", 0.6);
    }
    p.line({x + bw / 2 + 4, y - 26, x + bw / 2 + 4, y - 4}, 1.5, "#8a7a5a");
    p.round(x + bw + 6, y - 14, 16, 14, 4, vertical({"#2a3a5a", "#0a1020"}));  // the inkwell
    p.line({x + bw + 14, y - 12, x + bw + 26, y - 40}, 2, "#e8e0c8");
    p.ledge(x + bw + 32, x + w - 8, y);
}

// The area kept clear starts 1 below y, so it covers the body of the drum but not its top, where
// the ledge lies. Pieces further down, such as bench and flatRock, do the same.
void oilDrum(Painter& p, double x, double y, double w, double h) {
    // a steel drum of lamp oil standing on the boards, its top a place to set things down
    p.keepClear(x - 4, x + w + 4, y + 1, y + h);
    p.ellipse(x - 8, y + h - 10, w + 16, 20, glow("#000000", 0.55));
    p.rect(x, y, w, h, vertical({"#b8402a", "#5a1a10"}), false);
    p.rect(x + w * 0.65, y + 4, w * 0.12, h - 8, solid(kMoon, 0.12), false);
    for (const double t : {0.3, 0.7})
        p.rect(x - 2, y + h * t - 3, w + 4, 6, vertical({"#5a5a60", "#202024"}));
    p.ellipse(x, y - 6, w, 12, vertical({"#c8503a", "#6a2a1a"}));
    p.circle(x + w * 0.75, y, 4, solid("#2a2a30"), false);
    p.ledge(x + 6, x + w - 6, y);
}

// ---- the sea cave

void strata(Painter& p, double x0, double x1, double y0, double y1, const std::string& rock) {
    // bands of bedded rock dipping to the left, wet and glinting under the lantern and moon
    Rng rng = rngAt(x0, y0);
    // Beds 22 to 40 apart, each a broad soft band with a thin dark seam on the same points. The
    // offset of -0.06 lifts a bed by 6 for every 100 to the right, which is the dip to the left.
    for (double y = y0; y < y1; y += rng.real(22, 40)) {
        std::vector<double> pts;
        for (double x = x0; x <= x1; x += 40)
            pts.insert(pts.end(), {x, y + (x - x0) * -0.06 + std::sin(x / 53 + y) * 3});
        const std::string band =
            mix(rock, rng.chance(0.5) ? "#000000" : "#8fa6c8", rng.real(0.15, 0.35));
        p.line(pts, rng.real(5, 12), band, 0.45);
        p.line(pts, 1.2, "#0a0e14", 0.55);
    }
    for (int i = 0; i < 26; ++i) {  // wet shine and drips
        const double sx = rng.real(x0, x1), sy = rng.real(y0, y1);
        p.line({sx, sy, sx + rng.real(8, 22), sy - rng.real(1, 4)}, 1.5, kMoon,
               rng.real(0.2, 0.45));
        if (i % 3 == 0) {
            p.line({sx + 4, sy + 2, sx + 4, sy + rng.real(10, 26)}, 1.2, "#8fb0d8", 0.35);
            p.circle(sx + 4, sy + 28, 1.6, solid("#8fb0d8", 0.5), false);
        }
    }
}

// Blades root at y and grow upwards, 10 to 26 long, with half the lean at half the height. The
// dark ellipse comes last to hide the roots. Whatever the weed grows on has to be drawn before.
void weed(Painter& p, double x, double y, double w) {
    Rng rng = rngAt(x, y + 1);
    for (double wx = x; wx < x + w; wx += rng.real(7, 13)) {
        const double len = rng.real(10, 26), lean = rng.real(-8, 8);
        p.line({wx, y, wx + lean * 0.5, y - len * 0.5, wx + lean, y - len}, rng.real(2.5, 4.5),
               rng.chance(0.5) ? "#2a5a3a" : "#5a5a2a", 0.85);
    }
    p.ellipse(x - 4, y - 5, w + 8, 10, solid("#1e3a2a", 0.7));
}

// The area kept clear goes 24 below the pool, over the front rim and the weed rooted there. Rim,
// water and reflection are ellipses inside one another, drawn from the outside in.
void tidePool(Painter& p, double x, double y, double w, double h) {
    p.keepClear(x - 4, x + w + 4, y - 4, y + h + 24);  // nor on the rim in front
    p.ellipse(x - 6, y - 4, w + 12, h + 8, solid("#141a22"));
    p.ellipse(x, y, w, h, vertical({"#1d4f72", "#0a1a2a"}));
    p.ellipse(x + w * 0.25, y + h * 0.25, w * 0.4, h * 0.25, solid(kMoon, 0.3));
    p.line({x + w * 0.15, y + h * 0.6, x + w * 0.45, y + h * 0.58}, 1, kMoon, 0.4);
    weed(p, x + w * 0.05, y + h + 2, w * 0.3);
    weed(p, x + w * 0.65, y + h + 2, w * 0.25);
}

// The flat top carries the ledge, and the area kept clear starts 6 below it.
void tallBoulder(Painter& p, double x, double y, double w, double h, const std::string& rock) {
    // a tall rounded rock standing from y up to y - h, weed hanging from its waist
    p.keepClear(x, x + w, y - h + 6, y);
    const std::string lit = mix(rock, "#8fa6c8", 0.22), dark = mix(rock, "#000000", 0.55);
    p.ellipse(x - 10, y - 14, w + 20, 26, glow("#000000", 0.5));
    p.poly({x, y, x + w * 0.04, y - h * 0.55, x + w * 0.16, y - h * 0.92, x + w * 0.3, y - h,
            x + w * 0.72, y - h, x + w * 0.88, y - h * 0.9, x + w * 0.97, y - h * 0.5, x + w, y},
           vertical({lit, rock, dark}));
    p.line({x + w * 0.16, y - h * 0.92, x + w * 0.3, y - h, x + w * 0.72, y - h, x + w * 0.88,
            y - h * 0.9},
           2, kMoon, 0.4);
    Rng rng = rngAt(x, h);
    for (int i = 0; i < 4; ++i) {  // cracks
        const double cx = x + rng.real(0.2, 0.8) * w, cy = y - rng.real(0.3, 0.85) * h;
        p.line({cx, cy, cx + rng.real(-14, 14), cy + rng.real(12, 30)}, 1.3, "#0a0e14", 0.6);
    }
    // bladder wrack draped from the high-water mark down to the foot
    for (double wx = x + 4; wx < x + w - 4; wx += rng.real(6, 11)) {
        // Strands start between 0.42 h and 0.55 h above the foot and hang down for 0.25 h to 0.45
        // h, so the lowest end about at the foot.
        const double top = y - h * rng.real(0.42, 0.55), len = rng.real(0.25, 0.45) * h;
        p.line({wx, top, wx + rng.real(-5, 5), top + len * 0.5, wx + rng.real(-8, 8), top + len},
               rng.real(3, 6), rng.chance(0.5) ? "#3a4a1e" : "#5a4a1e", 0.85);
    }
    p.ellipse(x, y - h * 0.56, w, h * 0.1, solid("#2a3a18", 0.7));
    limpets(p, x + w * 0.1, y - h * 0.72, w * 0.8, 7);
    p.ledge(x + w * 0.3, x + w * 0.72, y - h);
}

// The ledge keeps 24 in from both ends because the corners slope: the top is flat from x + 22 to x
// + w - 22. There is one limpet for about 60 of width, and at least two.
void rockLedge(Painter& p, double x, double y, double w, double h, const std::string& rock) {
    // a slab of bedded rock: a flat wet top and a stepped face below it
    p.keepClear(x, x + w, y + 2, y + h);
    const std::string lit = mix(rock, "#8fa6c8", 0.18), dark = mix(rock, "#000000", 0.5);
    p.poly({x, y + h, x + 8, y + 4, x + 22, y, x + w - 22, y, x + w - 6, y + 5, x + w, y + h},
           vertical({lit, dark}));
    p.rect(x + 14, y, w - 28, 5, solid(mix(rock, "#8fa6c8", 0.35)), false);
    p.line({x + 22, y + 1, x + w - 22, y + 1}, 1.6, kMoon, 0.4);
    for (double by = y + 14; by < y + h - 4; by += 13)  // the beds of the stone
        p.line({x + 6, by, x + w * 0.45, by + 2, x + w - 6, by - 1}, 1.2, "#0a0e14", 0.45);
    limpets(p, x + 12, y + h * 0.5, w - 24, std::max(2, static_cast<int>(w / 60)));
    weed(p, x + w * 0.1, y + h, w * 0.25);
    p.ledge(x + 24, x + w - 24, y);
}

void limpets(Painter& p, double x, double y, double w, int count) {
    Rng rng = rngAt(x + 3, y);
    for (int i = 0; i < count; ++i) {
        const double lx = x + rng.real(0, w), ly = y + rng.real(-10, 10), r = rng.real(4, 7);
        p.poly({lx - r, ly, lx, ly - r * 0.9, lx + r, ly}, vertical({"#c8c0a8", "#6a6458"}), false);
        p.line({lx - r, ly, lx + r, ly}, 1, "#2a2620", 0.7);
    }
}

// The wave depends on x itself and not on the distance from x0, so two stretches at the same y
// join without a step.
void wrack(Painter& p, double x0, double x1, double y) {
    // the tide's line of dried weed, a shell or two caught in it
    Rng rng = rngAt(x0, y + 9);
    for (double x = x0; x < x1; x += rng.real(5, 10)) {
        const double dy = std::sin(x / 70) * 4;
        p.line({x, y + dy, x + rng.real(6, 14), y + dy + rng.real(-3, 3)}, rng.real(2, 4),
               rng.chance(0.6) ? "#4a3a1e" : "#2a3418", 0.85);
    }
    for (int i = 0; i < 6; ++i)
        p.ellipse(rng.real(x0, x1), y + rng.real(-3, 3), 6, 4, solid("#d8d0c0", 0.6));
}

// x is the left end of the bucket's rim and y the surface it stands on; the net leans to the left,
// up to 40 beyond x and 104 above y. The net comes first, so the bucket hides the foot of its
// cane.
void bucketAndNet(Painter& p, double x, double y) {
    // a tin bucket standing on a ledge, a shrimping net leant against it
    p.keepClear(x - 30, x + 64, y - 90, y);
    p.ellipse(x - 6, y - 6, 60, 12, glow("#000000", 0.5));
    p.line({x + 40, y, x - 22, y - 88}, 3, "#8a6a40");  // the cane
    p.ellipse(x - 40, y - 104, 40, 30, solid("#0b1622", 0.2));
    p.line({x - 40, y - 89, x - 32, y - 70, x - 18, y - 66, x - 4, y - 80, x - 2, y - 92}, 1.2,
           "#c8c0a8", 0.7);  // the mesh hanging from the hoop
    p.line({x - 30, y - 96, x - 24, y - 72}, 1, "#c8c0a8", 0.5);
    p.line({x - 14, y - 100, x - 12, y - 70}, 1, "#c8c0a8", 0.5);
    p.poly({x, y - 44, x + 48, y - 44, x + 42, y, x + 6, y}, vertical({"#c83a2a", "#6a1a14"}));
    p.ellipse(x, y - 50, 48, 12, vertical({"#3a1410", "#8a2a1e"}));
    p.line({x + 2, y - 44, x + 24, y - 70, x + 46, y - 44}, 1.5, "#a8a8b0", 0.9);  // handle
    p.line({x + 8, y - 36, x + 14, y - 8}, 2, "#ffffff", 0.25);
}

// Ropes and rungs use the same sway, worked out from y, so they meet although rope points come
// every 20 and rungs every 26. The sway is 0 at y0, where the pins are. The ropes are drawn last
// and lie over the rungs.
void ropeLadder(Painter& p, double x, double y0, double y1) {
    std::vector<double> left, right;
    for (double y = y0; y <= y1; y += 20) {
        const double sway = std::sin((y - y0) / 60) * 4;
        left.insert(left.end(), {x + sway, y});
        right.insert(right.end(), {x + 34 + sway, y});
    }
    for (double y = y0 + 16; y < y1 - 4; y += 26) {
        const double sway = std::sin((y - y0) / 60) * 4;
        p.rect(x + sway - 2, y, 38, 6, vertical({"#8a6a40", "#4a3420"}), false);
    }
    rope(p, left, 3);
    rope(p, right, 3);
    p.circle(x, y0, 5, solid("#5a5a60"), false);  // iron pins in the rock
    p.circle(x + 34, y0, 5, solid("#5a5a60"), false);
}

// The lantern stands at the left, 18 from the edge, and the ledge takes the floor from x + 36 on,
// with 0.6 h as headroom under the arch. w has to be over 40 for that ledge to have any width.
void niche(Painter& p, double x, double y, double w, double h) {
    // a recess cut in the rock, its lantern lit, room for a thing or two beside it
    p.poly({x, y + h, x, y + h * 0.35, x + w * 0.2, y + h * 0.06, x + w / 2, y, x + w * 0.8,
            y + h * 0.06, x + w, y + h * 0.35, x + w, y + h},
           vertical({"#05080c", "#1a1410"}), false);
    p.line({x, y + h * 0.35, x + w * 0.2, y + h * 0.06, x + w / 2, y, x + w * 0.8, y + h * 0.06,
            x + w, y + h * 0.35},
           3, "#5a6a7a", 0.6);
    p.rect(x - 6, y + h, w + 12, 10, vertical({"#4a5a6a", "#1a2028"}));
    const double lx = x + 18;
    p.ellipse(lx - 50, y + h - 70, 100, 90, glow(kLamp, 0.45));
    p.rect(lx - 9, y + h - 30, 18, 30, vertical({"#fff2c0", kLamp}));
    p.rect(lx - 11, y + h - 34, 22, 5, solid("#2a2a30"), false);
    p.rect(lx - 11, y + h - 3, 22, 4, solid("#2a2a30"), false);
    p.ledge(x + 36, x + w - 4, y + h, 0, h * 0.6);
}

// ---- the chart room's store of charts

void chartRolls(Painter& p, double x, double floorY, double w, double h) {
    // a tall bin of rolled charts, their ends tied with tape
    Rng rng = rngAt(x, floorY);
    // Rolls stand 10 to 40 above the rim of the bin. They run down to the floor, and the front of
    // the bin is drawn over them afterwards, which leaves their ends showing.
    for (double rx = x + 6; rx < x + w - 10; rx += 12) {
        const double top = floorY - h - rng.real(10, 40);
        const std::string paper = rng.chance(0.5) ? "#e8dcb8" : "#d8c8a0";
        p.rect(rx, top, 11, floorY - top, vertical({paper, mix(paper, "#000000", 0.3)}));
        p.ellipse(rx, top - 3, 11, 6, solid(mix(paper, "#000000", 0.2)));
        p.line({rx, top + 12, rx + 11, top + 12}, 2, "#a8321f", 0.8);
    }
    p.ellipse(x - 6, floorY - 8, w + 12, 16, glow("#000000", 0.5));
    p.rect(x, floorY - h, w, h, vertical({"#6a4a30", "#2a1a10"}));
    boards(p, x, floorY - h, w, h, "#6a4a30", 16, true);
    p.rect(x - 2, floorY - h, w + 4, 6, solid(kBrass), false);
}

// With h = 96 the four drawers are 20 apart and 17 high, and the last ends 5 above the foot. room
// is passed on with the ledge as the free height for things on top.
void planChest(Painter& p, double x, double y, double w, double h, const std::string& wood,
               double room) {
    // wide shallow drawers for flat charts, brass pulls and card holders
    const std::string dark = mix(wood, "#000000", 0.45);
    p.ellipse(x - 8, y + h - 10, w + 16, 20, glow("#000000", 0.5));
    p.rect(x, y, w, h, vertical({wood, dark}));
    const int rows = 4;
    for (int r = 0; r < rows; ++r) {
        const double dy = y + 14 + r * (h - 16) / rows, dh = (h - 16) / rows - 3;
        p.rect(x + 6, dy, w - 12, dh, vertical({mix(wood, "#ffffff", 0.1), wood}));
        grain(p, x + 6, dy + 1, w - 12, dh - 2, wood, false);
        for (const double t : {0.25, 0.75}) {
            p.round(x + w * t - 12, dy + dh / 2 - 3, 24, 6, 3, solid(kBrass), false);
            p.rect(x + w * t - 8, dy + 2, 16, 5, solid("#e8dcb8", 0.8), false);
        }
    }
    p.rect(x - 4, y - 4, w + 8, 16, vertical({mix(wood, "#ffffff", 0.2), wood}));
    bevel(p, x - 4, y - 4, w + 8, 16);
    p.ledge(x + 4, x + w - 4, y - 4, 0, room);
}

// ---- things standing in the open floor that carry items

void bench(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    p.keepClear(x - 2, x + w + 2, y + 1, y + h);
    const std::string dark = mix(wood, "#000000", 0.5);
    p.ellipse(x - 6, y + h - 8, w + 12, 16, glow("#000000", 0.5));
    for (const double lx : {x + 10, x + w - 24})
        p.rect(lx, y + 10, 14, h - 10, vertical({wood, dark}));
    p.line({x + 17, y + h * 0.7, x + w - 17, y + h * 0.7}, 4, dark);
    p.rect(x, y, w, 12, vertical({mix(wood, "#ffffff", 0.2), wood}));
    grain(p, x, y + 2, w, 8, wood, false);
    bevel(p, x, y, w, 12);
    p.ledge(x + 4, x + w - 4, y);
}

void netHeap(Painter& p, double x, double y, double w, double h) {
    // a net piled on the boards, its floats showing, flat where a fisher sat on it
    p.keepClear(x, x + w, y + 1, y + h);
    p.ellipse(x - 6, y + h - 10, w + 12, 20, glow("#000000", 0.5));
    std::vector<double> mound;  // a dome flattened on top
    for (int i = 0; i <= 16; ++i) {
        // a runs from a half turn down to 0, so the points go from left to right. The sine is
        // stretched by 1.25 and cut at 1, which flattens the dome where it exceeds 0.8, roughly
        // the middle 0.6 of the width. The ledge from 0.3 to 0.7 lies within that flat part.
        const double t = i / 16.0, a = kPi * (1 - t);
        mound.insert(mound.end(), {x + w / 2 + std::cos(a) * w / 2,
                                   y + h - std::min(1.0, std::sin(a) * 1.25) * h});
    }
    p.poly(mound, vertical({"#4a6a5a", "#1a2a24"}));
    p.ellipse(x + w * 0.1, y + h * 0.15, w * 0.8, h * 0.5, solid("#5a7a6a", 0.35));
    Rng rng = rngAt(x, y);
    for (int i = 0; i < 14; ++i) {  // the mesh folded every way
        const double a = rng.real(x + 6, x + w - 6), b = rng.real(y + 8, y + h - 4);
        p.line({a - 18, b, a, b - 6, a + 18, b}, 1, kRope, 0.5);
    }
    for (int i = 0; i < 5; ++i)
        p.ellipse(x + w * (0.12 + i * 0.17), y + h * (0.45 + (i % 2) * 0.25), 16, 10,
                  vertical({"#d8893a", "#8a4a1a"}));
    p.line({x + w * 0.3, y + 1, x + w * 0.7, y + 1}, 1.5, kMoon, 0.35);
    p.ledge(x + w * 0.3, x + w * 0.7, y);
}

// The flat part of the outline and the ledge share the limits 0.15 w and 0.85 w; change them
// together, or things would stand over the sloping corners.
void flatRock(Painter& p, double x, double y, double w, double h, const std::string& rock) {
    p.keepClear(x, x + w, y + 1, y + h);
    const std::string dark = mix(rock, "#000000", 0.5);
    p.ellipse(x - 6, y + h - 10, w + 12, 18, glow("#000000", 0.5));
    p.poly(
        {x, y + h, x + 6, y + 6, x + w * 0.15, y, x + w * 0.85, y, x + w - 4, y + 8, x + w, y + h},
        vertical({mix(rock, "#8fa6c8", 0.15), dark}));
    p.line({x + w * 0.15, y + 1, x + w * 0.85, y + 1}, 2, kMoon, 0.35);
    p.line({x + w * 0.2, y + h * 0.55, x + w * 0.6, y + h * 0.5}, 1.2, "#0a0e14", 0.6);
    weed(p, x + 6, y + h - 2, w * 0.35);
    p.ledge(x + w * 0.15, x + w * 0.85, y);
}

void creel(Painter& p, double x, double y, double w, double h) {
    // a lobster pot of withies on its end: a flat lid that things can stand on
    p.keepClear(x, x + w, y + 1, y + h);
    p.ellipse(x - 6, y + h - 8, w + 12, 16, glow("#000000", 0.5));
    p.round(x, y, w, h, 10, vertical({"#8a6a40", "#3a2a18"}));
    for (double bx = x + 8; bx < x + w - 4; bx += 10)
        p.line({bx, y + 4, bx, y + h - 2}, 2, "#2a1a10", 0.6);
    for (double by = y + 12; by < y + h; by += 14)
        p.line({x + 2, by, x + w - 2, by}, 1.5, "#b89a68", 0.6);
    p.ellipse(x + w * 0.35, y + h * 0.35, w * 0.3, h * 0.3, solid("#0a0806", 0.8));  // its mouth
    p.rect(x - 2, y - 4, w + 4, 8, vertical({"#a8845a", "#5a4030"}));
    p.ledge(x + 4, x + w - 4, y - 4);
}

// Here the area kept clear takes in the seat as well, from 6 above y to 12 below the feet, and the
// ledge at y lies inside it. keg and hawser also have their ledge inside the area they reserve.
void stool(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    // a round-topped stool on three splayed legs, a rung between them
    p.keepClear(x - 4, x + w + 4, y - 6, y + h + 12);
    const std::string dark = mix(wood, "#000000", 0.5);
    p.ellipse(x - 6, y + h - 8, w + 12, 16, glow("#000000", 0.5));
    const double mid = x + w / 2;
    for (const double d : {-1.0, 0.0, 1.0}) {
        const double top = mid + d * w * 0.3, foot = mid + d * w * 0.46;
        // The middle leg is darker and ends 6 higher than the others, so it reads as standing at
        // the back.
        p.poly({top - 5, y + 6, top + 5, y + 6, foot + 4, y + h - (d == 0 ? 6 : 0), foot - 4,
                y + h - (d == 0 ? 6 : 0)},
               vertical({d == 0 ? dark : wood, dark}), d != 0);
    }
    p.line({x + w * 0.14, y + h * 0.62, x + w * 0.86, y + h * 0.62}, 4, dark);
    p.ellipse(x, y + 2, w, 12, solid(dark));
    p.ellipse(x, y - 5, w, 12, vertical({mix(wood, "#ffffff", 0.25), wood}));
    p.line({x + w * 0.25, y - 3, x + w * 0.7, y - 3}, 1.5, kMoon, 0.3);
    p.ledge(x + 6, x + w - 6, y);
}

// The heaped ice rises 7 above the box and the ledge lies at y - 6, just in it. The tails are
// drawn after the ice, so they stand out against it.
void fishBox(Painter& p, double x, double y, double w, double h) {
    // a slatted box of crushed ice on the stones, tails of the catch showing through
    p.keepClear(x - 4, x + w + 4, y - 10, y + h + 12);
    const std::string wood = "#7a6a52", dark = mix(wood, "#000000", 0.5);
    p.ellipse(x - 6, y + h - 8, w + 12, 16, glow("#000000", 0.5));
    p.rect(x, y, w, h, vertical({wood, dark}));
    for (double sy = y + h / 3; sy < y + h - 4; sy += h / 3)
        p.line({x + 2, sy, x + w - 2, sy}, 2, dark, 0.8);
    for (const double cx : {x + 4, x + w - 4}) {
        nail(p, cx, y + 6);
        nail(p, cx, y + h - 6);
    }
    p.round(x + w * 0.4, y + h * 0.45, w * 0.2, 8, 3, solid("#1a1410", 0.7), false);  // hand hole
    // the ice heaped a little over the rim, flat where things were set down on it
    p.poly({x + 2, y + 2, x + 8, y - 7, x + w - 8, y - 7, x + w - 2, y + 2},
           vertical({"#e6f2f8", "#9abcd0"}), false);
    Rng rng = rngAt(x, y);
    for (int i = 0; i < 18; ++i)
        p.circle(rng.real(x + 8, x + w - 8), rng.real(y - 6, y + 1), rng.real(0.8, 2),
                 solid("#ffffff", 0.85), false);
    for (const double t : {0.12, 0.86}) {  // tails at the ends, where the fish lie crosswise
        // d is -1 at the left end and 1 at the right, so both tails lean outwards, away from the
        // things on the ice.
        const double fx = x + w * t, d = t < 0.5 ? -1 : 1;  // leaning out over the ends
        p.poly({fx - 5, y - 2, fx + 5, y - 2, fx + 1.5 + d * 3, y - 13, fx - 1.5 + d * 3, y - 13},
               vertical({"#8a9aa8", "#c8d4dc"}), false);
        p.poly({fx + d * 3, y - 12, fx - 7 + d * 6, y - 24, fx + d * 3, y - 19, fx + 7 + d * 4,
                y - 23},
               vertical({"#a8b8c4", "#5a6a78"}), false);
    }
    p.line({x, y, x + w, y}, 1.5, kMoon, 0.3);
    p.ledge(x + 14, x + w - 14, y - 6);
}

// The sides draw in by 0.08 w towards the foot. The lid comes last, and its top at y - 6 is the
// ledge. The handles stand out 8 at the sides, which the area kept clear allows for with 10.
void basket(Painter& p, double x, double y, double w, double h) {
    // a lidded wicker basket, tapered to its foot, a rope handle at each end
    p.keepClear(x - 10, x + w + 10, y - 6, y + h + 12);
    const std::string wicker = "#a8844a", dark = "#4a3418";
    p.ellipse(x - 6, y + h - 8, w + 12, 16, glow("#000000", 0.5));
    p.poly({x, y, x + w, y, x + w - w * 0.08, y + h, x + w * 0.08, y + h},
           vertical({wicker, dark}));
    for (double by = y + 7; by < y + h - 2; by += 7) {  // the weave, row on row
        // How far the side has come in at this row, so the weave stops about 2 inside the tapered
        // edge.
        const double in = (by - y) / h * w * 0.08;
        std::vector<double> row;
        for (double bx = x + in + 2; bx < x + w - in - 2; bx += 8)
            row.insert(row.end(), {bx, by + (static_cast<int>((bx - x) / 8) % 2 ? 2 : -1)});
        if (row.size() >= 4) p.line(row, 1.4, "#d8b878", 0.5);
    }
    for (double bx = x + w * 0.12; bx < x + w * 0.9; bx += w / 7)
        p.line({bx, y + 3, bx + w * 0.01, y + h - 3}, 1.2, dark, 0.55);
    rope(p, {x + 2, y + h * 0.25, x - 8, y + h * 0.4, x + 4, y + h * 0.55}, 3);
    rope(p, {x + w - 2, y + h * 0.25, x + w + 8, y + h * 0.4, x + w - 4, y + h * 0.55}, 3);
    p.rect(x - 3, y - 6, w + 6, 9, vertical({"#c8a468", "#7a5a2a"}));
    p.line({x, y - 5, x + w, y - 5}, 1.2, kMoon, 0.3);
    p.ledge(x + 4, x + w - 4, y - 6);
}

// barrel draws the cask and also adds the ledge on its top, so none is added here.
void keg(Painter& p, double x, double y, double w, double h) {
    // a small cask on end, brass-hooped, its tap turned to the room
    p.keepClear(x - 4, x + w + 4, y - 8, y + h + 12);
    barrel(p, x, y, w, h);
    const double tx = x + w * 0.5, ty = y + h * 0.6;
    p.rect(tx - w * 0.12, ty, w * 0.24, 6, vertical({kBrassHi, kBrass}), false);
    p.poly({tx + w * 0.06, ty + 6, tx + w * 0.12, ty + 6, tx + w * 0.1, ty + 14, tx + w * 0.07,
            ty + 14},
           solid(kBrass), false);                                     // the spout
    p.line({tx - w * 0.04, ty, tx - w * 0.04, ty - 7}, 2.5, kBrass);  // and its key
    p.line({tx - w * 0.12, ty - 8, tx + w * 0.04, ty - 6}, 3, kBrassHi);
}

// y is the level of the top turn, and the coil grows downwards by 0.22 r a turn: r = 50 and three
// turns make a stack 33 deep. The ledge takes the middle 1.2 r.
void hawser(Painter& p, double cx, double y, double r, int turns) {
    // a heavy mooring rope flaked down in a flat coil, turn on turn, a top to set things on
    const double t = r * 0.22;
    p.keepClear(cx - r - 4, cx + r + 4, y - 6, y + turns * t + r * 0.22 + 12);
    p.ellipse(cx - r - 6, y + turns * t + r * 0.1 - 8, 2 * r + 12, 16, glow("#000000", 0.55));
    // A higher turn covers the back of the one below, so the lowest has to come first.
    for (int k = turns - 1; k >= 0; --k) {  // the side of the stack, the lowest turn first
        const double ty = y + k * t;
        p.ellipse(cx - r, ty - r * 0.2 + t * 0.5, 2 * r, r * 0.4 + t, vertical({kRope, "#5a4a2a"}));
        p.ellipse(cx - r, ty - r * 0.2 + t * 0.5, 2 * r, r * 0.4 + t, nullptr);
        p.commands().back()["line"] = stroke(1.2, kTar, 0.6);
    }
    for (int i = 0; i < 4; ++i) {  // the top turns seen from above
        const double rr = r * (1 - i * 0.2);
        p.ellipse(cx - rr, y - rr * 0.2, rr * 2, rr * 0.4, nullptr);
        p.commands().back()["line"] = stroke(t * 0.7 + 1.2, kTar, 0.6);
        p.ellipse(cx - rr, y - rr * 0.2, rr * 2, rr * 0.4, nullptr);
        p.commands().back()["line"] = stroke(t * 0.7, i % 2 ? kRope : "#a89060");
    }
    p.ellipse(cx - r * 0.25, y - r * 0.05, r * 0.5, r * 0.1, solid("#2a2010", 0.8));
    rope(p, {cx + r * 0.9, y + turns * t * 0.6, cx + r * 1.3, y + turns * t + r * 0.15}, t * 0.7);
    p.ledge(cx - r * 0.6, cx + r * 0.6, y);
}

// ---- foreground pieces, each drawn in its own box

bool drawPiece(Painter& p, const Piece& s) {
    // The piece is drawn from 0, 0, and s.x and s.y are not used. Detail seeded by position
    // therefore comes out the same for two pieces of the same kind, size and colour, wherever they
    // stand.
    const double w = s.w, h = s.h;
    const std::string dark = mix(s.colour, "#000000", 0.45);
    if (s.kind == "table" || s.kind == "counter") {
        // the near edge of a planked bench, a brass rail along it
        p.rect(0, 0, w, 20, vertical({mix(s.colour, "#ffffff", 0.25), s.colour}));
        grain(p, 0, 2, w, 16, s.colour, false);
        bevel(p, 0, 0, w, 20);
        p.rect(10, 20, w - 20, h - 20, vertical({s.colour, dark}));
        boards(p, 10, 20, w - 20, h - 20, s.colour, 17, false);
        p.line({10, h - 10, w - 10, h - 10}, 4, kBrass);
        p.line({10, h - 11, w - 10, h - 11}, 1, kBrassHi, 0.8);
        p.rect(10, 20, w - 20, 8, solid("#000000", 0.3), false);
        return true;
    }
    if (s.kind == "railing") {  // a ship's rail: turned stanchions, a rope between, a brass cap
        for (double x = 12; x < w; x += 72) {
            p.rect(x, 10, 14, h - 20, vertical({mix(s.colour, "#ffffff", 0.2), dark}));
            p.circle(x + 7, 10, 8, vertical({kBrassHi, kBrass}), false);
        }
        // Points every 36 from 19, the middle of the first stanchion. Stanchions are 72 apart, so
        // every second point falls on one, and those in between hang 10 lower, which makes the
        // rope sag.
        std::vector<double> sag;
        for (double x = 19; x < w; x += 36)
            sag.insert(sag.end(), {x, h * 0.5 + (static_cast<int>(x / 36) % 2 ? 10 : 0)});
        rope(p, sag, 4);
        p.rect(0, 0, w, 12, vertical({mix(s.colour, "#ffffff", 0.25), s.colour}));
        p.rect(0, h - 14, w, 14, vertical({s.colour, dark}));
        bevel(p, 0, 0, w, 12);
        return true;
    }
    // One layout serves both sides: left picks the offsets that move the stack towards the outer
    // edge. The upper crate ends at 0.42 h, where the lower one begins. crate and barrel add their
    // ledges here too, in the piece's own coordinates.
    if (s.kind == "crates_left" || s.kind == "crates_right") {
        const bool left = s.kind == "crates_left";
        crate(p, left ? 0 : w * 0.4, h * 0.42, w * 0.6, h * 0.58, s.colour);
        barrel(p, left ? w * 0.58 : 0, h * 0.3, w * 0.4, h * 0.68);
        crate(p, left ? w * 0.06 : w * 0.46, 0, w * 0.48, h * 0.42, mix(s.colour, "#ffffff", 0.1));
        ropeCoil(p, left ? w * 0.8 : w * 0.2, h * 0.95, w * 0.14);
        return true;
    }
    if (s.kind == "rocks") {  // wet rocks with weed and a glint of moon on each
        Rng rng = rngAt(w, h);
        for (double x = -30; x < w; x += rng.real(80, 120)) {
            // Rock sizes are in pixels and not in shares of h: the tallest is 1.4 * 56, about 78,
            // so the piece should be at least that high.
            const double r = rng.real(40, 56);
            p.poly({x, h, x + r * 0.3, h - r * 1.1, x + r, h - r * 1.4, x + r * 1.8, h - r * 1.0,
                    x + r * 2.2, h},
                   vertical({mix(s.colour, "#8fa6c8", 0.2), mix(s.colour, "#000000", 0.5)}));
            p.line({x + r * 0.3, h - r * 1.1, x + r, h - r * 1.4, x + r * 1.6, h - r * 1.05}, 2,
                   kMoon, 0.35);
            p.ellipse(x + r * 0.2, h - r * 0.4, r * 1.6, r * 0.4, solid("#1e3a2a", 0.55));
        }
        // Rocks can start 120 apart while the smallest is 88 wide; the strip closes the gaps at
        // the foot.
        p.rect(0, h - 12, w, 12, solid(dark), false);
        return true;
    }
    if (s.kind == "sacks") {  // sailcloth sacks tied at the neck, stencilled
        // Sacks 0.42 w wide at steps of 0.3 w overlap; the middle one stands taller, with its left
        // neighbour behind it and its right one in front.
        for (int i = 0; i < 3; ++i) {
            const double sx = i * w * 0.3, sy = h * (i == 1 ? 0.08 : 0.32), sw = w * 0.42;
            const std::string c = mix(s.colour, "#000000", 0.08 * i);
            p.round(sx, sy + 16, sw, h - sy - 16, 26, vertical({c, mix(c, "#000000", 0.35)}));
            p.poly({sx + sw * 0.3, sy + 20, sx + sw * 0.4, sy, sx + sw * 0.6, sy, sx + sw * 0.7,
                    sy + 20},
                   solid(c));
            rope(p, {sx + sw * 0.32, sy + 18, sx + sw * 0.68, sy + 18}, 3);
            p.line({sx + sw * 0.25, sy + 60, sx + sw * 0.75, sy + 60}, 3, "#3a2a1e", 0.5);
        }
        return true;
    }
    if (s.kind == "armchair") {  // a captain's chair: a curved back of spindles, brass studs
        // The parts meet at 0.62 h: spindles end there, the seat starts there, and the legs go
        // from there to the foot.
        p.rect(w * 0.12, h * 0.62, w * 0.76, 18, vertical({s.colour, dark}));
        for (double x = w * 0.2; x < w * 0.82; x += w * 0.1)
            p.rect(x, h * 0.12, 7, h * 0.5, vertical({mix(s.colour, "#ffffff", 0.2), dark}));
        p.round(w * 0.05, h * 0.04, w * 0.9, 26, 12,
                vertical({mix(s.colour, "#ffffff", 0.2), dark}));
        for (const double lx : {0.14, 0.8}) p.rect(w * lx, h * 0.62, 14, h * 0.38, solid(dark));
        for (double x = w * 0.1; x < w * 0.9; x += 16)
            p.circle(x, h * 0.04 + 13, 2, solid(kBrass), false);
        return true;
    }
    if (s.kind == "bush_left" || s.kind == "bush_right" || s.kind == "leaves_left" ||
        s.kind == "leaves_right") {
        // sea holly and marram grass bent by the wind off the water
        const bool left = s.kind == "bush_left" || s.kind == "leaves_left";
        for (int i = 0; i < 5; ++i) {
            const double cx = left ? w * (0.05 + 0.16 * i) : w * (0.95 - 0.16 * i);
            p.ellipse(cx - h * 0.3, h * (0.6 + 0.05 * (i % 2)), h * 0.6, h * 0.5,
                      vertical({mix(s.colour, "#8fa6c8", 0.2), mix(s.colour, "#000000", 0.4)}));
        }
        // Remainders of i stand in for random numbers, so the plant is the same each time. Blades
        // share 14 roots along the piece, and their length runs from 0.45 h to h: i = 3 gives 111
        // % 11 = 1, so 0.505 h.
        for (int i = 0; i < 40; ++i) {
            const double bx = (left ? 0 : w) + (left ? 1 : -1) * (i % 14) * w / 15;
            const double len = h * (0.45 + 0.55 * ((i * 37) % 11) / 10.0);
            const double lean = 30 + (i * 13) % 40;  // the wind blows inland, to the right
            p.poly({bx - 3, h, bx + 3, h, bx + lean, h - len},
                   solid(mix(s.colour, "#c8b870", (i % 4) * 0.15)), false);
        }
        return true;
    }
    // An unknown kind draws nothing, and the caller learns so from the false.
    return false;
}

}  // namespace gameart::tw
