/*
 * Draws scenery for scenes on a 1024 by 600 canvas as layers of simple shapes: rooms, skies,
 * furniture, buildings, toys and foreground pieces. Each function calls the Painter it is given
 * from back to front, so the order of calls decides what covers what. Many functions also report
 * ledges and keep-clear boxes to that Painter, worked out from the same numbers as the shapes, so
 * a moved shape needs its report moved too. Small helpers add shade, shine, grain and cloth.
 * Scattered details come from a hash of whole numbers, so the same arguments repeat the same
 * picture.
 */
#include "gameart/OssenbyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameart/Recipe.h"

namespace gameart::oss {

namespace {

// Positions use these units with y growing downward, so a smaller y is higher up. That is why the
// arcs that rise in this code run through angles whose sine is below zero.
constexpr double kW = 1024;
constexpr double kH = 600;
constexpr double kPi = 3.14159265358979323846;
const std::string kInk = "#3b1f5c";
const std::string kWhite = "#ffffff";

// A repeatable fraction in [0, 1) for a pair of whole numbers.
double noise(int a, int b) {
    // Each number is multiplied by its own large odd constant, so (1, 2) and (2, 1) start from
    // different values. Negative numbers wrap around when cast to unsigned, which is well defined,
    // and callers do pass them, for example a brick that starts at x = -36. The added 7 keeps the
    // pair (0, 0) from hashing to zero.
    std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(b + 7) * 0xC2B2AE3D27D4EB4Full;
    // Folding the high bits into the low ones matters because the result is taken from a
    // remainder, which would otherwise show regular steps between neighbouring inputs.
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // The remainder runs from 0 to 99999, so the result has 100000 steps and tops out at 0.99999.
    // Callers that scale it by a width therefore stay below that width.
    return static_cast<double>(h % 100000) / 100000.0;
}

// Both stops have the same colour and just the alpha falls, from inner at the centre to 0 at the
// rim, so the edge fades without a tint. The outer braces hold pairs that begin with a string,
// which makes the JSON library build an object, while the inner lists of two become arrays.
json glow(const std::string& colour, double inner) {
    return {{"type", "radial"},
            {"colors", {colour, colour}},
            {"alphas", {inner, 0}},
            {"ratios", {0, 255}}};
}

// The share t is how far the colour moves toward black. Shadows, seams and trims are derived from
// the caller's paint in this way, so a recoloured thing keeps matching details.
std::string darker(const std::string& c, double t = 0.22) {
    return mix(c, "#000000", t);
}
std::string paler(const std::string& c, double t = 0.3) {
    return mix(c, kWhite, t);
}

// The soft shadow that a thing standing at y casts on the ground under it.
void groundShadow(Painter& p, double x, double y, double w) {
    // The ellipse is given by its box: it starts 8% of w to the left and is 116% of w wide, so a
    // thing 100 wide gets a shadow from x - 8 to x + 108. It spans y - 8 to y + 10, which puts its
    // middle near the ground line. It has to be drawn before the thing that stands on it.
    p.ellipse(x - w * 0.08, y - 8, w * 1.16, 18, glow("#3b1f5c", 0.3));
}

// The white shine on the upper left of a flat-painted box.
void shine(Painter& p, double x, double y, double w, double h) {
    // The stroke takes 35% of the width but stops growing at 90, so a box 400 wide gets 90 and not
    // 140. Its depth below the top edge is 7, or 30% of the height on thin boards: a board 16 high
    // has it 4.8 down.
    const double len = std::min(w * 0.35, 90.0);
    p.line({x + 8, y + std::min(7.0, h * 0.3), x + 8 + len, y + std::min(7.0, h * 0.3)}, 3.5,
           kWhite, 0.75);
    // The dot sits 8 beyond the end of the stroke, so it moves along with the stroke's length.
    p.circle(x + 16 + len, y + std::min(7.0, h * 0.3), 2.2, solid(kWhite, 0.75), false);
}

// The cel-shaded side: a flat darker band down the right of a box, away from the sun.
void shadeSide(Painter& p, double x, double y, double w, double h, const std::string& c) {
    // The band has no outline of its own and stays 2 inside the right, top and bottom edges. For w
    // = 100 it covers x + 82 to x + 98. Callers that paint more over the edge afterwards draw the
    // outline once more.
    p.rect(x + w * 0.82, y + 2, w * 0.18 - 2, h - 4, solid(darker(c, 0.18), 0.9), false);
}

// A round thing's shine: a short white arc on its upper left.
void roundShine(Painter& p, double cx, double cy, double r) {
    std::vector<double> pts;
    // Seven points run from 200 to 260 degrees. With y pointing down this goes from the left,
    // slightly above the middle, to nearly the top, at 70% of the radius.
    for (int i = 0; i <= 6; ++i) {
        const double a = (200 + i * 10) * kPi / 180;
        pts.push_back(cx + std::cos(a) * r * 0.7);
        pts.push_back(cy + std::sin(a) * r * 0.7);
    }
    // The stroke grows with the radius but never gets thinner than 2.5, which is the width used up
    // to a radius of about 20.
    p.line(pts, std::max(2.5, r * 0.12), kWhite, 0.7);
}

// Cartoon wood: a few long grain strokes and a knot or two, in the paint's darker tone.
void grain(Painter& p, double x, double y, double w, double h, const std::string& wood, int seed) {
    // The seed alone picks the pattern for a given box, so two boards drawn with the same seed
    // look alike. Callers derive it from the position to make neighbours differ.
    const std::string dark = darker(wood, 0.25);
    for (int i = 0; i < 3; ++i) {
        // The strokes sit at 25%, 50% and 75% of the height, each pushed down by less than 4. The
        // horizontal shift reads the hash at i + 9, so it does not follow the vertical one.
        const double gy = y + h * (0.25 + 0.25 * i) + noise(seed, i) * 4;
        const double gx = x + w * noise(seed, i + 9) * 0.3;
        p.line({gx + 6, gy, gx + w * 0.35, gy - 2, gx + w * 0.6, gy + 1}, 1.6, dark, 0.55);
    }
    // Small boxes get no knot, as one 10 by 6 would fill them. On larger ones it starts between
    // 55% and 85% of the width.
    if (w > 60 && h > 14)
        p.ellipse(x + w * (0.55 + 0.3 * noise(seed, 3)), y + h * 0.4, 10, 6, solid(dark, 0.55));
}

// Gingham: two sets of see-through bands over a pale ground.
void gingham(Painter& p, double x, double y, double w, double h, const std::string& c, double sq) {
    // The ground goes down first and is pale enough for the bands to show. Where two bands of
    // alpha 0.45 cross, about 70% of the ground is covered (1 - 0.55 * 0.55), which gives the
    // darker squares of the weave.
    p.rect(x, y, w, h, solid(paler(c, 0.75)), false);
    // Bands start every 2 * sq, and the last one is cut to what is left of the box. With w = 85
    // and sq = 10 the band at 80 is drawn 5 wide. sq must be above zero, or neither loop would
    // move on.
    for (double gx = x; gx < x + w; gx += 2 * sq)
        p.rect(gx, y, std::min(sq, x + w - gx), h, solid(c, 0.45), false);
    for (double gy = y; gy < y + h; gy += 2 * sq)
        p.rect(x, gy, w, std::min(sq, y + h - gy), solid(c, 0.45), false);
}

// Scallops hanging under an edge.
void scallops(Painter& p, double x, double y, double w, double r, const std::string& c) {
    // The count is rounded down and the width is then shared out again, so the row always fills w
    // exactly and r is just a wish. For w = 100 and r = 12 there are 4 scallops of radius 12.5. A
    // width below 2 * r still gets one.
    const int n = std::max(1, static_cast<int>(w / (2 * r)));
    const double step = w / n;
    for (int i = 0; i < n; ++i) p.circle(x + step * (i + 0.5), y, step / 2, solid(c));
    // This strip hides the upper halves of the circles and leaves the lower halves hanging below
    // y. It also paints over whatever is already just above y, so a board of another colour has to
    // be drawn after the scallops, as shelf() does.
    p.rect(x, y - step / 2 - 1, w, step / 2 + 1, solid(c), false);
}

// An outlined oval ring in the box (x, y, w, h).
void ring(Painter& p, double x, double y, double w, double h, double width, const std::string& c,
          double alpha = 1) {
    std::vector<double> pts;
    // The 33rd point repeats the first one, because the line is open and the ring would otherwise
    // have a gap.
    for (int i = 0; i <= 32; ++i) {
        const double a = i * 2 * kPi / 32;
        pts.push_back(x + w / 2 + std::cos(a) * w / 2);
        pts.push_back(y + h / 2 + std::sin(a) * h / 2);
    }
    p.line(pts, width, c, alpha);
}

// A small flower of five round petals.
void flower(Painter& p, double x, double y, double r, const std::string& petal, bool outlined) {
    // Petals of radius 0.75 * r sit at a distance of r, so the flower reaches 1.75 * r from its
    // middle: 8.75 for r = 5. The yellow centre comes last to cover the place where the petals
    // meet.
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        p.circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, solid(petal), outlined);
    }
    p.circle(x, y, r * 0.6, solid("#ffd23f"), outlined);
}

}  // namespace

// ---- walls and floors

void room(Painter& p, const std::string& top, const std::string& bottom, Wall wall, double floorY,
          const std::string& floorA, const std::string& floorB, Ground floor) {
    // The layers are the plain wall, its pattern, the dado with its rail, the floor, its pattern,
    // and the skirting board. Patterns may run past their own area, as the last course of bricks
    // does below floorY, because the next layer covers the spill. Moving a wall pattern after the
    // floor would let it show there.
    p.rect(0, 0, kW, floorY, vertical({top, bottom}), false);
    const std::string pale = paler(top, 0.45), dark = darker(bottom, 0.12);
    switch (wall) {
        case Wall::Flowers:
            // The rows stop 120 above the floor so that whole flowers stay above the dado.
            // Dividing the truncated y by the row height gives the row number (36, 106, 176 give
            // 0, 1, 2), and odd rows move by 45, half the spacing.
            for (double y = 36; y < floorY - 120; y += 70)
                for (double x = (static_cast<int>(y) / 70 % 2) * 45 + 20; x < kW; x += 90)
                    flower(p, x, y, 5, pale, false);
            break;
        case Wall::Stripes:
            for (double x = 0; x < kW; x += 56) {
                p.rect(x, 0, 22, floorY, solid(pale, 0.35), false);
                p.line({x + 34, 0, x + 34, floorY}, 2, dark, 0.2);
            }
            break;
        case Wall::Checks:
            for (double y = 0; y < floorY; y += 48)
                for (double x = (static_cast<int>(y) / 48 % 2) * 48; x < kW; x += 96)
                    p.round(x + 3, y + 3, 42, 42, 8, solid(pale, 0.45), false);
            break;
        case Wall::Bricks:
            // Odd courses start 36 to the left, half a brick, so the bond is staggered without
            // leaving a gap at the left edge.
            for (double y = 0; y < floorY; y += 34)
                for (double x = (static_cast<int>(y) / 34 % 2) * -36; x < kW; x += 72) {
                    // Position feeds the hash, so each brick keeps its own shade between two
                    // drawings. At most 14% of black is mixed in.
                    const double t = noise(static_cast<int>(x), static_cast<int>(y)) * 0.14;
                    p.round(x + 3, y + 3, 66, 28, 8, solid(mix(bottom, "#000000", t)), false);
                    p.line({x + 10, y + 9, x + 30, y + 9}, 2.5, kWhite, 0.35);
                }
            break;
        case Wall::Boards:
            for (double x = 0; x < kW; x += 64) {
                // Each board gets a blend of the two wall colours chosen from its x, so the wall
                // looks laid from separate planks.
                p.rect(x, 0, 64, floorY, solid(mix(top, bottom, noise(static_cast<int>(x), 1))),
                       false);
                p.line({x, 0, x, floorY}, 3, dark, 0.6);
                p.line({x + 8, 0, x + 8, floorY}, 2.5, kWhite, 0.25);
                // The x of the board is the seed as well, and the patch of grain begins somewhere
                // from 60 to 150 below the top, so the knots do not line up across the wall.
                grain(p, x, 60 + 90 * noise(static_cast<int>(x), 2), 64, 40, top,
                      static_cast<int>(x));
            }
            break;
    }
    // a panelled dado below a rail, so the lower wall is dressed too
    const double dado = floorY - 90;
    // The dado covers the lowest 90 of the wall, pattern included, so a floorY under 90 would push
    // it off the top of the canvas.
    p.rect(0, dado, kW, 90, vertical({paler(bottom, 0.1), darker(bottom, 0.1)}), false);
    // Panels are 110 wide and start every 128. The test lets in the starts from 14 to 910, and the
    // last one ends at 1020, just inside the canvas.
    for (double x = 14; x + 90 < kW; x += 128)
        p.round(x, dado + 16, 110, 62, 10, solid(darker(bottom, 0.08)), false);
    // The rail straddles the seam, 6 above and 6 below, and hides the line where wall and dado
    // meet.
    p.rect(0, dado - 6, kW, 12, solid(paler(bottom, 0.35)));
    // the floor
    p.rect(0, floorY, kW, kH - floorY, vertical({floorA, floorB}), false);
    const std::string seam = darker(floorB, 0.3);
    if (floor == Ground::Boards) {
        for (double x = -420, i = 0; x < kW + 420; x += 80, ++i) {
            // The far end of a seam lies half as far from the middle as its near end, which gives
            // the perspective: seams 80 apart at the bottom are 40 apart at the wall. A seam at x
            // = 300 below starts at 406 above. The loop begins and ends 420 outside the canvas
            // because the fan would otherwise leave the lower corners bare.
            const double tx = kW / 2 + (x - kW / 2) * 0.5;
            p.line({tx, floorY, x, kH}, 3, seam, 0.7);
            p.line({tx + 12, floorY + 20, x + 30, kH - 30}, 2, kWhite, 0.12);
            // i is declared together with x and so is a double, hence the cast before the
            // remainder. The second seam and each third one after it gets a knot, halfway down the
            // floor.
            if (static_cast<int>(i) % 3 == 1)
                p.ellipse(x * 0.5 + tx * 0.5 + 20, (floorY + kH) / 2, 14, 6, solid(seam, 0.4));
        }
    } else if (floor == Ground::Checks) {
        double y = floorY, step = 20;
        // The order in the loop header matters: y moves by the depth of the row just drawn, and
        // after that the depth grows. Rows start at 0, 20, 46 and 79.8 below the wall line.
        // Growing step first would leave gaps between the rows.
        for (int r = 0; y < kH; ++r, y += step, step *= 1.3)
            for (int c = -8; c < 9; ++c) {
                // The test compares with 0 because c runs below zero, where the remainder can be
                // -1. A test for 1 would lose half of the dark squares left of the middle.
                if ((r + c) % 2 == 0) continue;
                const auto at = [&](double yy, int cc) {
                    // t is 0 at the wall and 1 at the bottom of the canvas, so columns widen from
                    // 60 to 120 as they come nearer. In the last row t can pass 1, and its squares
                    // then run on below the canvas edge.
                    const double t = (yy - floorY) / (kH - floorY);
                    return kW / 2 + cc * (60 + 60 * t);
                };
                p.poly({at(y, c), y, at(y, c + 1), y, at(y + step, c + 1), y + step,
                        at(y + step, c), y + step},
                       solid(seam, 0.35), false);
            }
    } else {
        // As with the checks, the row height grows after y has moved on. Stones are 2.9 steps wide
        // and start every 3.1 steps, which leaves a joint of 0.2 steps that widens toward the
        // viewer along with the stones.
        double y = floorY + 4, step = 14;
        for (int r = 0; y < kH; ++r, y += step, step *= 1.25)
            for (double x = -30 + (r % 2) * step * 1.5; x < kW; x += step * 3.1)
                p.round(x, y, step * 2.9, step - 3, step * 0.4,
                        solid(mix(floorA, floorB, noise(static_cast<int>(x), r))), false);
    }
    // the skirting board, with a shine
    p.rect(0, floorY - 14, kW, 16, solid(darker(floorA, 0.25)));
    p.line({0, floorY - 9, kW, floorY - 9}, 2.5, kWhite, 0.3);
    // The last argument is chosen so that it and the y before it add up to 490. A floor at 400
    // reports 414 and 76, while a floor at 476 or lower reports 0 because of the clamp.
    p.ledge(0, kW, floorY + 14, std::max(0.0, 490 - floorY - 14));
}

// It fills the whole canvas, so it has to come before anything else in an open-air scene.
void sky(Painter& p, const std::string& top, const std::string& bottom) {
    p.rect(0, 0, kW, kH, vertical({top, bottom}), false);
}

// The halo goes first and reaches 2.6 * r, far beyond the rays. The 12 rays stand 30 degrees
// apart, each a triangle with its base at 1.15 * r and its tip at 1.6 * r, while the disc has a
// radius of 1.1 * r. For r = 40 that means a halo of 104, ray tips at 64 and a disc of 44. The
// parameter r is thus not the full size.
void sun(Painter& p, double x, double y, double r) {
    p.circle(x, y, r * 2.6, glow("#fff3b0", 0.55), false);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6, b = a + 0.13, c = a - 0.13;
        p.poly({x + std::cos(c) * r * 1.15, y + std::sin(c) * r * 1.15, x + std::cos(a) * r * 1.6,
                y + std::sin(a) * r * 1.6, x + std::cos(b) * r * 1.15, y + std::sin(b) * r * 1.15},
               solid("#ffb400"));
    }
    p.circle(x, y, r * 1.1, solid("#ffd23f"));
    // a friendly face
    p.circle(x - r * 0.35, y - r * 0.15, r * 0.1, solid(kInk), false);
    p.circle(x + r * 0.35, y - r * 0.15, r * 0.1, solid(kInk), false);
    p.circle(x - r * 0.62, y + r * 0.22, r * 0.16, solid("#ff8fa3", 0.7), false);
    p.circle(x + r * 0.62, y + r * 0.22, r * 0.16, solid("#ff8fa3", 0.7), false);
    // The middle point has the larger y and so lies lower, which makes the line a smile.
    p.line({x - r * 0.35, y + r * 0.25, x, y + r * 0.45, x + r * 0.35, y + r * 0.25}, 3, kInk);
    roundShine(p, x, y, r * 1.1);
}

void clouds(Painter& p, int count, double maxY, int seed) {
    for (int i = 0; i < count; ++i) {
        // The three hash reads for place and size start at 0, 50 and 90, so they stay independent
        // of each other for up to 40 clouds. The middle of a cloud falls between 60 and 964
        // across, and from 40 to 40 + maxY down.
        const double x = 60 + noise(seed, i) * (kW - 120), y = 40 + noise(seed, i + 50) * maxY;
        const double s = 0.7 + 0.5 * noise(seed, i + 90);
        const double bumps[][3] = {{-50, 4, 26}, {-18, -14, 34}, {22, -8, 30}, {52, 6, 22}};
        // The first pass draws each bump with its outline. The second pass, 3 smaller and without
        // outlines, wipes the lines inside the cloud and leaves just the outer contour, so both
        // passes must finish their whole loop in this order.
        for (const auto& b : bumps) p.circle(x + b[0] * s, y + b[1] * s, b[2] * s, solid(kWhite));
        for (const auto& b : bumps)  // the same bumps again hide the inner outlines
            p.circle(x + b[0] * s, y + b[1] * s, b[2] * s - 3, solid(kWhite), false);
        p.rect(x - 50 * s, y + 4 * s, 102 * s, 22 * s, solid(kWhite), false);
        p.line({x - 60 * s, y + 26 * s, x + 66 * s, y + 26 * s}, 3.5, kInk);
        p.line({x - 62 * s, y + 18 * s, x + 70 * s, y + 18 * s}, 10 * s, "#dceeff", 0.8);
    }
}

// The crest is the sum of a long wave and a shorter one of 30% strength, with the seed shifting
// both. It stays between 0.3 * amp below y and 1.3 * amp above it. The point list starts and ends
// at the bottom of the canvas so that the shape closes there and fills everything under the crest.
void hills(Painter& p, double y, const std::string& colour, double amp, int seed) {
    std::vector<double> pts{-10, kH};
    for (double x = -10; x <= kW + 10; x += 24) {
        pts.push_back(x);
        pts.push_back(y - amp * (0.5 + 0.5 * std::sin(x / 130 + seed)) -
                      amp * 0.3 * std::sin(x / 47 + seed * 2));
    }
    pts.insert(pts.end(), {kW + 10, kH});
    p.poly(pts, solid(colour));
    // little round bushes and a stripe of field on the hills
    for (int i = 0; i < 8; ++i) {
        const double bx = noise(seed, i) * kW;
        // This repeats the crest formula at the bush's own x and then goes 14 lower, so the bush
        // sits just under the skyline. A change to the waves above has to be made here too, or the
        // bushes will float or sink.
        const double by = y - amp * (0.5 + 0.5 * std::sin(bx / 130 + seed)) -
                          amp * 0.3 * std::sin(bx / 47 + seed * 2) + 14;
        p.circle(bx, by, 8 + 5 * noise(seed, i + 20), solid(darker(colour, 0.2)), false);
    }
}

// y must lie above the bottom of the canvas, because the sizes of grass and flowers are divided by
// the height left below it. The daisies come after the tufts and so lie on top of them.
void meadow(Painter& p, double y, const std::string& a, const std::string& b, int seed) {
    p.rect(0, y, kW, kH - y, vertical({a, b}), false);
    p.line({0, y, kW, y}, 3.5, kInk, 0.8);
    for (int i = 0; i < 70; ++i) {  // tufts of grass
        const double gx = noise(seed, i) * kW, gy = y + 12 + noise(seed, i + 100) * (kH - y - 12);
        // s grows with the distance below the horizon, from a little over 0.6 up to 1.6, so tufts
        // near the viewer are larger.
        const double s = 0.6 + (gy - y) / (kH - y);
        p.line({gx - 6 * s, gy, gx - 2 * s, gy - 10 * s, gx, gy, gx + 3 * s, gy - 12 * s,
                gx + 6 * s, gy},
               2.2, darker(b, 0.2), 0.8);
    }
    for (int i = 0; i < 26; ++i) {  // daisies
        // The hash reads start at 300 and 400, clear of the ranges used for the grass, so flowers
        // do not land on the tufts by rule. Each third one is pink, beginning with the first.
        const double fx = noise(seed, i + 300) * kW,
                     fy = y + 16 + noise(seed, i + 400) * (kH - y - 16);
        flower(p, fx, fy, 2.5 + 2 * (fy - y) / (kH - y), i % 3 ? kWhite : "#ffb3c6", false);
    }
    // As in room(), the two numbers add up to 490: a horizon at 400 gives 426 and 64. A horizon at
    // 464 or lower gives 0.
    p.ledge(0, kW, y + 26, std::max(0.0, 490 - y - 26));
}

void path(Painter& p, double topX, double topW, double y, double bottomW, const std::string& c) {
    // The near edge is centred close to the middle of the canvas and keeps just 30% of the far
    // end's offset. With topX = 712 and bottomW = 300 its middle is 512 + 60 = 572, so it runs
    // from 422 to 722.
    p.poly({topX, y, topX + topW, y, kW / 2 + bottomW / 2 + (topX - kW / 2) * 0.3, kH,
            kW / 2 - bottomW / 2 + (topX - kW / 2) * 0.3, kH},
           solid(c));
    for (int i = 0; i < 18; ++i) {
        // There is no seed here, so each path has its stones at the same relative places. t is the
        // depth and also scales the stones, from 12 wide at the far end to nearly 22 at the near
        // one.
        const double t = noise(i, 5);
        const double yy = y + t * (kH - y);
        const double w = topW + (bottomW - topW) * t;
        // The middle line follows the slant of the path by closing 70% of the distance to the
        // canvas middle. With topX = 712 and topW = 40 it ends at 578, next to the shape's 572.
        // The 0.7 here and the 0.3 above belong together.
        const double cx = topX + topW / 2 + (kW / 2 - topX - topW / 2) * 0.7 * t;
        p.ellipse(cx - w * 0.35 + noise(i, 6) * w * 0.6, yy, 12 + 10 * t, 6 + 5 * t,
                  solid(darker(c, 0.15)));
    }
}

void pond(Painter& p, double x, double y, double w, double h) {
    // The larger ink ellipse underneath, 4 wider on each side, serves as the outline.
    p.ellipse(x - 4, y - 4, w + 8, h + 8, solid(kInk));
    p.ellipse(x, y, w, h, vertical({"#7fd4ff", "#3b9ad9"}));
    for (int i = 0; i < 3; ++i)
        p.line({x + w * (0.2 + i * 0.2), y + h * (0.3 + 0.15 * i), x + w * (0.35 + i * 0.2),
                y + h * (0.3 + 0.15 * i)},
               3, kWhite, 0.7);
    p.ellipse(x + w * 0.65, y + h * 0.45, w * 0.14, h * 0.2, solid("#4fa83d"));
}

// ---- light

void sunbeam(Painter& p, double x, double y, double w, double floorY) {
    // The beam moves 0.55 to the right for each unit of height between y and the floor: a drop of
    // 300 shifts it by 165. It is see-through, so the wall, the floor and whatever it should fall
    // on must already be drawn.
    const double drop = floorY - y;
    p.poly({x, y, x + w, y, x + w + drop * 0.55, floorY + 60, x + drop * 0.55, floorY + 60},
           solid("#fff6c0", 0.16), false);
    p.ellipse(x + drop * 0.55 - 20, floorY + 24, w + 60, 60, glow("#fff6c0", 0.4));
}

void awning(Painter& p, double h, const std::string& a, const std::string& b) {
    // Sixteen stripes of 64 fill the 1024 of the canvas. The full circles come first, then the
    // bands above h hide their upper halves, so the scallops hang 32 below h. The line along h is
    // drawn last to part the two again.
    for (int i = 0; i < 16; ++i) p.circle(i * 64 + 32, h, 32, solid(i % 2 ? b : a));
    for (int i = 0; i < 16; ++i) p.rect(i * 64, 0, 64, h, solid(i % 2 ? b : a), false);
    p.line({0, h, kW, h}, 3.5, kInk);
    p.line({0, h * 0.3, kW, h * 0.3}, 4, kWhite, 0.4);
}

// x is the middle of the lamp and len the length of its cord. The two glows come before the shade,
// so the light lies behind it; poolY is the middle of the pool of light, which reaches 40 above
// and below.
void lamp(Painter& p, double x, double len, const std::string& shade, double poolY) {
    p.line({x, 0, x, len}, 3, kInk);
    p.ellipse(x - 150, poolY - 40, 300, 80, glow("#fff0a0", 0.35));
    p.circle(x, len + 20, 90, glow("#fff0a0", 0.45), false);
    p.poly({x - 12, len, x + 12, len, x + 46, len + 34, x - 46, len + 34},
           vertical({paler(shade, 0.2), shade}));
    p.ellipse(x - 16, len + 28, 32, 16, solid("#fff6c0"));
    p.line({x - 32, len + 14, x - 10, len + 6}, 3, kWhite, 0.7);
}

// ---- furniture

void window(Painter& p, double x, double y, double w, double h, const std::string& frame,
            const std::string& shutters) {
    // shutters with a heart cut out
    for (const double sx : {x - w * 0.32 - 10, x + w + 10}) {
        // The shutters make the whole thing wider than w. Each adds 32% of w plus a gap of 10, so
        // a window with w = 100 takes up 184 in all. Together with the flower box it also reaches
        // 46 below y + h.
        p.round(sx, y + 6, w * 0.32, h - 6, 8, solid(shutters));
        for (double ly = y + 20; ly < y + h - 10; ly += 14)
            p.line({sx + 6, ly, sx + w * 0.32 - 6, ly}, 2, darker(shutters, 0.3), 0.6);
        const double hx = sx + w * 0.16, hy = y + h * 0.3;
        // The heart is made of two circles side by side and a triangle pointing down, in ink and
        // without outlines so the parts merge. That makes it read as a hole.
        p.circle(hx - 5, hy, 6, solid(kInk), false);
        p.circle(hx + 5, hy, 6, solid(kInk), false);
        p.poly({hx - 11, hy + 2, hx + 11, hy + 2, hx, hy + 15}, solid(kInk), false);
    }
    // an arched frame
    const double r = w / 2;
    std::vector<double> arch;
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi + i * kPi / 16;
        arch.push_back(x + r + std::cos(a) * (r + 10));
        arch.push_back(y + r * 0.6 + std::sin(a) * r * 0.6 - 10 * std::sin(a) * 0.4);
    }
    std::vector<double> outer = arch;
    outer.insert(outer.end(), {x + w + 10, y + h + 4, x - 10, y + h + 4});
    p.poly(outer, solid(frame));
    // the glass: the sky, a hill, a far cottage and a lollipop tree
    std::vector<double> glass;
    // The angle runs from pi to 2 * pi, which draws the arch from the left side over the top to
    // the right. The top of the glass is at y and the arch meets the straight sides at y + 0.6 *
    // r. The two lower corners are added afterwards to close the pane.
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi + i * kPi / 16;
        glass.push_back(x + r + std::cos(a) * r);
        glass.push_back(y + r * 0.6 + std::sin(a) * r * 0.6);
    }
    std::vector<double> pane = glass;
    pane.insert(pane.end(), {x + w, y + h, x, y + h});
    p.poly(pane, vertical({"#8fd8ff", "#e4f7ff"}), false);
    p.ellipse(x - w * 0.1, y + h * 0.62, w * 0.8, h * 0.6, solid("#6cc551"));
    p.ellipse(x + w * 0.35, y + h * 0.7, w * 0.9, h * 0.5, solid("#4fa83d"));
    p.rect(x, y + h * 0.86, w, h * 0.14 - 1, solid("#4fa83d"), false);
    p.rect(x + w * 0.16, y + h * 0.58, w * 0.16, h * 0.14, solid("#fff1c8"), false);
    p.poly({x + w * 0.14, y + h * 0.59, x + w * 0.24, y + h * 0.5, x + w * 0.34, y + h * 0.59},
           solid("#e63946"), false);
    p.rect(x + w * 0.72, y + h * 0.62, 4, h * 0.16, solid("#8b5a2b"), false);
    p.circle(x + w * 0.73, y + h * 0.58, h * 0.09, solid("#3f8f2f"), false);
    p.circle(x + w * 0.25, y + h * 0.3, 2, solid(kWhite), false);
    // streaks of shine across the glass
    p.line({x + w * 0.12, y + h * 0.5, x + w * 0.38, y + h * 0.2}, 6, kWhite, 0.45);
    p.line({x + w * 0.2, y + h * 0.62, x + w * 0.46, y + h * 0.32}, 3, kWhite, 0.35);
    // bars
    p.rect(x + w / 2 - 5, y + 2, 10, h - 2, solid(frame), false);
    p.rect(x, y + h * 0.55 - 5, w, 10, solid(frame), false);
    // The view and the bars were painted over the edge of the pane, so its outline is drawn again,
    // with no fill, to bring the edge back.
    p.poly(pane, nullptr);
    // the sill and a box of flowers hung under it
    p.round(x - 22, y + h, w + 44, 16, 6, vertical({paler(frame, 0.4), frame}));
    shine(p, x - 22, y + h, w + 44, 16);
    p.round(x + 4, y + h + 16, w - 8, 30, 6, solid("#ff7f11"));
    for (int i = 0; i < 5; ++i)
        flower(p, x + 18 + i * (w - 36) / 4, y + h + 20, 5, i % 2 ? "#ff6fa0" : kWhite, false);
    // The sill is the ledge, 4 shorter at each end than the board that is drawn.
    p.ledge(x - 18, x + w + 18, y + h);
}

void curtains(Painter& p, double x, double y, double w, double h, const std::string& colour) {
    for (int side = 0; side < 2; ++side) {
        // The right curtain is the left one mirrored: d turns each offset around and cx is the
        // side of the window it hangs from. Distances multiplied by d point toward the middle of
        // the window.
        const double d = side == 0 ? 1 : -1, cx = side == 0 ? x : x + w;
        // Each drape reaches 26% of w inward at the top, 10% at the tie and 18% at the foot. The
        // points are kept because the shape is drawn twice, filled at first and later as an
        // outline over the folds.
        const std::vector<double> drape{
            cx - d * 16,       y,     cx + d * w * 0.26, y,    cx + d * w * 0.1, y + h * 0.55,
            cx + d * w * 0.18, y + h, cx - d * 16,       y + h};
        p.poly(drape, solid(paler(colour, 0.75)));
        // gingham folds: bands down the drape, then the outline again
        for (int f = 0; f < 4; ++f) {
            // Folds are 6% of w apart, and the odd ones bend at the height of the tie so the cloth
            // looks gathered.
            const double fx = cx - d * 8 + d * f * w * 0.06;
            p.line({fx, y + 4, fx - d * w * 0.04 * (f % 2), y + h * 0.55, fx, y + h - 4}, w * 0.025,
                   colour, 0.5);
        }
        for (double by = y + 14; by < y + h; by += 24)
            p.line({cx - d * 14, by, cx + d * w * 0.14, by}, w * 0.022, colour, 0.4);
        p.poly(drape, nullptr);
        // The box is placed by its left edge, so mirroring needs its width of 30 taken off on the
        // right. The left tie then covers cx - 20 to cx + 10 and the right one cx - 10 to cx + 20.
        p.round(cx - d * 20 - (side == 0 ? 0 : 30), y + h * 0.52, 30, 14, 7, solid("#ffd23f"));
    }
    // the valance with scallops and the rod with its knobs
    p.rect(x - 24, y, w + 48, 28, solid(colour));
    // The scallops use the valance's own colour, so the strip they paint over its lower part does
    // not show.
    scallops(p, x - 24, y + 28, w + 48, 12, colour);
    shine(p, x - 24, y, w + 48, 28);
    p.rect(x - 40, y - 8, w + 80, 10, solid("#c98a4a"));
    p.circle(x - 42, y - 3, 9, solid("#ffd23f"));
    p.circle(x + w + 42, y - 3, 9, solid("#ffd23f"));
}

void shelf(Painter& p, double x, double y, double w, int rows, double gap,
           const std::string& wood) {
    for (int r = 0; r < rows; ++r) {
        // y is the top of the first board and the others follow at steps of gap. Brackets reach 44
        // below a board, so a smaller gap would run them into the next one.
        const double sy = y + r * gap;
        // curly brackets below
        for (const double bx : {x + 26, x + w - 44}) {
            p.poly({bx, sy + 14, bx + 18, sy + 14, bx + 18, sy + 44}, solid(darker(wood, 0.15)));
            p.circle(bx + 11, sy + 22, 4, solid(kInk), false);
        }
        // a lace edge, then the board
        scallops(p, x + 4, sy + 16, w - 8, 7, kWhite);
        // The board comes after the lace and covers the strip that scallops() paints above its
        // edge.
        p.round(x, sy, w, 16, 6, vertical({paler(wood, 0.25), wood}));
        // The seed mixes x with the height of the row, so the boards of one shelf differ in their
        // grain.
        grain(p, x, sy, w, 16, wood, static_cast<int>(x + sy));
        shine(p, x, sy, w, 16);
        p.ledge(x + 10, x + w - 10, sy);
    }
}

// The box from y to y + h is just the body. The crown rises 14 above it and carries the ledge, and
// the feet reach 12 below it, so a dresser that should stand on the floor needs y + h + 12 at
// floor level. h must be above 56 for the doors to have any height.
void dresser(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    groundShadow(p, x, y + h + 10, w);
    const std::string dark = darker(paint, 0.25);
    // bun feet, a body with its shaded side, a crown on top
    for (const double fx : {x + 14, x + w - 38}) p.round(fx, y + h - 6, 24, 18, 9, solid(dark));
    p.round(x, y, w, h, 14, vertical({paler(paint, 0.15), paint}));
    shadeSide(p, x, y, w, h, paint);
    // Three margins of 12 are taken off, one on each side and one between the doors. With w = 236
    // each door is 100 wide, from x + 12 to x + 112 and from x + 124 to x + 224.
    const double dw = (w - 36) / 2;
    for (int k = 0; k < 2; ++k) {
        const double dx = x + 12 + k * (dw + 12);
        p.round(dx, y + 40, dw, h - 56, 10, solid(paler(paint, 0.3)));
        // a heart cut out of each door
        const double hx = dx + dw / 2, hy = y + 40 + (h - 56) * 0.35;
        p.circle(hx - 6, hy, 7, solid(dark), false);
        p.circle(hx + 6, hy, 7, solid(dark), false);
        p.poly({hx - 13, hy + 2, hx + 13, hy + 2, hx, hy + 17}, solid(dark), false);
        // The knobs sit on the edges where the doors meet: at the right of the left door and at
        // the left of the right one.
        p.circle(k == 0 ? dx + dw - 12 : dx + 12, y + 40 + (h - 56) * 0.6, 6, solid("#ffd23f"));
    }
    // a drawer
    p.round(x + 12, y + 10, w - 24, 24, 8, solid(paler(paint, 0.3)));
    p.circle(x + w / 2, y + 22, 5, solid("#ffd23f"));
    p.round(x - 10, y - 14, w + 20, 16, 7, vertical({paler(paint, 0.4), paint}));
    shine(p, x - 10, y - 14, w + 20, 16);
    p.ledge(x - 4, x + w + 4, y - 14);
}

void table(Painter& p, double x, double y, double w, double h, const std::string& cloth) {
    const std::string leg = "#a86b35";
    // The legs go first so that the cloth, which covers the top 42% of the height, hides their
    // upper ends.
    for (const double lx : {x + 18, x + w - 36}) {
        p.rect(lx, y + 20, 18, h - 20, solid(leg));
        p.circle(lx + 9, y + h * 0.7, 12, solid(leg));
    }
    p.ellipse(x + 6, y + h - 8, w - 12, 18, solid("#000000", 0.15));
    gingham(p, x - 8, y, w + 16, h * 0.42, cloth, 10);
    // gingham() paints without an outline, so the cloth gets its edge here. The scallops that
    // follow cover its lower side.
    p.rect(x - 8, y, w + 16, h * 0.42, nullptr);
    scallops(p, x - 8, y + h * 0.42, w + 16, 10, cloth);
    p.round(x - 12, y - 6, w + 24, 12, 5, solid(paler(cloth, 0.6)));
    shine(p, x - 12, y - 6, w + 24, 12);
    // The ledge lies on the table top, which is 6 above the y that was passed in.
    p.ledge(x - 6, x + w + 6, y - 6);
}

// y is the top of the board and also the ledge, unlike table() and counter(), where the ledge lies
// above y. The knob is at 75% of w because the drawer runs from 55% to 95%.
void desk(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    groundShadow(p, x, y + h, w);
    p.rect(x + 10, y + 12, 12, h - 12, solid("#7a8aa0"));
    p.rect(x + w - 22, y + 12, 12, h - 12, solid("#7a8aa0"));
    p.rect(x + 22, y + h * 0.55, w - 44, 8, solid("#7a8aa0"), false);
    p.round(x + w * 0.55, y + 14, w * 0.4, h * 0.38, 6, solid(darker(wood, 0.1)));
    p.circle(x + w * 0.75, y + 14 + h * 0.19, 4, solid(kInk), false);
    p.round(x, y, w, 16, 6, vertical({paler(wood, 0.25), wood}));
    grain(p, x, y, w, 16, wood, static_cast<int>(x));
    shine(p, x, y, w, 16);
    p.ledge(x + 6, x + w - 6, y);
}

void counter(Painter& p, double x, double y, double w, double h, const std::string& front,
             const std::string& stripe) {
    groundShadow(p, x, y + h, w);
    p.round(x, y, w, h, 10, solid(front));
    // A stripe is drawn as long as its full 20 fits inside the right edge, so the spare space
    // collects on that side.
    for (double sx = x + 14; sx + 20 < x + w; sx += 44)
        p.rect(sx, y + 20, 20, h - 26, solid(stripe, 0.8), false);
    shadeSide(p, x, y, w, h, front);
    // Stripes and shade have covered parts of the first outline, so it is drawn again. The top
    // board comes afterwards because it should overlap that line.
    p.round(x, y, w, h, 10, nullptr);
    p.round(x - 12, y - 16, w + 24, 20, 8, vertical({"#fff6e0", "#f0d8b0"}));
    shine(p, x - 12, y - 16, w + 24, 20);
    p.ledge(x - 8, x + w + 8, y - 16);
}

void crate(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = darker(wood, 0.3);
    // The order is slats, grain, shade, apple, corner strips, outline and shine. The outline has
    // to follow the strips and the shade, which would otherwise cut into it.
    p.rect(x, y, w, h, solid(wood));
    for (int k = 1; k < 3; ++k) p.line({x, y + h * k / 3, x + w, y + h * k / 3}, 3, dark);
    // The two calls use different seeds so the upper and lower slats do not match, except at x =
    // 0, where both seeds depend on y alone. The middle slat has no grain, which leaves it free
    // for the apple.
    grain(p, x, y, w, h / 3, wood, static_cast<int>(x * 3 + y));
    grain(p, x, y + h * 2 / 3, w, h / 3, wood, static_cast<int>(x * 5 + y));
    shadeSide(p, x, y, w, h, wood);
    // a painted apple on the middle slat
    const double ax = x + w * 0.45, ay = y + h / 2, ar = std::min(w, h) * 0.12;
    p.circle(ax, ay, ar, solid("#e63946"), false);
    p.line({ax, ay - ar, ax + 2, ay - ar - 6}, 2.5, kInk);
    p.ellipse(ax + 2, ay - ar - 8, 9, 5, solid("#4fa83d"));
    for (const double cx : {x + 5, x + w - 9}) p.rect(cx, y, 4, h, solid(dark), false);
    p.rect(x, y, w, h, nullptr);
    shine(p, x, y, w, h / 3);
    p.ledge(x + 4, x + w - 4, y);
}

void parcel(Painter& p, double x, double y, double w, double h) {
    p.rect(x, y, w, h, solid("#d8a060"));
    shadeSide(p, x, y, w, h, "#d8a060");
    // The shaded side has painted close to the edge, so the outline is repeated before the string
    // goes across it. The string crosses at 45% of w, and the bow is placed on that same line.
    p.rect(x, y, w, h, nullptr);
    p.line({x + w * 0.45, y, x + w * 0.45, y + h}, 4, "#e63946");
    p.line({x, y + h * 0.5, x + w, y + h * 0.5}, 4, "#e63946");
    p.circle(x + w * 0.45 - 7, y - 4, 7, solid("#e63946"));
    p.circle(x + w * 0.45 + 7, y - 4, 7, solid("#e63946"));
    p.rect(x + w * 0.58, y + h * 0.6, w * 0.3, h * 0.25, solid("#ffffff"), false);
    p.line({x + w * 0.62, y + h * 0.7, x + w * 0.84, y + h * 0.7}, 2, kInk, 0.6);
    shine(p, x, y, w, h);
    p.ledge(x + 4, x + w - 4, y);
}

void barrel(Painter& p, double x, double y, double w, double h, const std::string& hoops) {
    groundShadow(p, x, y + h, w);
    // The ends are 8% of w narrower on each side and the belly has the full width between 30% and
    // 70% of the height. The lid and the ledge use the same inset, so they fit the narrow top and
    // not the belly.
    const double b = w * 0.08;
    p.poly({x + b, y, x + w - b, y, x + w, y + h * 0.3, x + w, y + h * 0.7, x + w - b, y + h, x + b,
            y + h, x, y + h * 0.7, x, y + h * 0.3},
           vertical({"#d08a4a", "#a0602a"}));
    // The lower end of each stave line moves outward by 8% of its distance from the middle, so the
    // lines spread as they go down.
    for (double sx = x + w * 0.2; sx < x + w * 0.9; sx += w * 0.2)
        p.line({sx, y + 4, sx + (sx - x - w / 2) * 0.08, y + h - 4}, 2, "#7a4a1a", 0.7);
    for (const double f : {0.2, 0.8})
        p.rect(x + (f < 0.5 ? b * 0.4 : b * 0.4), y + h * f - 5, w - b * 0.8, 10, solid(hoops));
    p.rect(x + w * 0.78, y + h * 0.3, w * 0.14, h * 0.4, solid("#7a4a1a", 0.4), false);
    p.line({x + w * 0.2, y + h * 0.3, x + w * 0.2, y + h * 0.65}, 4, kWhite, 0.5);
    p.ellipse(x + b, y - 8, w - 2 * b, 16, solid("#e0a060"));
    p.ledge(x + b + 4, x + w - b - 4, y);
}

void basket(Painter& p, double x, double y, double w, double h) {
    // The handle is drawn first, so its ends vanish behind the basket's rim. It rises 80% of h
    // above y, which has to be allowed for when placing the basket. No ledge is reported here;
    // fullBasket() adds one for the basket it draws.
    std::vector<double> handle;
    for (int i = 0; i <= 10; ++i) {
        const double a = kPi + i * kPi / 10;
        handle.push_back(x + w / 2 + std::cos(a) * w * 0.38);
        handle.push_back(y + std::sin(a) * h * 0.8);
    }
    p.line(handle, 5, "#b07a34");
    p.poly({x, y, x + w, y, x + w * 0.88, y + h, x + w * 0.12, y + h}, solid("#e0a850"));
    for (double wy = y + 8; wy < y + h - 2; wy += 9)
        p.line({x + 6, wy, x + w - 6, wy}, 2, "#a0702a", 0.7);
    for (double wx = x + 10; wx < x + w - 6; wx += 14)
        p.line({wx, y + 2, wx + (wx - x - w / 2) * -0.1, y + h - 2}, 1.5, "#a0702a", 0.6);
    p.round(x - 4, y - 5, w + 8, 10, 5, solid("#c8903a"));
}

void sack(Painter& p, double x, double y, double w, double h) {
    // The shape narrows to 40% of w at 15% of the height, where the string is tied, and flares
    // again above it. It reports no ledge and casts no shadow, so it can be stacked, as the sacks
    // in piece() are.
    p.poly({x + w * 0.2, y, x + w * 0.8, y, x + w * 0.7, y + h * 0.15, x + w, y + h * 0.55,
            x + w * 0.9, y + h, x + w * 0.1, y + h, x, y + h * 0.55, x + w * 0.3, y + h * 0.15},
           vertical({"#f6e6c0", "#d8c090"}));
    p.line({x + w * 0.28, y + h * 0.16, x + w * 0.72, y + h * 0.16}, 4, "#b07a34");
    p.circle(x + w * 0.5, y + h * 0.6, w * 0.16, solid("#e0c890"), false);
    p.line({x + w * 0.2, y + h * 0.4, x + w * 0.3, y + h * 0.8}, 3, kWhite, 0.5);
}

void bookcase(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    groundShadow(p, x, y + h, w);
    p.round(x, y, w, h, 12, solid(paint));
    p.rect(x + 12, y + 12, w - 24, h - 24, solid(darker(paint, 0.35)), false);
    // One shelf is made for each full 100 of height, but at least two. With h = 350 there are 3
    // rows, each 326 / 3 or about 109 high.
    const int rows = std::max(2, static_cast<int>(h / 100));
    const double gap = (h - 24) / rows;
    static const char* spines[] = {"#e63946", "#3b82c4", "#ffd23f", "#6cc551",
                                   "#ff7f11", "#b57edc", "#ff8fa3", "#1b998b"};
    for (int r = 0; r < rows; ++r) {
        const double bottom = y + 12 + (r + 1) * gap;
        // Each row starts three colours further on, so the same spines do not stand above each
        // other. k also feeds the hash for the size of a book, and it advances in the loop header
        // while bx advances in the body.
        int k = r * 3;
        // round-topped picture books on the left half, the right half free for things
        for (double bx = x + 16; bx < x + w * 0.52; ++k) {
            // A book is 12 to 20 wide and takes 55% to 85% of the row's height, which keeps its
            // top below the board above. The hash has no seed from the caller, so each bookcase
            // holds the same row of books.
            const double bw = 12 + 8 * noise(k, r), bh = gap * (0.55 + 0.3 * noise(k, r + 7));
            p.round(bx, bottom - bh, bw, bh, 4, solid(spines[k % 8]));
            p.line({bx + bw / 2, bottom - bh + 8, bx + bw / 2, bottom - 8}, 2, kWhite, 0.4);
            bx += bw + 2;
        }
        // The board is drawn after the books and covers their feet. The ledge begins at 55% of w
        // because the books fill the left half.
        p.rect(x + 8, bottom - 6, w - 16, 12, solid(paint));
        p.ledge(x + w * 0.55, x + w - 14, bottom - 6);
    }
    shadeSide(p, x, y, w, h, paint);
    p.round(x - 8, y - 16, w + 16, 18, 8, vertical({paler(paint, 0.35), paint}));
    shine(p, x - 8, y - 16, w + 16, 18);
    p.ledge(x, x + w, y - 16);
}

void fireplace(Painter& p, double x, double y, double w, double h, const std::string& brick) {
    p.round(x, y, w, h, 12, solid(brick));
    // The offset alternates by course. by starts 10 below y, but the division is cut to a whole
    // number, so 10, 34 and 58 give the courses 0, 1 and 2.
    for (double by = y + 10; by < y + h - 10; by += 24)
        for (double bx = x + 8 + (static_cast<int>((by - y) / 24) % 2) * 20; bx + 30 < x + w;
             bx += 40)
            p.round(bx, by, 34, 18, 5, solid(darker(brick, 0.1)), false);
    // the round mouth with its fire
    const double mx = x + w * 0.2, mw = w * 0.6, my = y + h * 0.3;
    p.round(mx, my, mw, y + h - my, mw * 0.4, solid("#2a1a30"));
    // The mouth is rounded at all four corners, so this strip squares it off at the floor.
    p.rect(mx, y + h - 20, mw, 20, solid("#2a1a30"), false);
    p.ellipse(mx + mw * 0.1, y + h - 60, mw * 0.8, 80, glow("#ffb347", 0.8));
    for (int i = 0; i < 3; ++i) {
        const double fx = mx + mw * (0.3 + i * 0.2);
        // The middle flame is 14 taller than its neighbours and has the other colour. The log is
        // drawn afterwards and hides the feet of the flames.
        p.poly({fx - 16, y + h - 12, fx, y + h - 60 - 14 * (i % 2), fx + 16, y + h - 12},
               solid(i % 2 ? "#ffd23f" : "#ff7f11"));
    }
    p.rect(mx + mw * 0.2, y + h - 16, mw * 0.6, 10, solid("#8b5a2b"));
    // This wide, faint glow falls on the floor in front, so the floor must be there before the
    // fireplace is drawn.
    p.ellipse(x - 60, y + h - 30, w + 120, 120, glow("#ffb347", 0.25));
    // the mantel
    p.round(x - 20, y - 18, w + 40, 22, 8, vertical({"#f0c890", "#c98a4a"}));
    shine(p, x - 20, y - 18, w + 40, 22);
    // The mantel is the ledge, while the mouth is reported as a box to keep clear, with a margin
    // of 4 below the hearth.
    p.ledge(x - 14, x + w + 14, y - 18);
    p.keepClear(mx, mx + mw, my, y + h + 4);
}

void breadOven(Painter& p, double x, double floorY, double w, double h) {
    // The caller gives the floor line and not the top, so the oven stands on the floor whatever
    // its height. The chimney is drawn from the top of the canvas into the body, which then covers
    // its lower end.
    const double y = floorY - h;
    p.rect(x + w * 0.42, 0, w * 0.16, y + h * 0.2, solid("#b0603a"));
    for (double cy = 20; cy < y; cy += 40) p.rect(x + w * 0.4, cy, w * 0.2, 8, solid("#8a4a2a"));
    p.round(x, y, w, h, w * 0.45, solid("#e08a5a"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            p.round(x + 14 + c * (w - 28) / 6 + (r % 2) * 10, y + h * 0.16 + r * h * 0.14,
                    (w - 28) / 6 - 6, h * 0.1, 5, solid("#c8704a"), false);
    const double mx = x + w * 0.25, mw = w * 0.5, my = y + h * 0.42;
    p.round(mx, my, mw, h * 0.45, mw * 0.45, solid("#2a1a30"));
    p.rect(mx, my + h * 0.25, mw, h * 0.2, solid("#2a1a30"), false);
    p.ellipse(mx, my + h * 0.1, mw, h * 0.4, glow("#ff9a3a", 0.85));
    p.rect(x - 12, floorY - h * 0.14, w + 24, 16, solid("#f0c890"));
    shine(p, x - 12, floorY - h * 0.14, w + 24, 16);
    p.keepClear(mx, mx + mw, my, floorY);
    // The slab runs across the whole front, but the ledge is reported in two parts, left and right
    // of the mouth, because the part between them lies in front of the fire.
    p.ledge(x - 8, mx, floorY - h * 0.14);
    p.ledge(mx + mw, x + w + 8, floorY - h * 0.14);
}

void picture(Painter& p, double x, double y, double w, double h, const std::string& frame,
             int subject) {
    // The cords go up to a nail 22 above y, and the frame adds 8 on each side, so the picture
    // takes more room than w by h.
    p.line({x + w / 2, y - 22, x + 8, y}, 2, kInk);
    p.line({x + w / 2, y - 22, x + w - 8, y}, 2, kInk);
    p.circle(x + w / 2, y - 22, 4, solid("#ffd23f"));
    p.round(x - 8, y - 8, w + 16, h + 16, 8, solid(frame));
    p.rect(x, y, w, h, solid("#fffbe8"));
    // The remainder lets callers count on without a limit: 4 gives the hill again. A remainder
    // outside 0 to 2, which includes the negative ones, falls to the cat.
    switch (subject % 4) {
        case 0:  // a sunny hill
            p.rect(x, y, w, h * 0.6, solid("#bfe8ff"), false);
            p.ellipse(x - w * 0.2, y + h * 0.45, w * 1.4, h * 0.9, solid("#6cc551"));
            p.circle(x + w * 0.75, y + h * 0.28, h * 0.13, solid("#ffd23f"), false);
            break;
        case 1:  // a flower in a pot
            p.rect(x + w * 0.48, y + h * 0.35, 4, h * 0.35, solid("#4fa83d"), false);
            flower(p, x + w * 0.5, y + h * 0.32, h * 0.1, "#ff6fa0", false);
            p.poly({x + w * 0.35, y + h * 0.7, x + w * 0.65, y + h * 0.7, x + w * 0.6, y + h * 0.92,
                    x + w * 0.4, y + h * 0.92},
                   solid("#e07a3a"), false);
            break;
        case 2:  // a child's drawing of a house
            p.rect(x + w * 0.3, y + h * 0.45, w * 0.4, h * 0.4, nullptr, false);
            p.line({x + w * 0.3, y + h * 0.45, x + w * 0.3, y + h * 0.85, x + w * 0.7, y + h * 0.85,
                    x + w * 0.7, y + h * 0.45, x + w * 0.5, y + h * 0.2, x + w * 0.3, y + h * 0.45},
                   3, "#e63946");
            p.line({x + w * 0.1, y + h * 0.9, x + w * 0.9, y + h * 0.9}, 3, "#4fa83d");
            p.circle(x + w * 0.15, y + h * 0.2, h * 0.08, solid("#ffd23f"), false);
            break;
        default:  // a round cat face
            p.circle(x + w / 2, y + h * 0.58, h * 0.26, solid("#ffb347"), false);
            p.poly({x + w * 0.32, y + h * 0.46, x + w * 0.36, y + h * 0.22, x + w * 0.46,
                    y + h * 0.36},
                   solid("#ffb347"), false);
            p.poly({x + w * 0.68, y + h * 0.46, x + w * 0.64, y + h * 0.22, x + w * 0.54,
                    y + h * 0.36},
                   solid("#ffb347"), false);
            p.circle(x + w * 0.43, y + h * 0.55, 3, solid(kInk), false);
            p.circle(x + w * 0.57, y + h * 0.55, 3, solid(kInk), false);
            break;
    }
    p.rect(x, y, w, h, nullptr);
    p.line({x + 6, y + 6, x + w * 0.3, y + 6}, 3, kWhite, 0.6);
}

void clock(Painter& p, double x, double y, double r, const std::string& colour) {
    p.circle(x, y, r + 8, solid(colour));
    p.circle(x, y, r, solid("#fffbe8"));
    for (int t = 0; t < 12; ++t) {
        // Using the sine for x and the negated cosine for y puts mark 0 at the top and goes round
        // clockwise: t = 3 has sine 1 and cosine 0, which is the right side. Marks 0, 3, 6 and 9
        // are the larger ones.
        const double a = t * kPi / 6;
        p.circle(x + std::sin(a) * r * 0.8, y - std::cos(a) * r * 0.8, t % 3 ? 2 : 3.5, solid(kInk),
                 false);
    }
    p.line({x, y, x, y - r * 0.62}, 4, kInk);
    p.line({x, y, x + r * 0.42, y + r * 0.1}, 4, kInk);
    p.circle(x, y, 4, solid("#e63946"), false);
    roundShine(p, x, y, r + 8);
}

void rug(Painter& p, double x, double y, double w, double h, const std::string& a,
         const std::string& b) {
    p.ellipse(x - 4, y - 2, w + 8, h + 6, solid(kInk));
    for (int k = 0; k < 5; ++k) {
        // Each ring is the one before it made smaller by 7% of w and 8% of h on each side, painted
        // over it in the other colour. The fifth ring still has 44% of the width and 36% of the
        // height.
        const double ix = k * w * 0.07, iy = k * h * 0.08;
        p.ellipse(x + ix, y + iy, w - 2 * ix, h - 2 * iy, solid(k % 2 ? b : a));
        for (int s = 0; s < 12 && k < 3; ++s) {  // a braid pattern on each ring
            // The dots lie half a ring's width inside its edge, 3.5% of w and 4% of h, and take
            // the colour of the neighbouring ring. If the ring widths change, these halves must
            // follow.
            const double t = s * 2 * kPi / 12;
            p.circle(x + w / 2 + std::cos(t) * (w / 2 - ix - w * 0.035),
                     y + h / 2 + std::sin(t) * (h / 2 - iy - h * 0.04), 2.5,
                     solid(k % 2 ? a : b, 0.6), false);
        }
    }
}

void bunting(Painter& p, double x0, double x1, double y, double sag,
             const std::vector<std::string>& colours) {
    std::vector<double> rope;
    const int n = std::max(2, static_cast<int>((x1 - x0) / 46));
    // The rope is a parabola that is 0 at both ends and exactly sag in the middle. With sag = 40 a
    // quarter of the way along hangs 30 down. Rope and flags both use this function, so the flags'
    // upper corners lie on the rope.
    const auto at = [&](double t) { return y + sag * 4 * t * (1 - t); };
    for (int i = 0; i <= 20; ++i) {
        rope.push_back(x0 + (x1 - x0) * i / 20);
        // 20.0 keeps the division from being cut to a whole number, which would give 0 for each
        // point but the last.
        rope.push_back(at(i / 20.0));
    }
    p.line(rope, 3, kInk);
    for (int i = 0; i < n; ++i) {
        // Each flag takes the middle 80% of its share of the span, which leaves a small gap to the
        // next one. The list of colours must not be empty, as its size is the divisor of the
        // remainder below.
        const double t0 = (i + 0.1) / n, t1 = (i + 0.9) / n, tm = (i + 0.5) / n;
        p.poly({x0 + (x1 - x0) * t0, at(t0), x0 + (x1 - x0) * t1, at(t1), x0 + (x1 - x0) * tm,
                at(tm) + 34},
               solid(colours[static_cast<std::size_t>(i) % colours.size()]));
    }
}

void pegRail(Painter& p, double x, double y, double w, const std::string& wood,
             const std::vector<std::string>& things) {
    p.round(x, y, w, 16, 6, solid(wood));
    shine(p, x, y, w, 16);
    // The things share the rail evenly and each hangs in the middle of its part, so the spacing
    // follows from the length of the list. An empty list gives the bare rail.
    const double step = w / static_cast<double>(things.size());
    for (std::size_t i = 0; i < things.size(); ++i) {
        const double px = x + step * (static_cast<double>(i) + 0.5);
        p.circle(px, y + 8, 5, solid("#ffd23f"));
        const std::string& t = things[i];
        if (t == "apron") {
            p.poly({px - 20, y + 14, px + 20, y + 14, px + 26, y + 90, px - 26, y + 90},
                   solid("#ff8fa3"));
            p.round(px - 12, y + 50, 24, 18, 4, solid(kWhite));
            p.line({px - 20, y + 30, px - 34, y + 40}, 3, "#ff8fa3");
        } else if (t == "pan") {
            p.line({px, y + 10, px, y + 40}, 6, kInk);
            p.circle(px, y + 64, 26, solid("#7a8aa0"));
            p.circle(px, y + 64, 18, solid("#a8b8cc"), false);
            roundShine(p, px, y + 64, 26);
        } else if (t == "helmet") {
            p.round(px - 26, y + 22, 52, 34, 17, solid("#ffd23f"));
            p.rect(px - 34, y + 48, 68, 10, solid("#ffb400"));
            p.round(px - 6, y + 26, 12, 20, 4, solid("#e63946"));
        } else if (t == "coat") {
            p.poly({px - 16, y + 14, px + 16, y + 14, px + 32, y + 130, px - 32, y + 130},
                   solid("#ffd23f"));
            p.rect(px - 32, y + 96, 64, 8, solid("#c0c0c0"), false);
            p.line({px, y + 20, px, y + 128}, 3, kInk);
        } else if (t == "hose") {  // a red hose wound on its reel, the nozzle hanging
            p.circle(px, y + 60, 44, solid("#e63946"));
            for (int k = 1; k < 4; ++k)
                p.circle(px, y + 60, 44 - k * 9, solid(darker("#e63946", 0.1 * (k % 2))));
            p.circle(px, y + 60, 10, solid("#c8d0dc"));
            p.line({px + 40, y + 74, px + 52, y + 120}, 8, "#e63946");
            p.round(px + 44, y + 116, 16, 26, 4, solid("#ffd23f"));
            roundShine(p, px, y + 60, 44);
        } else if (t == "saw") {
            p.poly({px - 8, y + 14, px + 8, y + 14, px + 14, y + 110, px - 14, y + 110},
                   solid("#c8d0dc"));
            p.round(px - 12, y + 10, 24, 30, 8, solid("#e63946"));
        } else if (t == "hammer") {
            p.rect(px - 4, y + 14, 8, 70, solid("#c98a4a"));
            p.round(px - 20, y + 78, 40, 18, 5, solid("#7a8aa0"));
        } else {  // a mug
            // Anything that is not a known word ends up here and is used as the colour of the mug,
            // so a misspelt name is passed on as a colour. An empty entry gives a blue mug.
            p.round(px - 14, y + 20, 28, 30, 6, solid(t.empty() ? "#3b82c4" : t));
            p.circle(px + 16, y + 34, 8, nullptr);
        }
    }
}

void toolBoard(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    p.round(x, y, w, h, 10, solid(paint));
    for (double hy = y + 14; hy < y + h - 8; hy += 18)
        for (double hx = x + 14; hx < x + w - 8; hx += 18)
            p.circle(hx, hy, 2.5, solid(darker(paint, 0.25)), false);
    const double step = w / 4;
    // a saw, a hammer, a pair of pliers and a paintbrush, each on its own peg
    double cx = x + step * 0.5;
    // The board is divided into four equal parts, and cx moves to the next one after each tool.
    // Taking out a tool without its step would shift the ones after it.
    p.poly({cx - 10, y + 14, cx + 10, y + 14, cx + 12, y + h - 12, cx - 12, y + h - 12},
           solid("#c8d0dc"));
    for (double ty = y + 24; ty < y + h - 14; ty += 8)
        p.line({cx + 12, ty, cx + 17, ty + 4}, 2, "#8090a0");
    p.round(cx - 12, y + 6, 24, 16, 6, solid("#e63946"));
    cx += step;
    p.round(cx - 4, y + 24, 8, h - 36, 3, solid("#d89a5a"));
    p.round(cx - 18, y + 12, 36, 16, 4, solid("#7a8aa0"));
    cx += step;
    p.line({cx - 8, y + 14, cx + 6, y + h * 0.5, cx + 8, y + h - 14}, 6, "#3b82c4");
    p.line({cx + 8, y + 14, cx - 6, y + h * 0.5, cx - 8, y + h - 14}, 6, "#ffd23f");
    p.circle(cx, y + h * 0.42, 5, solid("#7a8aa0"));
    cx += step;
    p.round(cx - 4, y + 14, 8, h * 0.55, 3, solid("#d89a5a"));
    p.round(cx - 8, y + 12 + h * 0.5, 16, h * 0.38 - 12, 4, solid("#6cc551"));
    shine(p, x, y, w, h);
}

void plant(Painter& p, double x, double floorY, double h) {
    groundShadow(p, x - h * 0.2, floorY, h * 0.4);
    for (int i = 0; i < 7; ++i) {
        // Seven stems fan out evenly from -150 to -30 degrees, that is upward to both sides. Their
        // tips reach about h above the floor. The pot is drawn after them and hides the place
        // where they start.
        const double a = (-150 + i * 20) * kPi / 180;
        const double lx = x + std::cos(a) * h * 0.6, ly = floorY - h * 0.4 + std::sin(a) * h * 0.6;
        p.line({x, floorY - h * 0.35, lx, ly}, 3, "#2f7a2f");
        p.ellipse(lx - h * 0.12, ly - h * 0.08, h * 0.24, h * 0.16,
                  solid(i % 2 ? "#4fa83d" : "#6cc551"));
    }
    p.poly({x - h * 0.22, floorY - h * 0.38, x + h * 0.22, floorY - h * 0.38, x + h * 0.17, floorY,
            x - h * 0.17, floorY},
           solid("#e07a3a"));
    p.rect(x - h * 0.25, floorY - h * 0.42, h * 0.5, h * 0.08, solid("#f09a5a"));
}

void fireEngine(Painter& p, double x, double floorY, double w) {
    // The width alone sets the size, with the height always half of it. The cab begins at 66% of w
    // while the body runs to 72%, so the cab, drawn later, covers the join.
    const double h = w * 0.5, y = floorY - h;
    groundShadow(p, x, floorY, w);
    // the ladder on the roof, the body, the cab with its window and a blue light
    p.round(x + w * 0.08, y - 4, w * 0.6, 14, 6, solid("#c8d0dc"));
    for (double lx = x + w * 0.12; lx < x + w * 0.66; lx += 18)
        p.line({lx, y - 2, lx, y + 8}, 3, "#7a8aa0");
    p.round(x, y + h * 0.12, w * 0.72, h * 0.66, 10, vertical({"#ff5a64", "#d62839"}));
    p.round(x + w * 0.66, y, w * 0.34, h * 0.78, 16, vertical({"#ff5a64", "#d62839"}));
    p.round(x + w * 0.72, y + h * 0.1, w * 0.22, h * 0.3, 8, solid("#bfe8ff"));
    p.line({x + w * 0.75, y + h * 0.32, x + w * 0.82, y + h * 0.16}, 4, kWhite, 0.7);
    p.round(x + w * 0.78, y - 14, 24, 16, 6, solid("#3b82c4"));
    p.rect(x + 8, y + h * 0.42, w * 0.6, 8, solid("#ffd23f"), false);
    for (double dx = x + 20; dx < x + w * 0.6; dx += 44)
        p.round(dx, y + h * 0.22, 30, h * 0.16, 4, solid(darker("#e63946", 0.15)));
    p.circle(x + w * 0.95, y + h * 0.6, 7, solid("#ffd23f"));
    shine(p, x, y + h * 0.12, w * 0.72, h * 0.66);
    for (const double wx : {x + w * 0.2, x + w * 0.8}) {
        p.circle(wx, floorY - h * 0.16, h * 0.18, solid("#3b1f5c"));
        p.circle(wx, floorY - h * 0.16, h * 0.08, solid("#c8d0dc"), false);
    }
    p.keepClear(x, x + w, y, floorY + 6);
}

void hangingBasket(Painter& p, double x, double len) {
    p.line({x, 0, x - 24, len}, 2.5, kInk);
    p.line({x, 0, x + 24, len}, 2.5, kInk);
    for (int k = 0; k < 5; ++k) {  // trailing leaves
        // The remainders by 2 and by 3 vary the lean and the length of the leaves in different
        // rhythms, so five of them do not look like a repeated pair. The bowl follows and covers
        // the part of them that lies behind it.
        const double lx = x - 30 + k * 15;
        p.line({lx, len + 10, lx - 4 + (k % 2) * 8, len + 34 + (k % 3) * 8}, 3, "#2f7a2f");
        p.ellipse(lx - 9 + (k % 2) * 8, len + 28 + (k % 3) * 8, 14, 10, solid("#4fa83d"));
    }
    p.poly({x - 32, len, x + 32, len, x + 24, len + 26, x - 24, len + 26}, solid("#e0a850"));
    for (double wy = len + 8; wy < len + 24; wy += 8)
        p.line({x - 28, wy, x + 28, wy}, 2, "#a0702a", 0.7);
    for (int k = 0; k < 4; ++k)
        flower(p, x - 22 + k * 15, len - 4 - (k % 2) * 6, 5, k % 2 ? "#ff6fa0" : "#ffffff", false);
}

void stool(Painter& p, double x, double floorY, double w, double h, const std::string& seat) {
    groundShadow(p, x, floorY, w);
    p.line({x + w * 0.2, floorY - h + 10, x + w * 0.1, floorY}, 5, kInk);
    p.line({x + w * 0.8, floorY - h + 10, x + w * 0.9, floorY}, 5, kInk);
    p.line({x + w * 0.14, floorY - h * 0.4, x + w * 0.86, floorY - h * 0.4}, 4, kInk);
    // The ink ellipse reaches 2 above the seat but 4 below it, so the outline is heavier
    // underneath and gives the seat some thickness.
    p.ellipse(x - 4, floorY - h - 2, w + 8, 24, solid(kInk));
    p.ellipse(x, floorY - h, w, 18, solid(seat));
    p.line({x + w * 0.2, floorY - h + 5, x + w * 0.45, floorY - h + 3}, 3, kWhite, 0.7);
    p.ledge(x + 4, x + w - 4, floorY - h + 2);
}

void chalkboard(Painter& p, double x, double y, double w, double h, int drawing) {
    p.round(x - 12, y - 12, w + 24, h + 24, 10, solid("#e08a4a"));
    p.rect(x, y, w, h, solid("#2f5a4a"));
    p.ellipse(x + w * 0.1, y + h * 0.1, w * 0.5, h * 0.4, solid(kWhite, 0.05));
    // The chalk marks have fixed offsets and do not scale with the board. The sums reach x + 210
    // and y + 120, and the menu rows go down to y + 118, so a smaller board would have chalk
    // beyond its edge.
    if (drawing == 0) {  // letters and sums in chalk
        p.line({x + 30, y + 70, x + 45, y + 30, x + 60, y + 70}, 4, kWhite, 0.85);
        p.line({x + 38, y + 52, x + 52, y + 52}, 4, kWhite, 0.85);
        p.line({x + 80, y + 30, x + 80, y + 70, x + 100, y + 62, x + 80, y + 50, x + 100, y + 40,
                x + 80, y + 30},
               4, kWhite, 0.85);
        p.line({x + 150, y + 110, x + 170, y + 110}, 4, "#ffd23f", 0.85);
        p.line({x + 160, y + 100, x + 160, y + 120}, 4, "#ffd23f", 0.85);
        p.line({x + 190, y + 106, x + 210, y + 106}, 4, kWhite, 0.85);
        p.line({x + 190, y + 116, x + 210, y + 116}, 4, kWhite, 0.85);
        flower(p, x + w - 70, y + 60, 10, "#ff8fa3", false);
        p.line({x + w - 70, y + 70, x + w - 70, y + h - 30}, 4, "#8fd16a", 0.9);
    } else {  // a menu of prices
        for (int r = 0; r < 4; ++r) {
            p.line({x + 20, y + 28 + r * 30, x + w * 0.55, y + 28 + r * 30}, 3, kWhite, 0.75);
            p.circle(x + w - 40, y + 28 + r * 30, 6, nullptr);
            p.line({x + w - 60, y + 28 + r * 30, x + w - 30, y + 28 + r * 30}, 3, "#ffd23f", 0.8);
        }
    }
    p.rect(x, y, w, h, nullptr);
    p.round(x - 16, y + h + 8, w + 32, 12, 5, solid("#c98a4a"));
    // The ledge is the chalk tray, 8 below the board's lower edge.
    p.ledge(x - 10, x + w + 10, y + h + 8);
}

void door(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    p.round(x - 10, y - 10, w + 20, h + 10, w * 0.5, solid("#fff1c8"));
    p.round(x, y, w, h, w * 0.45, solid(paint));
    // The leaf of the door is rounded on all corners, so its lower half is filled again as a plain
    // box to give it square feet. No ledge or keep-clear box is reported for a door.
    p.rect(x, y + h * 0.5, w, h * 0.5, solid(paint), false);
    p.circle(x + w / 2, y + h * 0.24, w * 0.2, solid("#bfe8ff"));
    p.line({x + w / 2, y + h * 0.24 - w * 0.2, x + w / 2, y + h * 0.24 + w * 0.2}, 3, kInk);
    p.round(x + w * 0.15, y + h * 0.5, w * 0.7, h * 0.4, 8, solid(darker(paint, 0.12)));
    p.circle(x + w * 0.82, y + h * 0.5, 6, solid("#ffd23f"));
    shadeSide(p, x, y + h * 0.4, w, h * 0.6, paint);
}

void bench(Painter& p, double x, double floorY, double w, const std::string& paint) {
    // The heights are fixed, with the back 92 and the seat 50 above the floor, so only the length
    // changes with w. The box covers the whole bench, and the seat is reported as a ledge within
    // it.
    p.keepClear(x - 8, x + w + 8, floorY - 92, floorY + 6);
    groundShadow(p, x, floorY, w);
    for (const double lx : {x + 16, x + w - 30}) p.rect(lx, floorY - 40, 14, 40, solid(kInk));
    for (int k = 0; k < 2; ++k) p.round(x, floorY - 92 + k * 20, w, 14, 5, solid(paint));
    p.round(x - 8, floorY - 50, w + 16, 14, 5, vertical({paler(paint, 0.3), paint}));
    shine(p, x - 8, floorY - 50, w + 16, 14);
    p.rect(x + 20, floorY - 92, 10, 44, solid(kInk), false);
    p.rect(x + w - 30, floorY - 92, 10, 44, solid(kInk), false);
    p.ledge(x - 4, x + w + 4, floorY - 50);
}

void lockers(Painter& p, double x, double y, double w, double h, int count,
             const std::string& paint) {
    const double lw = w / count;
    for (int i = 0; i < count; ++i) {
        const double lx = x + i * lw;
        // Each door is 4 narrower than its share, which makes the gap between lockers. The last
        // one therefore ends at x + w - 4, and the ledge on top stops there too.
        p.round(lx, y, lw - 4, h, 6, solid(i % 2 ? paint : paler(paint, 0.15)));
        for (int s = 0; s < 3; ++s)
            p.line({lx + 10, y + 16 + s * 10, lx + lw - 14, y + 16 + s * 10}, 3,
                   darker(paint, 0.3));
        p.round(lx + lw - 18, y + h * 0.5, 6, 20, 3, solid(kInk), false);
        p.line({lx + 8, y + 60, lx + 8, y + h - 20}, 3, kWhite, 0.4);
    }
    p.round(x - 6, y - 12, w + 8, 14, 5, solid(darker(paint, 0.2)));
    p.ledge(x, x + w - 4, y - 12);
}

void scales(Painter& p, double x, double y, double w) {
    // y is the surface the scales stand on, and everything is built upward from it to the pan at y
    // - 124. The pan is 10 wider than the base on each side.
    p.round(x, y - 24, w, 24, 6, solid("#e63946"));
    p.rect(x + w / 2 - 6, y - 60, 12, 36, solid("#7a8aa0"));
    p.circle(x + w / 2, y - 80, 26, solid("#fffbe8"));
    p.line({x + w / 2, y - 80, x + w / 2 + 14, y - 94}, 3, "#e63946");
    p.ellipse(x - 10, y - 124, w + 20, 22, solid("#c8d0dc"));
    roundShine(p, x + w / 2, y - 80, 26);
}

void produceStand(Painter& p, double x, double floorY, double w,
                  const std::vector<std::string>& heaps) {
    const std::string wood = "#c98a4a";
    p.keepClear(x - 8, x + w + 8, floorY - 190, floorY + 4);
    groundShadow(p, x, floorY, w);
    // The back step is 118 high and the front one 60. The back row is drawn first, and the crates
    // of the front row reach up to 110, so they cover part of the back step's edge.
    const double backTop = floorY - 118, frontTop = floorY - 60;
    // the frame: posts, the back step, the front step
    for (const double px : {x + 4, x + w - 20}) p.rect(px, backTop, 16, 118, solid(darker(wood)));
    p.rect(x, frontTop, w, 60, solid(darker(wood, 0.1)));
    for (int row = 0; row < 2; ++row) {
        const double top = row == 0 ? backTop : frontTop, ch = row == 0 ? 56 : 50;
        p.round(x - 8, top, w + 16, 12, 4, vertical({paler(wood, 0.2), wood}));
        const int n = 3;
        const double cw = (w - 16) / n;
        for (int i = 0; i < n; ++i) {
            const double cx = x + 8 + i * cw + 3, cy = top - ch;
            // The index counts on from the back row to the front and starts over when the list
            // ends. With four kinds the back row shows 0, 1, 2 and the front row 3, 0, 1. The list
            // must not be empty.
            const std::string& heap = heaps[(row * n + i) % heaps.size()];
            // the produce heaped over the rim
            for (double fx = cx + 14; fx < cx + cw - 16; fx += 22)
                p.circle(fx, cy - 3 + (static_cast<int>(fx) / 22 % 2) * 4, 13, solid(heap));
            for (double fx = cx + 20; fx < cx + cw - 24; fx += 44) roundShine(p, fx, cy - 3, 13);
            // The crate follows its produce, so just the part above the rim stays visible. crate()
            // also reports a ledge for its own top, which lies inside the box that was marked to
            // be kept clear at the start.
            crate(p, cx, cy, cw - 6, ch, "#e0a860");
        }
    }
    // a striped valance along the front step
    const int bands = static_cast<int>(w / 40);
    // The band count is rounded down and the width shared out again, so the valance fits exactly:
    // w = 300 gives 7 bands of about 43. Each band's scallop is half as wide as the band and hangs
    // from its lower edge.
    for (int i = 0; i < bands; ++i) {
        const double bx = x + i * w / bands;
        p.rect(bx, frontTop + 12, w / bands, 18, solid(i % 2 ? "#6cc551" : kWhite), false);
        p.circle(bx + w / bands / 2, frontTop + 30, w / bands / 2,
                 solid(i % 2 ? "#6cc551" : kWhite));
    }
    p.rect(x, frontTop + 12, w, 18, nullptr);
    shine(p, x, frontTop + 40, w, 40);
}

void openSack(Painter& p, double x, double floorY, double w, double h, const std::string& spill) {
    p.keepClear(x - 4, x + w + 4, floorY - h - 10, floorY + 4);
    groundShadow(p, x, floorY, w);
    const double y = floorY - h;
    p.poly({x + w * 0.1, y + 8, x + w * 0.9, y + 8, x + w, y + h * 0.5, x + w * 0.92, floorY,
            x + w * 0.08, floorY, x, y + h * 0.5},
           vertical({"#f6e6c0", "#d8c090"}));
    p.line({x + w * 0.3, y + h * 0.45, x + w * 0.34, y + h * 0.8}, 2, "#b09060", 0.7);
    // The step is a third of w - 20, which places three pieces whenever w is well above 22: for w
    // = 80 at 12, 32 and 52. The rolled rim is drawn over them next and hides their lower halves.
    for (double fx = x + 12; fx < x + w - 10; fx += (w - 20) / 3)
        p.circle(fx, y + 2 - (static_cast<int>(fx - x) / 10 % 2) * 4, 10, solid(spill));
    p.round(x + 2, y, w - 4, 16, 8, solid("#e8d4a0"));
    p.line({x + 8, y + 5, x + w * 0.5, y + 5}, 3, kWhite, 0.6);
    p.ledge(x + 8, x + w - 8, y + 4);
}

void fullBasket(Painter& p, double x, double floorY, double w, const std::string& fruit) {
    // The height follows from the width. The fruit is drawn before the basket so that the rim
    // covers its lower part, with alternate pieces 5 higher to make a heap.
    const double h = w * 0.38, y = floorY - h;
    p.keepClear(x - 4, x + w + 4, y - 14, floorY + 4);
    groundShadow(p, x, floorY, w);
    for (double fx = x + 14; fx < x + w - 10; fx += 20)
        p.circle(fx, y - 2 - (static_cast<int>(fx - x) / 20 % 2) * 5, 11, solid(fruit));
    basket(p, x, y, w, h);
    p.ledge(x + 8, x + w - 8, y + 2);
}

void priceBoard(Painter& p, double x, double floorY, double w, double h) {
    p.keepClear(x - 6, x + w + 6, floorY - h, floorY + 10);
    groundShadow(p, x, floorY, w);
    const double y = floorY - h;
    // The leg comes before the board, so it shows only where it sticks out behind it.
    p.line({x + w * 0.5, y + 6, x + w * 0.9, floorY}, 6, darker("#c98a4a"));  // the back leg
    p.poly({x + w * 0.12, y, x + w * 0.88, y, x + w, floorY, x, floorY}, solid("#e08a4a"));
    p.poly({x + w * 0.2, y + 12, x + w * 0.8, y + 12, x + w * 0.88, floorY - 14, x + w * 0.12,
            floorY - 14},
           solid("#2f5a4a"), false);
    // chalk: an apple, a carrot and their prices
    const double ax = x + w * 0.32, ay = y + h * 0.3;
    p.circle(ax, ay, 9, nullptr);
    p.line({ax - 8, ay, ax + 8, ay}, 2.5, "#ff8fa3", 0.8);
    p.line({ax, ay - 9, ax + 3, ay - 15}, 2.5, "#8fd16a", 0.9);
    p.line({ax - 6, ay + h * 0.3, ax + 8, ay + h * 0.3 - 16}, 5, "#ffb347", 0.85);
    for (int r = 0; r < 2; ++r) {
        const double ly = ay + r * h * 0.3;
        p.line({x + w * 0.5, ly, x + w * 0.56, ly - 8, x + w * 0.56, ly + 8}, 2.5, kWhite, 0.85);
        p.circle(x + w * 0.66, ly, 5, nullptr);
        p.line({x + w * 0.74, ly - 7, x + w * 0.78, ly + 8}, 2.5, kWhite, 0.85);
    }
    shine(p, x + w * 0.1, y, w * 0.8, 14);
}

void toyBench(Painter& p, double x, double floorY, double w, const std::string& wood) {
    const double top = floorY - 104;
    p.keepClear(x - 10, x + w + 10, top - 40, floorY + 16);
    groundShadow(p, x, floorY, w);
    const std::string dark = darker(wood, 0.3);
    for (const double lx : {x + 14, x + w - 36}) p.rect(lx, top + 20, 22, 84, solid(dark));
    // the low shelf: paint pots with their drips on the left, room for more on the right
    const double low = floorY - 34;
    p.rect(x + 10, low, w - 20, 10, solid(dark));
    static const char* paints[] = {"#e63946", "#ffd23f", "#3b82c4", "#6cc551", "#b57edc"};
    for (int i = 0; i < 5; ++i) {
        // The pots start 34 apart, and the last one ends at x + 206. The ledge on this shelf
        // starts at x + 230 to stay clear of them, so the bench has to be wider than 270 for that
        // ledge to have any length.
        const double px = x + 44 + i * 34;
        p.round(px, low - 30, 26, 30, 4, solid("#c8d0dc"));
        p.ellipse(px, low - 35, 26, 10, solid(paints[i]));
        p.line({px + 6, low - 30, px + 6, low - 18}, 4, paints[i]);
        p.line({px + 4, low - 28, px + 4, low - 6}, 2, kWhite, 0.6);
    }
    p.ledge(x + 230, x + w - 40, low, 0, 64);
    // the top, and a curl of shavings under it
    p.round(x - 6, top, w + 12, 22, 6, vertical({paler(wood, 0.2), wood}));
    grain(p, x - 6, top, w + 12, 22, wood, static_cast<int>(x));
    shine(p, x - 6, top, w + 12, 22);
    for (int k = 0; k < 5; ++k) {
        const double sx = x + 60 + k * (w - 120) / 4, sy = floorY + 6 + (k % 2) * 6;
        ring(p, sx, sy - 5, 18, 9, 2.5, darker(wood, 0.1));
        p.ellipse(sx + 4, sy - 3, 10, 5, solid(paler(wood, 0.4)));
    }
    // a vice at each end: jaws, the screw and its handle; a block of wood in the left one
    for (int k = 0; k < 2; ++k) {
        const double vx = k == 0 ? x + 6 : x + w - 46;
        const std::string paint = k == 0 ? "#3b82c4" : "#e63946";
        // The block is drawn before the jaws and is 2 wider at each side than the gap between
        // them, so it looks gripped.
        if (k == 0) p.rect(vx + 12, top - 40, 18, 36, solid(paler(wood, 0.35)));
        p.rect(vx, top - 24, 14, 26, solid(paint));
        p.rect(vx + 28, top - 24, 14, 26, solid(paint));
        p.rect(vx - 4, top - 6, 50, 8, solid(darker(paint, 0.2)));
        p.line({vx + 21, top + 10, vx + 21, top + 34}, 4, "#7a8aa0");
        p.line({vx + 8, top + 34, vx + 34, top + 34}, 4, "#7a8aa0");
        for (const double hx : {vx + 6, vx + 36}) p.circle(hx, top + 34, 5, solid(kInk), false);
    }
    // The ledge lies between the two vices: the left one reaches x + 52 and the right one begins
    // at x + w - 50.
    p.ledge(x + 56, x + w - 56, top);
}

void trainTrack(Painter& p, double x, double y, double w, double h) {
    // sleepers round the loop, then the two rails
    for (int k = 0; k < 28; ++k) {
        const double a = k * 2 * kPi / 28;
        const double cx = x + w / 2 + std::cos(a) * w / 2, cy = y + h / 2 + std::sin(a) * h / 2;
        // A sleeper points away from the centre of the loop. Its half length is 6 across but 3 in
        // depth, which matches the flattened view and lets it stick out past both rails, which lie
        // 4 and 2 off the middle line.
        p.line({cx - std::cos(a) * 6, cy - std::sin(a) * 3, cx + std::cos(a) * 6,
                cy + std::sin(a) * 3},
               4, "#a86b35");
    }
    ring(p, x - 4, y - 2, w + 8, h + 4, 3, "#7a8aa0");
    ring(p, x + 4, y + 2, w - 8, h - 4, 3, "#7a8aa0");
    // the engine and its wagon on the near side, facing left
    const double base = y + h + 2, ex = x + w * 0.28;
    p.round(ex, base - 30, 56, 22, 6, solid("#e63946"));
    p.rect(ex + 34, base - 46, 24, 20, solid("#3b82c4"));
    p.rect(ex + 32, base - 50, 28, 6, solid(kInk), false);
    p.rect(ex + 8, base - 44, 10, 16, solid(kInk));
    p.circle(ex + 13, base - 52, 7, solid(kWhite, 0.85), false);
    p.circle(ex + 4, base - 60, 5, solid(kWhite, 0.7), false);
    const double wx = ex + 66;
    p.rect(wx, base - 30, 60, 20, solid("#ffd23f"));
    p.line({ex + 56, base - 16, wx, base - 16}, 3, kInk);
    for (const double cx : {ex + 12, ex + 30, ex + 48, wx + 12, wx + 48})
        p.circle(cx, base - 8, 7, solid(kInk));
    shine(p, ex, base - 30, 56, 22);
    p.ledge(wx + 4, wx + 56, base - 30);
}

void rockingHorse(Painter& p, double x, double floorY, double w, const std::string& paint) {
    const double h = w * 0.82;
    p.keepClear(x - 10, x + w + 10, floorY - h, floorY + 8);
    groundShadow(p, x, floorY, w);
    std::vector<double> rocker;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        // The square makes the rocker lowest in the middle, 4 above the floor, and 20 above it at
        // both ends.
        rocker.insert(rocker.end(), {x + w * t, floorY - 4 - 16 * std::pow(2 * t - 1, 2)});
    }
    // The same curve drawn 10 wide in ink and then 6 wide in red leaves an ink edge of 2 along
    // both sides.
    p.line(rocker, 10, kInk);
    p.line(rocker, 6, "#e63946");
    for (const double lx : {0.28, 0.72})
        p.line({x + w * lx, floorY - 10, x + w * lx + (lx < 0.5 ? 6 : -6), floorY - h * 0.42}, 9,
               darker(paint, 0.15));
    p.round(x + w * 0.14, floorY - h * 0.66, w * 0.72, h * 0.28, h * 0.14, solid(paint));
    for (int k = 0; k < 4; ++k)  // dapples
        p.circle(x + w * (0.26 + 0.14 * k), floorY - h * (0.56 - 0.04 * (k % 2)), 5,
                 solid(darker(paint, 0.12)), false);
    p.poly({x + w * 0.72, floorY - h * 0.62, x + w * 0.82, floorY - h, x + w * 1.04,
            floorY - h * 0.86, x + w * 0.98, floorY - h * 0.76, x + w * 0.86, floorY - h * 0.58},
           solid(paint));
    p.poly({x + w * 0.74, floorY - h * 0.62, x + w * 0.8, floorY - h * 1.02, x + w * 0.7,
            floorY - h * 0.72},
           solid("#ffd23f"));  // mane
    p.line({x + w * 0.16, floorY - h * 0.58, x + w * 0.02, floorY - h * 0.36}, 8, "#ffd23f");
    p.round(x + w * 0.36, floorY - h * 0.7, w * 0.26, 12, 5, solid("#e63946"));  // saddle
    p.circle(x + w * 0.9, floorY - h * 0.86, 3.5, solid(kInk), false);
    p.line({x + w * 0.93, floorY - h * 0.78, x + w * 0.99, floorY - h * 0.79}, 2, kInk);
    p.line({x + w * 0.2, floorY - h * 0.62, x + w * 0.5, floorY - h * 0.64}, 3, kWhite, 0.6);
}

void halfToys(Painter& p, double x, double y, double w) {
    // y is the surface the toys stand on. The doll, at 63, and the mast, at 62, are the tallest
    // parts and fit in the 70 that are kept clear.
    p.keepClear(x, x + w, y - 70, y + 2);
    const std::string bare = "#f0d0a0", grainC = "#d0a878";
    // a peg doll without its paint
    p.round(x + 6, y - 44, 24, 44, 10, solid(bare));
    p.circle(x + 18, y - 52, 11, solid(bare));
    p.line({x + 12, y - 30, x + 24, y - 30}, 2, grainC);
    // a cart with its wheels still beside it
    const double cx = x + w * 0.32;
    // The cart and its loose wheel have fixed sizes and end 82 after cx, while the boat begins at
    // 70% of w. A strip narrower than about 216 would bring the wheel up against the boat.
    p.rect(cx, y - 26, 56, 22, solid(bare));
    p.line({cx - 6, y - 8, cx + 62, y - 8}, 3, "#a86b35");
    p.circle(cx + 72, y - 10, 10, solid(bare));
    p.circle(cx + 72, y - 10, 3, solid(grainC), false);
    // a boat's hull, half painted
    const double bx = x + w * 0.7;
    p.poly({bx, y - 24, bx + w * 0.3, y - 24, bx + w * 0.26, y, bx + w * 0.05, y}, solid(bare));
    p.poly({bx + w * 0.15, y - 24, bx + w * 0.3, y - 24, bx + w * 0.26, y, bx + w * 0.15, y},
           solid("#3b82c4"), false);
    p.line({bx + w * 0.15, y - 24, bx + w * 0.15, y - 62}, 3, "#a86b35");
}

// ---- buildings and the open air

void cottage(Painter& p, double x, double y, double w, double h, const std::string& wall,
             const std::string& roof) {
    p.keepClear(x, x + w, y - h * 0.5, y + h + 6);
    // The chimney is drawn before the roof, which then covers its foot. The smoke rises beyond the
    // box that is kept clear.
    p.rect(x + w * 0.66, y - h * 0.55, w * 0.12, h * 0.4, solid("#c8704a"));
    for (int k = 0; k < 3; ++k)
        p.circle(x + w * 0.72 + k * 10, y - h * 0.62 - k * 18, 8 + k * 3, solid(kWhite, 0.9));
    p.rect(x, y, w, h, solid(wall));
    shadeSide(p, x, y, w, h, wall);
    // a roof of round tiles
    p.poly({x - 16, y + 8, x + w / 2, y - h * 0.5, x + w + 16, y + 8}, solid(roof));
    for (int r = 0; r < 4; ++r) {
        // Height and half width of a row use the same fraction, (r + 1) / 4.5, so the tiles follow
        // the slope. With w = 168 the roof is 100 wide on each side of the ridge, and the rows
        // reach 22 to 89. The divisor of 4.5 keeps the fourth row above the eaves.
        const double ry = y - h * 0.5 + (r + 1) * h * 0.5 / 4.5;
        const double half = (w / 2 + 16) * (r + 1) / 4.5;
        for (double tx = x + w / 2 - half + 10; tx < x + w / 2 + half - 6; tx += 20)
            p.circle(tx, ry, 8, solid(darker(roof, 0.15)), false);
    }
    // a round-topped door and two windows with boxes of flowers
    const double dw = w * 0.24;
    p.round(x + w / 2 - dw / 2, y + h * 0.45, dw, h * 0.55, dw / 2, solid("#3b82c4"));
    p.circle(x + w / 2 + dw * 0.3, y + h * 0.75, 3, solid("#ffd23f"), false);
    // The windows run from 10% to 32% and from 68% to 90% of w, mirrored around the door, which
    // takes the part from 38% to 62%.
    for (const double wx : {x + w * 0.1, x + w * 0.68}) {
        p.round(wx, y + h * 0.3, w * 0.22, h * 0.28, 6, solid("#bfe8ff"));
        p.line({wx + w * 0.11, y + h * 0.3, wx + w * 0.11, y + h * 0.58}, 3, kInk);
        p.round(wx - 4, y + h * 0.58, w * 0.22 + 8, 10, 4, solid("#ff7f11"));
        flower(p, wx + w * 0.06, y + h * 0.58, 3, "#ff6fa0", false);
        flower(p, wx + w * 0.16, y + h * 0.58, 3, kWhite, false);
    }
}

void tree(Painter& p, double x, double y, double h, const std::string& leaves, bool fruit) {
    // Just the trunk is reported, up to half the height; the crown is left out. The crown's middle
    // is at 68% of h and its radius is 32%, so the tree is exactly h tall.
    p.keepClear(x - h * 0.09, x + h * 0.09, y - h * 0.5, y + 6);
    p.ellipse(x - h * 0.3, y - 10, h * 0.7, 22, glow("#1f5a1f", 0.45));
    p.poly(
        {x - h * 0.06, y, x - h * 0.035, y - h * 0.5, x + h * 0.035, y - h * 0.5, x + h * 0.06, y},
        solid("#a86b35"));
    p.line({x - h * 0.01, y - h * 0.1, x - h * 0.01, y - h * 0.4}, 2.5, "#7a4a1a", 0.7);
    const std::string dark = darker(leaves, 0.22);
    const double cy = y - h * 0.68, r = h * 0.32;
    p.circle(x, cy, r, solid(dark));
    p.circle(x - r * 0.5, cy - r * 0.15, r * 0.62, solid(leaves));
    p.circle(x + r * 0.35, cy - r * 0.35, r * 0.6, solid(leaves));
    // This circle has no outline and covers the lines that the outlined ones left inside the
    // crown.
    p.circle(x - r * 0.05, cy - r * 0.05, r * 0.75, solid(leaves), false);
    // the cel shade at the lower right and the shine at the upper left
    p.circle(x + r * 0.45, cy + r * 0.45, r * 0.38, solid(dark), false);
    roundShine(p, x - r * 0.3, cy - r * 0.3, r * 0.6);
    if (fruit)
        for (int k = 0; k < 6; ++k)
            p.circle(x + (noise(k, static_cast<int>(x)) - 0.5) * r * 1.3,
                     cy + (noise(k + 9, static_cast<int>(x)) - 0.5) * r * 1.1, r * 0.08,
                     solid("#e63946"));
}

void pine(Painter& p, double x, double y, double h, const std::string& leaves) {
    p.rect(x - h * 0.04, y - h * 0.2, h * 0.08, h * 0.2, solid("#a86b35"));
    for (int k = 0; k < 3; ++k) {
        // Each tier starts lower and is wider than the last. For h = 100 they run from 100 to 50,
        // 78 to 35 and 56 to 20 above the ground, with half widths of 18, 26 and 34. The lower
        // tiers are drawn later and overlap the upper ones, and the last one ends where the trunk
        // begins.
        const double top = y - h + k * h * 0.22, bottom = y - h * 0.2 - (2 - k) * h * 0.15;
        const double half = h * (0.18 + 0.08 * k);
        p.poly({x, top, x + half, bottom, x - half, bottom},
               solid(k % 2 ? leaves : darker(leaves, 0.1)));
    }
}

// y is the ground here and the hedge grows upward from it. The bumps rise 10 above y - h, while
// the ledge lies 4 below it.
void hedge(Painter& p, double x, double y, double w, double h, const std::string& leaves) {
    p.round(x, y - h, w, h, h * 0.45, solid(leaves));
    for (double bx = x + 20; bx < x + w - 10; bx += 34)
        p.circle(bx, y - h + 6, 16, solid(leaves), false);
    for (int k = 0; k < static_cast<int>(w / 40); ++k)
        p.circle(x + 20 + k * 40 + noise(k, 3) * 10, y - h * (0.3 + 0.4 * noise(k, 4)), 5,
                 solid(k % 2 ? "#ff6fa0" : kWhite), false);
    p.line({x + 20, y - h + 14, x + w * 0.3, y - h + 10}, 4, kWhite, 0.45);
    p.ledge(x + 16, x + w - 16, y - h + 4);
}

void fence(Painter& p, double x0, double x1, double y, double h, const std::string& paint) {
    // The two rails go first so that the pickets stand in front of them. A picket is started at
    // each 30 before x1, so the last one can reach up to 20 past it.
    p.rect(x0, y - h * 0.72, x1 - x0, 10, solid(darker(paint, 0.08)));
    p.rect(x0, y - h * 0.32, x1 - x0, 10, solid(darker(paint, 0.08)));
    for (double x = x0; x < x1; x += 30) {
        p.round(x, y - h, 20, h, 10, solid(paint));
        p.line({x + 6, y - h + 12, x + 6, y - 8}, 2.5, kWhite, 0.5);
    }
}

void cart(Painter& p, double x, double y, double w, double h, const std::string& a,
          const std::string& b) {
    // The box covers the open part between awning and counter, where the posts are. The counter's
    // own ledge is reported at the end.
    p.keepClear(x, x + w, y, y + h * 0.55);
    groundShadow(p, x, y + h * 0.95, w);
    for (const double px : {x + 14, x + w - 26}) p.rect(px, y + 30, 12, h * 0.6, solid("#a86b35"));
    // a scalloped, striped awning
    const int n = 7;
    const double sw = (w + 20) / n;
    // With an odd number of stripes both ends have the same colour, b. As in awning(), circles
    // come first, the bands then hide their upper halves, and the outline is drawn last because
    // the bands have none.
    for (int i = 0; i < n; ++i)
        p.circle(x - 10 + i * sw + sw / 2, y + 34, sw / 2, solid(i % 2 ? a : b));
    for (int i = 0; i < n; ++i) p.rect(x - 10 + i * sw, y, sw, 34, solid(i % 2 ? a : b), false);
    p.rect(x - 10, y, w + 20, 34, nullptr);
    p.line({x - 10, y + 6, x + w * 0.4, y + 6}, 3.5, kWhite, 0.6);
    // the cart's box and wheels
    const double by = y + h * 0.6;
    p.round(x, by, w, h * 0.28, 8, solid(darker(a, 0.1)));
    shine(p, x, by, w, h * 0.28);
    for (const double wx : {x + w * 0.22, x + w * 0.78}) {
        const double wr = h * 0.14;
        p.circle(wx, by + h * 0.3, wr, solid("#ffd23f"));
        // Each line goes through the whole wheel, so four of them at steps of 45 degrees make
        // eight spokes.
        for (int s = 0; s < 4; ++s) {
            const double ang = s * kPi / 4;
            p.line({wx - std::cos(ang) * wr, by + h * 0.3 - std::sin(ang) * wr,
                    wx + std::cos(ang) * wr, by + h * 0.3 + std::sin(ang) * wr},
                   2.5, kInk);
        }
    }
    p.round(x - 8, by - 14, w + 16, 16, 6, solid("#f0c890"));
    p.ledge(x - 4, x + w + 4, by - 14);
}

void tent(Painter& p, double x, double y, double w, double h, const std::string& a,
          const std::string& b) {
    p.keepClear(x, x + w, y - h, y + 8);
    // a round-shouldered bell tent in stripes
    groundShadow(p, x, y + 4, w);
    std::vector<double> body{x, y};
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        body.push_back(x + w * t);
        // The side edges stand at 16% of h and the middle at 78%. The power of 0.7 lifts the curve
        // near the edges, which gives the round shoulders. The sine must not fall below zero,
        // since a fractional power of a negative number is not a number; t stays within 0 to 1 for
        // that reason.
        body.push_back(y - h * (0.2 + 0.8 * std::pow(std::sin(t * kPi), 0.7)) * 0.78);
    }
    body.insert(body.end(), {x + w, y});
    p.poly(body, solid(a));
    // The second, fourth and sixth of six parts get the stripe colour. At the foot a stripe is a
    // sixth of w wide, and at the top a fifth of that, so the stripes run together toward the
    // pole.
    for (int i = 1; i < 6; i += 2) {
        const double t0 = i / 6.0, t1 = (i + 1) / 6.0;
        p.poly({x + w * 0.5 + (t0 - 0.5) * w * 0.2, y - h * 0.78, x + w * t0, y, x + w * t1, y,
                x + w * 0.5 + (t1 - 0.5) * w * 0.2, y - h * 0.78},
               solid(b, 0.9), false);
    }
    // The stripes have no outline and cover the edge of the body, so that edge is drawn again.
    p.poly(body, nullptr);
    p.poly({x + w * 0.5, y - h * 0.78, x + w * 0.5 + h * 0.12, y - h * 0.62, x + w * 0.5 - h * 0.12,
            y - h * 0.62},
           solid(b));
    // the door flap open on a dark inside
    p.poly({x + w * 0.38, y, x + w * 0.5, y - h * 0.45, x + w * 0.62, y}, solid("#3b1f5c"));
    p.poly({x + w * 0.5, y - h * 0.45, x + w * 0.62, y, x + w * 0.7, y - h * 0.12}, solid(b));
    p.line({x + w * 0.5, y - h * 0.78, x + w * 0.5, y - h - 10}, 4, kInk);
    p.poly({x + w * 0.5, y - h - 10, x + w * 0.5 + 30, y - h, x + w * 0.5, y - h + 8},
           solid("#ffd23f"));
    p.line({x + w * 0.15, y - h * 0.4, x + w * 0.3, y - h * 0.6}, 4, kWhite, 0.45);
}

void hayBale(Painter& p, double x, double y, double w, double h) {
    p.keepClear(x - 4, x + w + 4, y - h - 2, y + 6);
    groundShadow(p, x, y, w);
    // y is the ground under the bale, so its top, where the ledge lies, is y - h.
    p.round(x, y - h, w, h, 10, vertical({"#ffe07a", "#e0b040"}));
    for (double sx = x + 10; sx < x + w - 6; sx += 9)
        p.line({sx, y - h + 6, sx + 3, y - 6}, 1.5, "#b08a20", 0.6);
    for (const double f : {0.3, 0.7}) p.rect(x + w * f - 3, y - h, 6, h, solid("#e63946"), false);
    shine(p, x, y - h, w, h);
    p.ledge(x + 6, x + w - 6, y - h);
}

void logPile(Painter& p, double x, double y, double w) {
    p.keepClear(x, x + w, y - w * 0.8, y + 6);
    // The width sets the size of the logs. With w = 140 the radius is 20, the lowest row has its
    // middles at 24, 68 and 112, and each higher row is moved by half a step of 44. Rows rise by
    // 1.8 radii, less than a full log, so the logs settle between each other. The top is then at
    // 112, which is the 0.8 * w kept clear.
    const double r = w / 7;
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3 - row; ++k) {
            const double cx = x + r * 1.2 + (k + row * 0.5) * r * 2.2, cy = y - r - row * r * 1.8;
            p.circle(cx, cy, r, solid("#c98a4a"));
            p.circle(cx, cy, r * 0.6, solid("#f0c890"), false);
            p.circle(cx, cy, r * 0.25, solid("#c98a4a"), false);
        }
}

void campfire(Painter& p, double x, double y, double w) {
    p.keepClear(x - 16, x + w + 16, y - w * 1.2, y + 8);
    // The glow is three times as wide as the fire and lies under it, so the ground has to be drawn
    // already.
    p.ellipse(x - w, y - w * 0.8, w * 3, w * 1.6, glow("#ffb347", 0.5));
    p.line({x, y, x + w, y - 14}, 12, "#8b5a2b");
    p.line({x + w, y, x, y - 14}, 12, "#a86b35");
    p.poly({x + w * 0.1, y - 8, x + w * 0.3, y - w * 0.9, x + w * 0.5, y - w * 0.5, x + w * 0.62,
            y - w * 1.2, x + w * 0.9, y - 8},
           solid("#ff7f11"));
    p.poly({x + w * 0.3, y - 10, x + w * 0.5, y - w * 0.7, x + w * 0.7, y - 10}, solid("#ffd23f"),
           false);
    // The stones come last and cover the ends of the logs and the feet of the flames. Each is 6
    // wider than its share, so they overlap without gaps.
    for (int k = 0; k < 6; ++k)
        p.ellipse(x - 14 + k * (w + 12) / 6, y - 6, (w + 12) / 6 + 6, 14,
                  solid(k % 2 ? "#a8a0b8" : "#8e84a4"));
}

void swing(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    p.keepClear(x, x + w, y - h, y + 6);
    for (const double lx : {x, x + w}) {
        // lx is a copy of one of the two values, so the exact comparison is reliable. It tells the
        // left leg from the right one, so that both lean inward by 30 at the top. Each leg is
        // drawn as a wide ink line and then a narrower painted one, which leaves an ink edge.
        p.line({lx + (lx == x ? 30 : -30), y - h, lx, y}, 12, kInk);
        p.line({lx + (lx == x ? 30 : -30), y - h, lx, y}, 7, paint);
    }
    p.round(x + 10, y - h - 10, w - 20, 18, 8, solid(paint));
    // The seats are 48 wide and their middles 30% of w apart, so they would overlap in a swing
    // narrower than 160.
    for (const double sx : {x + w * 0.35, x + w * 0.65}) {
        p.line({sx - 14, y - h + 8, sx - 14, y - h * 0.3}, 2.5, kInk);
        p.line({sx + 14, y - h + 8, sx + 14, y - h * 0.3}, 2.5, kInk);
        p.round(sx - 24, y - h * 0.3, 48, 10, 4, solid("#e63946"));
    }
}

void slide(Painter& p, double x, double y, double w, double h, const std::string& paint) {
    p.keepClear(x, x + w, y - h, y + 6);
    // The chute takes the right 55% of w and is drawn first; the ladder stands between 25% and 45%
    // and covers the chute's upper end.
    p.poly({x + w * 0.45, y - h, x + w * 0.55, y - h, x + w, y - 8, x + w - 10, y},
           solid("#ffd23f"));
    p.line({x + w * 0.55, y - h + 6, x + w - 6, y - 14}, 4, kWhite, 0.6);
    for (const double lx : {x + w * 0.25, x + w * 0.45}) p.rect(lx, y - h, 10, h, solid(paint));
    for (double ry = y - h + 20; ry < y; ry += 26)
        p.rect(x + w * 0.25, ry, w * 0.2 + 10, 7, solid(paint), false);
    p.round(x + w * 0.2, y - h - 12, w * 0.38, 16, 6, solid("#e63946"));
}

void sandpit(Painter& p, double x, double y, double w, double h) {
    p.round(x - 10, y - 12, w + 20, h + 12, 14, solid("#e63946"));
    p.ellipse(x, y - 4, w, h, solid("#ffe4a0"));
    p.ellipse(x + w * 0.2, y + h * 0.1, w * 0.3, h * 0.3, solid("#f0cc80"));
    shine(p, x - 10, y - 12, w + 20, 12);
    // The last argument gives the ledge a depth of half the height of the sand, so it is not a
    // single line as on a shelf.
    p.ledge(x + 10, x + w - 10, y + 4, h * 0.5);
}

void ferrisWheel(Painter& p, double cx, double cy, double r) {
    // The legs end at 1.5 radii below the hub and the box reaches 1.6, so the feet are inside it.
    // cy is the hub, not the ground.
    p.keepClear(cx - r, cx + r, cy - r, cy + r * 1.6);
    p.line({cx - r * 0.6, cy + r * 1.5, cx, cy, cx + r * 0.6, cy + r * 1.5}, 8, kInk);
    std::vector<double> rim;
    for (int s = 0; s <= 36; ++s) {
        const double a = s * 2 * kPi / 36;
        rim.push_back(cx + std::cos(a) * r);
        rim.push_back(cy + std::sin(a) * r);
    }
    p.line(rim, 6, "#3b82c4");
    static const char* cars[] = {"#e63946", "#ffd23f", "#6cc551", "#ff7f11", "#b57edc", "#ff8fa3"};
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        p.line({cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r}, 3, kInk);
        // The car's upper edge is at the end of its spoke, so it hangs below the rim at each
        // position, even at the top. There are eight cars and six colours, so the last two repeat
        // the first two.
        p.round(cx + std::cos(a) * r - 14, cy + std::sin(a) * r, 28, 22, 8, solid(cars[k % 6]));
    }
    p.circle(cx, cy, 10, solid("#ffd23f"));
}

void balloons(Painter& p, double x, double y, int count) {
    static const char* cs[] = {"#e63946", "#ffd23f", "#3b82c4", "#6cc551", "#ff8fa3"};
    for (int k = 0; k < count; ++k) {
        // 2.0 keeps the half for an odd count. Five balloons stand at -55, -33, -11, 11 and 33
        // from x, alternately 24 higher. The strings all run to the point 50 below y.
        const double bx = x + (k - count / 2.0) * 22, by = y - 30 - (k % 2) * 24;
        p.line({x, y + 50, bx, by + 18}, 1.5, kInk);
        p.ellipse(bx - 14, by - 18, 28, 36, solid(cs[k % 5]));
        p.line({bx - 6, by - 10, bx - 6, by - 2}, 3, kWhite, 0.7);
    }
}

void henHouse(Painter& p, double x, double y, double w, double h) {
    groundShadow(p, x, y, w);
    p.keepClear(x, x + w, y - h, y + 6);
    // The house stands on legs of 30, and the walls fill the rest of the height, so h has to be
    // well above 30.
    for (const double lx : {x + 8, x + w - 20}) p.rect(lx, y - 30, 12, 30, solid("#a86b35"));
    p.rect(x, y - h, w, h - 30, solid("#ffd23f"));
    for (double bx = x + 14; bx < x + w; bx += 18)
        p.line({bx, y - h + 4, bx, y - 34}, 2, "#d0a020", 0.7);
    p.poly({x - 14, y - h + 4, x + w / 2, y - h - h * 0.4, x + w + 14, y - h + 4},
           solid("#e63946"));
    p.round(x + w * 0.35, y - h * 0.75, w * 0.3, h * 0.35, w * 0.15, solid("#3b1f5c"));
    p.poly({x + w * 0.4, y - h * 0.42, x + w * 0.6, y - h * 0.42, x + w + 20, y, x + w - 10, y},
           solid("#c98a4a"));
}

void stump(Painter& p, double x, double floorY, double w) {
    const double h = w * 0.55, top = floorY - h;
    p.keepClear(x - 8, x + w + 8, top - 8, floorY + 6);
    groundShadow(p, x - 6, floorY, w + 12);
    p.poly({x - 10, floorY, x + 4, floorY - h * 0.4, x + 4, top, x + w - 4, top, x + w - 4,
            floorY - h * 0.4, x + w + 10, floorY},
           vertical({"#b07a4a", "#7a4a2a"}));
    for (int k = 0; k < 3; ++k)
        p.line({x + w * (0.25 + 0.25 * k), top + 12, x + w * (0.24 + 0.26 * k), floorY - 4}, 2,
               "#5a3a20", 0.6);
    // The cut surface is an ellipse centred on top, half above and half below the edge, so the
    // trunk's straight upper side does not show. The ledge lies 2 above that edge.
    p.ellipse(x, top - 9, w, 18, solid("#f0c890"));
    ring(p, x + w * 0.2, top - 5, w * 0.6, 10, 2, "#c98a4a");
    p.ellipse(x + w * 0.4, top - 2, w * 0.2, 4, solid("#c98a4a"));
    p.line({x + w * 0.6, top - 20, x + w * 0.66, top - 6}, 3, "#4fa83d");  // a shoot
    p.ellipse(x + w * 0.6, top - 26, 14, 9, solid("#6cc551"));
    p.ledge(x + 6, x + w - 6, top - 2);
}

void stoneWall(Painter& p, double x, double floorY, double w, double h) {
    const double top = floorY - h;
    p.keepClear(x - 6, x + w + 6, top - 10, floorY + 6);
    groundShadow(p, x, floorY, w);
    // The cap stone takes 14 of the height, and two equal rows of stones share the rest.
    const double rowH = (h - 14) / 2;
    for (int r = 0; r < 2; ++r)
        for (double sx = x + (r % 2) * -18; sx < x + w; sx += 44) {
            // The lower row starts 18 further left for the bond, and both ends are cut to the
            // wall. With x = 0 its first stone would run from -18 to 24 and is drawn from 0 to 24.
            const double s0 = std::max(sx, x), s1 = std::min(sx + 42, x + w);
            // The added r * 0.1 makes the lower row darker than the upper one, beyond the change
            // from stone to stone.
            const double t = noise(static_cast<int>(sx), r) * 0.16;
            p.round(s0, top + 14 + r * rowH, s1 - s0, rowH - 2, 10,
                    solid(mix("#c8c0d8", "#7a7090", t + r * 0.1)));
        }
    p.round(x - 6, top, w + 12, 16, 6, vertical({"#e8e4f0", "#b8b0c8"}));
    shine(p, x - 6, top, w + 12, 16);
    for (int k = 0; k < 4; ++k)  // moss and a daisy in the cracks
        p.ellipse(x + w * (0.1 + 0.24 * k), top + 12 + rowH * (k % 2), 16, 7, solid("#6cc551"));
    flower(p, x + w * 0.7, top + 12 + rowH, 4, kWhite, false);
    p.ledge(x, x + w, top);
}

void blanket(Painter& p, double x, double y, double w, double h, const std::string& colour) {
    const double in = w * 0.1;
    const auto at = [&](double t, double yy) {  // a point across the blanket at depth yy
        // f is 0 at the far edge and 1 at the near one, so the inset of 10% on each side shrinks
        // to nothing toward the viewer. With w = 200 the blanket is 160 wide at the back and 200
        // at the front. h must not be zero, as it is the divisor.
        const double f = (yy - y) / h;
        return x + in * (1 - f) + (w - 2 * in * (1 - f)) * t;
    };
    const std::vector<double> shape{x + in, y, x + w - in, y, x + w, y + h, x, y + h};
    p.poly(shape, solid(paler(colour, 0.75)));
    // Bands 0, 2, 4 and 6 of eight run from back to front, and rows 0 and 2 of four run across.
    // Both are see-through, so their crossings turn darker as in gingham(), which cannot be used
    // because it draws upright boxes.
    for (int k = 0; k < 8; k += 2)
        p.poly({at(k / 8.0, y), y, at((k + 1) / 8.0, y), y, at((k + 1) / 8.0, y + h), y + h,
                at(k / 8.0, y + h), y + h},
               solid(colour, 0.45), false);
    for (int r = 0; r < 4; r += 2) {
        const double y0 = y + h * r / 4, y1 = y + h * (r + 1) / 4;
        p.poly({at(0, y0), y0, at(1, y0), y0, at(1, y1), y1, at(0, y1), y1}, solid(colour, 0.45),
               false);
    }
    p.poly(shape, nullptr);
    p.ledge(x + in + 8, x + w - in - 8, y + 8, h - 14);
}

// ---- foreground pieces

bool piece(Painter& p, const std::string& kind, double w, double h, const std::string& colour) {
    // The piece is drawn in its own box with the origin at the upper left and w by h in size, not
    // in canvas positions. A known kind is drawn and returns true at once; an unknown one draws
    // nothing and returns false at the end, so the caller can tell. A left and a right kind share
    // a branch that mirrors the offsets.
    if (kind == "table") {  // a long painted table: a thick top, flowered panels, a shine
        p.round(6, 14, w - 12, h - 14, 8, solid(darker(colour, 0.1)));
        for (double x = 30; x + 110 < w; x += 150) {
            p.round(x, 28, 120, h - 36, 10, solid(paler(colour, 0.25)));
            flower(p, x + 60, 28 + (h - 36) / 2, 6, kWhite, false);
        }
        p.round(0, 0, w, 20, 8, vertical({paler(colour, 0.35), colour}));
        grain(p, 0, 0, w, 20, colour, static_cast<int>(w));
        shine(p, 0, 0, w, 20);
        return true;
    }
    if (kind == "counter") {  // a sweet-shop counter: stripes, round studs, a shiny top
        p.round(6, 14, w - 12, h - 14, 10, solid(colour));
        for (double sx = 26; sx + 22 < w; sx += 48)
            p.rect(sx, 24, 22, h - 24, solid(kWhite, 0.55), false);
        for (double sx = 40; sx < w - 20; sx += 96) p.circle(sx, h * 0.62, 7, solid("#ffd23f"));
        p.round(6, 14, w - 12, h - 14, 10, nullptr);
        p.round(0, 0, w, 20, 8, vertical({"#fff6e0", "#f0d8b0"}));
        shine(p, 0, 0, w, 20);
        return true;
    }
    if (kind == "leaves_left" || kind == "leaves_right") {  // a sunflower among big leaves
        // Mirroring is done by choosing the side the leaves grow from, 0 or w, and by turning the
        // horizontal part around with 1 or -1.
        const bool left = kind == "leaves_left";
        const double sx = left ? w * 0.3 : w * 0.7;
        p.line({sx, h, sx + (left ? 10 : -10), h * 0.3}, 7, "#2f7a2f");
        for (int i = 0; i < 6; ++i) {
            // The leaves fan out from -80 to -10 degrees, from nearly upright to nearly flat, all
            // from the lower outer corner. Their length varies between 55% and 79% of h in a cycle
            // of three.
            const double a = (-80 + i * 14) * kPi / 180;
            const double len = h * (0.55 + 0.12 * (i % 3));
            const double cx = left ? 0 : w, tx = cx + std::cos(a) * len * (left ? 1 : -1),
                         ty = h + std::sin(a) * len;
            p.line({cx, h, tx, ty}, 5, darker(colour, 0.3));
            p.ellipse(tx - 36, ty - 22, 72, 44, solid(mix(colour, kWhite, 0.08 * (i % 3))));
            p.line({tx - 26, ty, tx + 26, ty}, 2.5, darker(colour, 0.25));
        }
        const double fx = sx + (left ? 10 : -10), fy = h * 0.3;
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            p.ellipse(fx + std::cos(a) * 26 - 11, fy + std::sin(a) * 26 - 11, 22, 22,
                      solid("#ffd23f"));
        }
        p.circle(fx, fy, 20, solid("#8b5a2b"));
        p.circle(fx - 6, fy - 6, 4, solid("#b07a4a"), false);
        return true;
    }
    if (kind == "bush_left" || kind == "bush_right") {  // a round bush with flowers and a shine
        // the inner end rounds down to the ground inside the piece instead of ending in a cut
        const bool left = kind == "bush_left";
        // inner is placed so that the last circle ends 4 before the edge of the box. With w = 200
        // and h = 100 the radius is 38 and the middle 158, which reaches 196. cx(0) is at the
        // outer side and cx(4) at the inner one for both kinds.
        const double r = h * 0.38, inner = w - r - 4, outer = w * 0.1;
        auto cx = [&](int i) {
            const double x = outer + (inner - outer) * i / 4.0;
            return left ? x : w - x;
        };
        const double innerX = cx(4);
        for (int i = 0; i < 5; ++i)
            p.circle(cx(i), h * (0.5 + 0.14 * (i % 2)), r,
                     solid(mix(colour, "#000000", 0.05 * (i % 3))));
        // This shape closes the inner end down to the ground. It is 70% of h tall from the middle,
        // so its lower rounding falls below the box. The rectangle after it fills the rest out to
        // the outer edge.
        p.round(innerX - r, h * 0.5, r * 2, h * 0.7, r, solid(colour));
        p.rect(left ? 0 : innerX, h * 0.6, left ? innerX : w - innerX, h * 0.4, solid(colour),
               false);
        // From here the same shapes are painted again, slightly smaller and without outlines, to
        // remove the lines inside the bush while the outer contour stays. The flowers and the
        // shine have to wait until this is done.
        p.round(innerX - r + 3, h * 0.5 + 3, r * 2 - 6, h * 0.7 - 6, r - 3, solid(colour), false);
        for (int i = 0; i < 5; ++i)
            p.circle(cx(i), h * (0.5 + 0.14 * (i % 2)), r - 4,
                     solid(mix(colour, "#000000", 0.05 * (i % 3))), false);
        for (int k = 0; k < 9; ++k)
            flower(p, cx(0) + (innerX - cx(0)) * k / 8.0, h * (0.35 + 0.4 * noise(k, 11)), 5,
                   k % 2 ? "#ff6fa0" : kWhite, false);
        for (int i = 0; i < 5; i += 2) roundShine(p, cx(i), h * 0.5, r - 4);
        return true;
    }
    if (kind == "crates_left" || kind == "crates_right") {  // painted apple crates in a stack
        // The upper crate comes last so that it stands in front of the two below. crate() reports
        // its ledges in this case too, here in the piece's own coordinates.
        crate(p, 0, h * 0.45, w * 0.55, h * 0.55, colour);
        crate(p, w * 0.5, h * 0.5, w * 0.5, h * 0.5, darker(colour, 0.08));
        crate(p, w * 0.15, 0, w * 0.5, h * 0.45, paler(colour, 0.12));
        return true;
    }
    if (kind == "sacks") {  // plump flour sacks leant together, one on top
        sack(p, 0, h * 0.3, w * 0.5, h * 0.7);
        sack(p, w * 0.42, h * 0.38, w * 0.46, h * 0.62);
        sack(p, w * 0.16, 0, w * 0.4, h * 0.42);
        return true;
    }
    if (kind == "fence") {  // round-topped pickets with a shine
        p.rect(0, h * 0.35, w, 12, solid(darker(colour, 0.08)));
        p.rect(0, h * 0.7, w, 12, solid(darker(colour, 0.08)));
        for (double x = 0; x < w; x += 42) {
            // The picket is 12 taller than the box, the same as its corner radius, so the lower
            // rounding falls below the edge and the fence looks cut off straight.
            p.round(x, 0, 24, h + 12, 12, solid(colour));
            p.line({x + 7, 14, x + 7, h - 6}, 3, "#dde6f0", 0.9);
        }
        return true;
    }
    if (kind == "rocks") {  // round pebbles and a tuft of grass between them
        for (double x = -20; x < w; x += 110) {
            // The remainder varies the size without a hash. It keeps the sign of x, so the first
            // stone, at -20, gets 32 - 6 = 26, and the next one, at 90, gets 32 + 17 = 49.
            const double r = 32 + std::fmod(x * 7.3, 20);
            p.ellipse(x - 4, h - r * 1.5 - 4, r * 2.6 + 8, r * 1.7 + 8, solid(kInk));
            p.ellipse(x, h - r * 1.5, r * 2.6, r * 1.7, solid(mix(colour, kWhite, 0.1)));
            p.ellipse(x + r * 1.4, h - r * 1.1, r * 1.1, r * 1.1, solid(darker(colour, 0.12)));
            p.line({x + r * 0.5, h - r * 1.2, x + r * 1.1, h - r * 1.35}, 4, kWhite, 0.55);
            p.line({x + r * 2.6, h, x + r * 2.7, h - 24, x + r * 2.8, h, x + r * 2.95, h - 30,
                    x + r * 3.0, h},
                   3, "#4fa83d");
        }
        return true;
    }
    if (kind == "armchair") {  // a puffy polka-dot armchair
        // The back goes first, then the dots on it, the arms over its sides, and the seat and the
        // cushion in front.
        p.round(w * 0.1, 0, w * 0.8, h * 0.8, 60, vertical({paler(colour, 0.2), colour}));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.circle(w * (0.3 + 0.2 * c), h * (0.15 + 0.17 * r), 6, solid(kWhite, 0.7), false);
        p.round(0, h * 0.4, w * 0.3, h * 0.6, 40, solid(colour));
        p.round(w * 0.7, h * 0.4, w * 0.3, h * 0.6, 40, solid(colour));
        p.round(w * 0.2, h * 0.68, w * 0.6, h * 0.24, 24, solid(paler(colour, 0.3)));
        p.round(w * 0.28, h * 0.5, w * 0.3, h * 0.2, 16, solid("#ffd23f"));  // a cushion
        p.line({w * 0.3, h * 0.1, w * 0.55, h * 0.06}, 5, kWhite, 0.6);
        for (const double lx : {0.12, 0.8})
            p.rect(w * lx, h * 0.92, w * 0.08, h * 0.08, solid("#a86b35"));
        return true;
    }
    if (kind == "curtain_left" || kind == "curtain_right") {
        const bool left = kind == "curtain_left";
        const double x0 = left ? 0 : w, d = left ? 1 : -1;
        const std::vector<double> drape{
            x0, 0, x0 + d * w, 0, x0 + d * w * 0.55, h * 0.45, x0 + d * w * 0.8, h, x0, h};
        p.poly(drape, solid(paler(colour, 0.75)));
        // The stripes are 26 apart at the top and 18 at the foot, fixed numbers that do not follow
        // w, so the outermost one starts 114 from the edge.
        for (int f = 0; f < 5; ++f)
            p.line({x0 + d * (10 + f * 26), 0, x0 + d * (8 + f * 18), h}, 12, colour, 0.5);
        for (double by = 12; by < h; by += 30)
            p.line({x0, by, x0 + d * w * 0.6, by}, 12, colour, 0.4);
        p.poly(drape, nullptr);
        // The tie is placed by its left edge, so on the right side its width of 44 is taken off to
        // keep it inside the box.
        p.round(left ? 0 : w - 44, h * 0.45, 44, 16, 8, solid("#ffd23f"));
        return true;
    }
    return false;
}

}  // namespace gameart::oss
