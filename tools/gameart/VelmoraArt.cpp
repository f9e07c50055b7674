/*
 * Draws backdrops, furniture and street, forest, forge and mine scenery as shapes added to the
 * Painter a caller passes in, laid back to front so that later shapes hide the joints of earlier
 * ones. Things that can hold items also record their tops with ledge, and some mark an area with
 * keepClear. The helpers in the unnamed namespace supply gradients, tints, wood grain, gilt edges
 * and shadows, and larger pieces are built from smaller ones. The painter's command list is the
 * shared state: several functions edit the command or commands just added, so nothing may be
 * inserted between those steps. Random detail is seeded from position and size, not from earlier
 * drawing.
 */
#include "gameart/VelmoraArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "gameart/Recipe.h"
#include "gameart/SceneThemes.h"

namespace gameart::carved {

namespace {

// Backdrops span 0 to kW across. Their lower edge is the literal 600 in room, forestFloor and
// mineFloor, so a change of picture size has to touch those as well.
constexpr double kW = 1024;
constexpr double kPi = 3.14159265358979323846;
// kGold and kGoldDeep usually form the upper and lower ends of one gilt gradient. kLamp is what
// lit, glow and lightShaft share, so changing it shifts wood highlights, halos and sunbeams
// together.
const std::string kGold = "#e8c15a", kGoldDeep = "#a8741f", kLamp = "#f6d58e";

// Each piece of furniture its own repeatable grain, whatever was drawn before it.
Rng rngAt(double x, double y, double salt = 0) {
    // Large multipliers keep x, y and salt from cancelling each other for nearby pieces. For x
    // 100, y 200 and salt 0 the sum is 791900 + 20945800, giving the seed 21737707. Moving a piece
    // gives it a new pattern, and a different salt gives a second pattern at the same spot.
    return Rng(static_cast<std::uint64_t>(std::lround(x * 7919 + y * 104729 + salt * 15485863)) +
               7);
}

// Reuses the vertical gradient and overrides its angle alone, so the colours run left to right.
// Dark, light, dark across a narrow rect is what makes legs, posts and pipes look round.
json across(const std::vector<std::string>& colours) {
    json g = vertical(colours);
    g["angle"] = 0;
    return g;
}

// The colour is the same at both stops, so just the opacity changes from the middle outwards.
// Passing 0 as outer lets a halo or shadow fade without a visible rim.
json radial(const std::string& colour, double inner, double outer) {
    return {{"type", "radial"},
            {"colors", {colour, colour}},
            {"alphas", {inner, outer}},
            {"ratios", {0, 255}}};
}

// t is the share of black: near 0 keeps the colour, near 1 loses it. The other tint helpers follow
// the same scale.
std::string darker(const std::string& c, double t) {
    return mix(c, "#000000", t);
}
std::string paler(const std::string& c, double t) {
    return mix(c, "#ffffff", t);
}
// Lamplight warms what it falls on.
std::string lit(const std::string& c, double t) {
    // Mixing towards kLamp instead of white keeps the highlights on wood and cloth yellowish;
    // paler is there for stone and plaster, which stay neutral.
    return mix(c, kLamp, t);
}

// Grain along a board: long wavering strokes, darker knots now and then.
void grain(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    // The size goes in as the salt, so two boards that share a corner but differ in size do not
    // repeat the same strokes.
    Rng r = rngAt(x, y, w + h);
    const std::string dark = darker(wood, 0.32), pale = paler(wood, 0.14);
    // Strokes start 2 to 6 below the top edge and stop one unit short of the bottom. A shelf front
    // 10 high therefore gets one or two of them.
    for (double gy = y + r.real(2, 6); gy < y + h - 1; gy += r.real(4, 9)) {
        std::vector<double> pts;
        const double phase = r.real(0, 6.28), amp = r.real(0.3, 1.4);
        // Points are w / 14 apart but at least 5, so a board 140 wide gets 15 points and a narrow
        // one is not overloaded. The extra 0.1 lets the point at the far edge survive rounding.
        // The wave's length is fixed at 19 units per radian, so wide boards are not stretched.
        for (double gx = x; gx <= x + w + 0.1; gx += std::max(5.0, w / 14))
            pts.insert(pts.end(), {gx, gy + amp * std::sin(gx / 19 + phase)});
        p.line(pts, r.real(0.5, 1.2), r.chance(0.55) ? dark : pale, r.real(0.2, 0.45));
    }
    // The size test also keeps both random ranges the right way round: at w 61 the knot's left
    // edge falls between 10 and 31. Thin shelf edges and narrow posts get no knot.
    if (w > 60 && h > 20 && r.chance(0.6))
        p.ellipse(x + r.real(10, w - 30), y + r.real(4, h - 14), 16, 7, solid(dark, 0.35));
}

// A gold bead along an edge, with its highlight.
void bead(Painter& p, double x0, double x1, double y) {
    // y is the centre of the deep line; the bright one sits 0.8 higher so the edge looks rounded
    // and lit from above. Callers draw it after the moulding it runs along.
    p.line({x0, y, x1, y}, 2.2, kGoldDeep, 0.9);
    p.line({x0, y - 0.8, x1, y - 0.8}, 1, "#ffe9a8", 0.7);
}

// A carved scroll bracket under a shelf.
void scroll(Painter& p, double x, double y, double dir, const std::string& wood) {
    // dir is 1 or -1 and mirrors the whole shape about x. Callers pass 1 at the left end and -1 at
    // the right, so both brackets reach inwards by 26 and hang 34 below y.
    p.poly({x, y, x + dir * 26, y, x + dir * 22, y + 8, x + dir * 8, y + 14, x + dir * 4, y + 30, x,
            y + 34},
           vertical({darker(wood, 0.15), darker(wood, 0.45)}), false);
    p.circle(x + dir * 9, y + 22, 4, solid(darker(wood, 0.55)), false);
    p.circle(x + dir * 20, y + 5, 2.2, solid(kGold, 0.8), false);
}

// A shadow thrown on the wall behind and under a piece of furniture.
void castShadow(Painter& p, double x, double y, double w, double h) {
    // The shape lies wholly to the right of x + w, as if the light came from the left. It is
    // painted before the body so that cornices and frames that overhang the side cover part of it.
    p.poly({x + w, y + 6, x + w + 18, y + 20, x + w + 18, y + h, x + w, y + h},
           solid("#000000", 0.16), false);
}

// y is the line where the piece meets the floor. The ellipse is centred one unit below it, so the
// furniture drawn afterwards hides the upper half and the rest shows in front.
void floorShadow(Painter& p, double x, double y, double w) {
    p.ellipse(x - 8, y - 8, w + 16, 18, radial("#000000", 0.4, 0));
}

// An arch: straight sides and a round top, as a closed outline.
std::vector<double> archPts(double x, double y, double w, double h) {
    // The round top is a half circle of radius w / 2, so h has to be at least that much. For w 100
    // and h 160 at the origin the outline starts at (0, 160), rises to (0, 50), passes (50, 0) and
    // comes down to (100, 50).
    const double r = w / 2;
    std::vector<double> pts{x, y + h};
    for (int k = 0; k <= 16; ++k) {
        const double a = kPi * k / 16;
        pts.insert(pts.end(), {x + r - r * std::cos(a), y + r - r * std::sin(a)});
    }
    // The first point is repeated at the end because the same list is also given to line, which
    // would otherwise leave the bottom edge open.
    pts.insert(pts.end(), {x + w, y + h, x, y + h});
    return pts;
}

// A dusk view: sky, a far roofline with lit windows.
void duskView(Painter& p, double x, double y, double w, double h, const std::string& view) {
    // Any view name other than "garden" falls through to the roofline below. The garden uses no
    // random numbers, so its bushes keep the same layout at any position.
    if (view == "garden") {
        p.poly(archPts(x, y, w, h), vertical({"#3b2a5a", "#c86a5a", "#f0b070"}), false);
        for (int i = 0; i < 5; ++i)
            p.circle(x + w * (0.1 + 0.2 * i), y + h * 0.85, w * 0.16,
                     solid(mix("#2f4a2a", "#4a5a2a", 0.2 * (i % 3))), false);
        // The ground strip starts at the height of the bushes' centres and is painted after them,
        // so they show as half rounds growing out of it.
        p.rect(x, y + h * 0.85, w, h * 0.15, solid("#23381f"), false);
        return;
    }
    p.poly(archPts(x, y, w, h), vertical({"#2b1640", "#7a3b5e", "#e29a5b"}), false);
    Rng r = rngAt(x, y, 3);
    for (double rx = x; rx < x + w - 6; rx += r.real(20, 34)) {
        // The last house is cut to the width that remains. The loop stops 6 short of the right
        // side, so this is never narrower than 6.
        const double rw = std::min(r.real(18, 34), x + w - rx);
        // The cap keeps the gable's peak at or below the point where the arch begins to curve, so
        // no roof pokes outside the glass. With w 100, h 100 and rw 30 it is 100 - 50 - 15 = 35,
        // and a draw of 45 is cut to 35. In a very squat opening the minimum of 8 wins over the
        // cap.
        const double rh = std::max(8.0, std::min(r.real(h * 0.22, h * 0.45), h - w / 2 - rw * 0.5));
        const double top = y + h - rh;
        p.poly({rx, y + h, rx, top, rx + rw / 2, top - rw * 0.5, rx + rw, top, rx + rw, y + h},
               solid("#2a1524"), false);
        if (r.chance(0.7))
            p.rect(rx + rw * 0.35, top + rh * 0.3, 4, 5, solid("#ffcf6b", 0.9), false);
    }
}

// A tree's crown of leaf clumps, each a dark one with a lighter one lit warm on it: how many,
// how wide and how high (parts of the tree's height), the largest clump, its shade and warmth.
struct Crown {
    int clumps;
    // spread, low, high and biggest are multiplied by the tree's height. warm is the base share of
    // the warm tint and warmStep is added in a cycle of three, so 0.15 and 0.1 give 0.15, 0.25 and
    // 0.35. Callers fill the struct by position, so the order of the fields matters.
    double spread, low, high, biggest, shade, warm, warmStep;
};
void foliage(Painter& p, double x, double y, double h, const std::string& leaves, const Crown& c) {
    Rng r = rngAt(x, y, h);
    for (int i = 0; i < c.clumps; ++i) {
        const double cx = x + r.real(-h * c.spread, h * c.spread),
                     cy = y - h * r.real(c.low, c.high);
        const double cr = h * r.real(0.14, c.biggest);
        p.circle(cx, cy, cr, solid(darker(leaves, c.shade)), false);
        // The lighter circle is three quarters as wide and shifted up and right, which leaves a
        // dark crescent at the lower left. Clumps are painted in pairs, so a later one overlaps
        // the shading of an earlier one and gives the crown depth.
        p.circle(cx + cr * 0.2, cy - cr * 0.2, cr * 0.75,
                 solid(mix(leaves, "#c89a4a", c.warm + c.warmStep * (i % 3))), false);
    }
}

}  // namespace

// ---- rooms

void room(Painter& p, const std::string& top, const std::string& bottom, Wall wall, double floorY,
          const std::string& floorA, const std::string& floorB, Floor floor) {
    // The seed comes from the floor height and the numeric values of the two enums, not from the
    // colours. Recolouring a room keeps its stones and cracks in place, while reordering the enums
    // would move them.
    Rng r = rngAt(floorY, static_cast<double>(wall), static_cast<double>(floor));
    // This wash lies under whatever the wall type adds, and it is what shows between separately
    // drawn stones.
    p.rect(0, 0, kW, floorY, vertical({top, bottom}), false);
    const std::string dark = darker(bottom, 0.35), pale = paler(top, 0.2);
    // Top of the wainscot, 120 above the floor. Damask, Panelled and Tiles measure from it; with
    // floorY 430 it is 310.
    const double dado = floorY - 120;
    switch (wall) {
        case Wall::Damask:  // plaster with a stencilled lily pattern and a panelled dado
            // Rows are 70 apart and alternate rows shift by 45, half the 90 between motifs. With
            // floorY 430 they fall at 40, 110, 180 and 250, and the limit of dado - 20 keeps the
            // lowest bead of the pattern above the wainscot.
            for (double y = 40; y < dado - 20; y += 70)
                for (double x = (static_cast<int>(y / 70) % 2) * 45 + 20; x < kW; x += 90) {
                    p.ellipse(x - 6, y - 14, 12, 28, solid(pale, 0.16));
                    p.ellipse(x - 16, y - 2, 12, 18, solid(pale, 0.12));
                    p.ellipse(x + 4, y - 2, 12, 18, solid(pale, 0.12));
                    p.circle(x, y + 16, 3, solid(kGold, 0.18), false);
                }
            [[fallthrough]];
        case Wall::Panelled:
            // Damask arrives here by falling through, so both wall types share this wainscot.
            p.rect(0, dado, kW, floorY - dado,
                   vertical({darker(bottom, 0.25), darker(bottom, 0.5)}), false);
            // Panels are 110 wide and 128 apart, which gives eight, the last running from 910 to
            // 1020.
            for (double x = 14; x + 100 < kW; x += 128) {
                p.round(x, dado + 18, 110, floorY - dado - 36, 4, solid(darker(bottom, 0.6), 0.5),
                        false);
                p.line({x, dado + 18, x + 110, dado + 18}, 1.2, paler(bottom, 0.2), 0.4);
            }
            p.rect(0, dado - 6, kW, 10, vertical({lit(bottom, 0.4), darker(bottom, 0.3)}), false);
            bead(p, 0, kW, dado - 5);
            // The wall has to be tested again because Damask also passes through here, and large
            // panels would cover its lilies. Four fit: at 40, 260, 480 and 700.
            if (wall == Wall::Panelled)
                for (double x = 40; x + 160 < kW; x += 220) {
                    p.round(x, 40, 170, dado - 80, 6, solid(darker(top, 0.15), 0.45), false);
                    p.line({x + 4, 44, x + 166, 44}, 1.2, kGold, 0.25);
                }
            break;
        case Wall::Ashlar:  // dressed stone, each block shaded from the top
            // Courses are 52 high and the blocks 48. Each course begins up to 60 beyond the left
            // edge, so upright joints do not line up, and the changing block width makes those
            // joints uneven.
            for (double y = 0, row = 0; y < floorY; y += 52, ++row)
                for (double x = -r.real(0, 60); x < kW; x += 112) {
                    const double w = r.real(96, 110);
                    p.rect(x + 2, y + 2, w, 48,
                           vertical({mix(bottom, pale, r.real(0.1, 0.35)),
                                     mix(bottom, dark, r.real(0.1, 0.4))}),
                           false);
                    p.line({x + 4, y + 4, x + w - 2, y + 4}, 1.5, pale, 0.25);
                    if (r.chance(0.25))
                        p.line({x + r.real(10, w - 20), y + 10, x + r.real(10, w - 20), y + 40}, 1,
                               dark, 0.4);
                }
            break;
        case Wall::Brick:  // warm brick with pale mortar
            // This coat is the mortar. Bricks of 52 by 22 sit in cells of 56 by 26, so it shows
            // through as joints 4 wide.
            p.rect(0, 0, kW, floorY, solid(darker(bottom, 0.35)), false);
            // Odd courses start 28 to the left, half a brick, which gives the bond and still
            // covers the left edge.
            for (double y = 0; y < floorY; y += 26)
                for (double x = (static_cast<int>(y / 26) % 2) * -28; x < kW; x += 56)
                    p.rect(x + 2, y + 2, 52, 22,
                           vertical({mix(bottom, "#c0603a", r.real(0, 0.3)),
                                     darker(bottom, r.real(0.05, 0.3))}),
                           false);
            break;
        case Wall::Timber:  // wide planks with grain, pegged
            for (double x = 0; x < kW; x += 56) {
                const std::string board = mix(bottom, top, r.real(0, 0.6));
                p.rect(x, 0, 56, floorY, across({darker(board, 0.1), board, darker(board, 0.2)}),
                       false);
                // At 48 wide these planks stay under the width at which grain adds a knot, so they
                // get strokes and no knots.
                grain(p, x + 4, 0, 48, floorY, board);
                p.line({x, 0, x, floorY}, 2.5, darker(bottom, 0.55), 0.8);
            }
            break;
        case Wall::Tiles:  // glazed tiles with a painted border, plaster above
            // The tiled band starts 60 above the dado line and is 180 high, so six rows of 30 fit
            // exactly down to the floor.
            p.rect(0, dado - 60, kW, floorY - dado + 60, solid(paler(bottom, 0.1)), false);
            for (double y = dado - 60; y < floorY; y += 30)
                for (double x = 0; x < kW; x += 30) {
                    p.rect(x + 1, y + 1, 28, 28, vertical({paler(bottom, 0.35), bottom}), false);
                    // The test is on x + y, so the painted diamonds lie on diagonals: four tiles
                    // apart along a row and one tile further left in the row below.
                    if (static_cast<int>((x + y) / 30) % 4 == 0)
                        p.poly({x + 15, y + 6, x + 24, y + 15, x + 15, y + 24, x + 6, y + 15},
                               solid("#2f5f8f", 0.45), false);
                }
            p.rect(0, dado - 66, kW, 8, solid("#2f5f8f", 0.6), false);
            break;
        case Wall::Rock:  // hewn rock: facets lit from above, seams of ore
            // Rows and columns begin outside the picture so no bare corner shows. Facets are up to
            // 130 by 80 on a closer spacing, so they overlap, and whatever hangs below floorY is
            // hidden when the floor is painted afterwards.
            for (double y = -20; y < floorY; y += 60)
                for (double x = -r.real(0, 80); x < kW; x += r.real(70, 120)) {
                    const double w = r.real(70, 130), hh = r.real(50, 80);
                    p.poly({x, y + hh * 0.5, x + w * 0.3, y, x + w * 0.8, y + r.real(0, 12), x + w,
                            y + hh * 0.6, x + w * 0.7, y + hh, x + w * 0.2, y + hh},
                           vertical({mix(bottom, pale, r.real(0.05, 0.3)),
                                     mix(bottom, dark, r.real(0.2, 0.6))}),
                           false);
                    if (r.chance(0.12))
                        p.line({x + w * 0.2, y + hh * 0.5, x + w * 0.6, y + hh * 0.4}, 2.5,
                               "#c8a050", 0.6);
                }
            break;
        // Nothing is added to the wash here; conservatory can be drawn over it to supply bars and
        // panes.
        case Wall::Glass:
            break;
    }
    // skirting and floor
    p.rect(0, floorY, kW, 600 - floorY, vertical({floorA, floorB}), false);
    // Joints take their colour from the front floor tone, so they remain visible on the lighter
    // back part as well.
    const std::string seam = darker(floorB, 0.45);
    switch (floor) {
        case Floor::Parquet:  // herringbone in perspective
            // Rows deepen by 18 percent as they come forward: 14, 16.5, 19.5 and so on. The side
            // shift follows row * 17 modulo 40, giving 0, 17, 34, 11, so the pieces do not stack
            // in columns.
            for (double y = floorY + 8, step = 14, row = 0; y < 600; y += step, step *= 1.18, ++row)
                for (double x = -60 + std::fmod(row * 17, 40); x < kW + 60; x += step * 2.6) {
                    const double d = step * 1.2;
                    p.poly(
                        {x, y, x + d, y - step * 0.5, x + d + step * 0.5, y, x + step * 0.5,
                         y + step * 0.5},
                        solid(static_cast<int>(row) % 2 ? darker(floorA, 0.1) : paler(floorA, 0.05),
                              0.5),
                        false);
                }
            break;
        case Floor::Boards:
            // x is where a seam meets the front edge; at the wall its distance from the centre is
            // halved. The range runs 500 past both sides because the seam at -500 starts at 6 on
            // the back wall, and a shorter range would leave the far corners bare.
            for (double x = -500; x < kW + 500; x += 64)
                p.line({kW / 2 + (x - kW / 2) * 0.5, floorY, x, 600}, 2, seam, 0.55);
            // Short slanted ticks stand for the board ends, scattered at random and spaced more
            // widely towards the front.
            for (double y = floorY + 20, step = 16; y < 600; y += step, step *= 1.3)
                for (double x = r.real(0, 200); x < kW; x += r.real(180, 320))
                    p.line({x, y, x + 8, y + step * 0.4}, 1.5, seam, 0.45);
            break;
        case Floor::Flags:
            // Rows are 18, 23.8 and 31.4 deep, and slab width follows at 4.2 times the row depth,
            // so slabs grow in both directions towards the viewer.
            for (double y = floorY, step = 18; y < 600; y += step, step *= 1.32) {
                p.line({0, y, kW, y}, 2, seam, 0.6);
                for (double x = r.real(-40, 40); x < kW + 40; x += step * 4.2)
                    p.line({x, y, x - (x - kW / 2) * 0.05, y + step}, 2, seam, 0.55);
            }
            break;
        case Floor::Carpet:
            for (double y = floorY + 10; y < 600; y += 14) p.line({0, y, kW, y}, 1, seam, 0.12);
            break;
        case Floor::Tiles:
            // Just alternate squares are drawn and the floor colour between them serves as the
            // other tile. Odd rows shift by 40, half the spacing, to make the chequer.
            for (double y = floorY, step = 14, row = 0; y < 600; y += step, step *= 1.3, ++row)
                for (double x = -600 + (static_cast<int>(row) % 2) * 40; x < kW + 600; x += 80) {
                    // The scale about the centre line is 0.5 at the wall and 1 when 200 lower, so
                    // a tile grows from 20 to 40 wide. Starting at x -600 puts the first back tile
                    // at -44, which keeps the left side covered.
                    const double xa = kW / 2 + (x - kW / 2) * (0.5 + (y - floorY) / 400);
                    p.rect(xa, y, 40 * (0.5 + (y - floorY) / 400), step, solid(seam, 0.25), false);
                }
            break;
    }
    // skirting board with a gold line
    p.rect(0, floorY - 14, kW, 16, vertical({darker(floorA, 0.2), darker(floorA, 0.5)}), false);
    // The skirting and this bead come after wall and floor, and overlap the line between them by
    // 14 above and 2 below.
    bead(p, 0, kW, floorY - 13);
    // the floor gets darker towards the front
    p.rect(0, floorY, kW, 600 - floorY, vertical({"#000000", "#000000"}), false);
    // Changes the rect added just before, turning plain black into a fade from clear to 35
    // percent. Drawing anything between the two statements would change the wrong command.
    p.commands().back()["fill"]["alphas"] = {0, 0.35};
    // The usable floor runs from 14 below the wall line down to 490: with floorY 430 it starts at
    // 444 and is 46 deep. From floorY 476 onwards the depth is held at 0 instead of going
    // negative.
    p.ledge(0, kW, floorY + 14, std::max(0.0, 490 - floorY - 14));
}

// count is the number of gaps between straps and must be at least 1, because the strap positions
// are divided by it. depth is the beam's height measured from the top of the picture.
void ceilingBeams(Painter& p, const std::string& wood, int count, double depth) {
    p.rect(0, 0, kW, depth, vertical({darker(wood, 0.3), wood, darker(wood, 0.55)}), false);
    grain(p, 0, 4, kW, depth - 8, wood);
    bead(p, 0, kW, depth - 2);
    // The loop includes count itself, so a count of 4 gives straps at 0, 256, 512, 768 and 1024,
    // with the end ones half outside the picture.
    for (int i = 0; i <= count; ++i) {  // iron straps and carved knee braces
        const double x = i * kW / count;
        p.rect(x - 10, 0, 20, depth, solid("#2a2a2e", 0.8), false);
        p.circle(x, depth / 2, 3, solid(kGoldDeep), false);
        // The sign mirrors one triangle to both sides of the strap. The braces hang 40 below the
        // beam, so the space used is depth + 40.
        for (const double d : {-1.0, 1.0})
            p.poly({x + d * 12, depth, x + d * 60, depth, x + d * 12, depth + 40},
                   vertical({darker(wood, 0.2), darker(wood, 0.5)}), false);
    }
}

// alpha is the strength at the centre and falls to nothing at distance r. Callers differ on
// whether it goes under or over their shapes, which decides if the light sits behind a thing or
// tints it.
void glow(Painter& p, double x, double y, double r, double alpha) {
    p.ellipse(x - r, y - r, 2 * r, 2 * r, radial(kLamp, alpha, 0));
}

void lightShaft(Painter& p, double x, double y, double w, double floorY, double spread) {
    // One colour at both ends with opacity falling from 0.16 to 0.02, so the beam is strongest at
    // the opening and nearly gone at the floor.
    json fill = vertical({kLamp, kLamp});
    fill["alphas"] = {0.16, 0.02};
    // The foot moves right by more than it widens: with w 100 and spread 50 it runs from x + 30 to
    // x + 150. It leans the same way as castShadow and ends 60 below the wall line so the light
    // reaches the floor.
    p.poly({x, y, x + w, y, x + w + spread, floorY + 60, x + spread * 0.6, floorY + 60}, fill,
           false);
}

// ---- furniture

void window(Painter& p, double x, double y, double w, double h, const std::string& view,
            const std::string& frame, double floorY) {
    // Radius of the arched head. The transom uses it to sit just under the place where the curve
    // meets the straight sides.
    const double r = w / 2;
    // a deep reveal round an arched opening with the dusk outside
    p.poly(archPts(x - 14, y - 14, w + 28, h + 28),
           across({darker(frame, 0.4), lit(frame, 0.1), darker(frame, 0.5)}), false);
    // The view fills the bare opening, and the frame line painted next is 8 wide and centred on
    // its outline, so it trims the view's edge.
    duskView(p, x, y, w, h, view);
    p.line(archPts(x, y, w, h), 8, frame);
    p.line(archPts(x - 5, y - 5, w + 10, h + 10), 2, kGold, 0.8);
    // mullions and transom, gold-leaf
    p.rect(x + w / 2 - 3, y + 2, 6, h - 2, vertical({kGold, kGoldDeep}), false);
    p.rect(x + 2, y + r + 4, w - 4, 5, vertical({kGold, kGoldDeep}), false);
    p.line({x + w * 0.15, y + h * 0.55, x + w * 0.32, y + h * 0.4}, 3, "#ffffff", 0.18);
    // sill and its surface
    p.rect(x - 22, y + h + 2, w + 44, 12, vertical({lit(frame, 0.3), darker(frame, 0.3)}), false);
    bead(p, x - 22, x + w + 22, y + h + 3);
    scroll(p, x - 10, y + h + 14, 1, frame);
    scroll(p, x + w + 10, y + h + 14, -1, frame);
    // The beam starts below the sill and is painted after it. floorY is needed for this alone,
    // since the window itself does not reach the floor.
    lightShaft(p, x, y + h + 14, w, floorY, w * 0.5);
    // The surface stops 6 short of the sill's ends, so things put there do not hang over the edge.
    p.ledge(x - 16, x + w + 16, y + h + 2);
}

void drapes(Painter& p, double x, double y, double w, double h, const std::string& cloth) {
    const std::string dark = darker(cloth, 0.45), pale = lit(cloth, 0.25);
    for (const int side : {0, 1}) {
        // x0 is the curtain's outer edge, 30 beyond the window, and d points towards the glass.
        // Measuring from x0 along d lets one set of shapes serve both sides.
        const double x0 = side ? x + w + 30 : x - 30, d = side ? -1 : 1;
        const double inner = x0 + d * w * 0.28;
        // The curtain is 0.28 of the window's width at the pole and 0.14 at the foot. The colour
        // list is reversed for the right side because the gradient runs left to right, which keeps
        // the pale band nearest the glass on both.
        p.poly({x0, y, inner, y, inner - d * 8, y + h * 0.5, x0 + d * w * 0.14, y + h, x0, y + h},
               across(side ? std::vector<std::string>{dark, pale, cloth, dark}
                           : std::vector<std::string>{dark, cloth, pale, dark}),
               false);
        // Folds are spaced 0.06 of the width at the top and 0.045 at the foot, so they draw
        // together with the cloth.
        for (int f = 1; f < 4; ++f)
            p.line({x0 + d * f * w * 0.06, y + 10, x0 + d * f * w * 0.045, y + h}, 3, dark, 0.4);
        // gold tie-back with a tassel
        const double ty = y + h * 0.55, tx = x0 + d * w * 0.1;
        p.round(tx - 14, ty - 5, 28, 10, 5, vertical({kGold, kGoldDeep}), false);
        p.poly({tx - 5, ty + 5, tx + 5, ty + 5, tx + 9, ty + 30, tx - 9, ty + 30},
               vertical({kGold, kGoldDeep}), false);
    }
    // a swagged valance on a gilded pole
    p.rect(x - 40, y - 8, w + 80, 8, vertical({kGold, kGoldDeep}), false);
    p.circle(x - 42, y - 4, 8, solid(kGold), false);
    p.circle(x + w + 42, y - 4, 8, solid(kGold), false);
    // One swag for each 90 of width but at least two: 200 gives 2 and 300 gives 3. The minimum
    // also keeps the divisions below from meeting zero.
    const int swags = std::max(2, static_cast<int>(w / 90));
    for (int i = 0; i < swags; ++i) {
        // The swags together cover w + 60, which matches the outer edges of the two curtains, and
        // they are painted last so they hide the curtain tops.
        const double sx = x - 30 + (w + 60) * i / swags, sw = (w + 60) / swags;
        // The lower edge is half a sine wave, 26 below the pole at the ends and 48 in the middle,
        // with the gold drop placed just under that lowest point.
        std::vector<double> pts{sx, y};
        for (int k = 0; k <= 10; ++k)
            pts.insert(pts.end(), {sx + sw * k / 10, y + 26 + 22 * std::sin(kPi * k / 10)});
        pts.insert(pts.end(), {sx + sw, y});
        p.poly(pts, vertical({pale, cloth, dark}), false);
        p.circle(sx + sw / 2, y + 50, 4, solid(kGold), false);
    }
}

void shelves(Painter& p, double x, double y, double w, int rows, double gap,
             const std::string& wood) {
    // Boards go downwards from y, gap apart, so the lowest starts at y + (rows - 1) * gap. With
    // rows at 0 nothing is drawn and no surface is recorded.
    for (int i = 0; i < rows; ++i) {
        const double sy = y + i * gap;
        castShadow(p, x, sy, w, 26);
        // A thin light strip stands for the top seen from above and the darker one under it for
        // the front edge, 16 in total.
        p.rect(x, sy, w, 6, solid(lit(wood, 0.35)), false);
        p.rect(x, sy + 6, w, 10, vertical({wood, darker(wood, 0.4)}), false);
        grain(p, x, sy + 6, w, 10, wood);
        bead(p, x, x + w, sy + 6);
        // a scalloped apron under the front edge
        for (double sx = x + 30; sx + 20 < x + w - 30; sx += 24)
            p.ellipse(sx, sy + 13, 20, 8, solid(darker(wood, 0.3)));
        scroll(p, x + 6, sy + 16, 1, wood);
        scroll(p, x + w - 6, sy + 16, -1, wood);
        // Set two units into the light strip, so items appear to stand on the board and not on its
        // back edge.
        p.ledge(x + 8, x + w - 8, sy + 2);
    }
}

void bookcase(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    castShadow(p, x, y, w, h);
    p.rect(x, y, w, h, solid(darker(wood, 0.6)), false);
    // Shelves are roughly 92 apart but there are at least two: a height of 300 gives three, each
    // 100 high. gap is then worked out again so they fill the height exactly.
    const int rows = std::max(2, static_cast<int>(h / 92));
    const double gap = h / rows;
    // The salt gives the books their own sequence, separate from the one grain would use at this
    // corner.
    Rng r = rngAt(x, y, 11);
    static const char* spines[] = {"#7a1f2e", "#2f4f3a", "#8a6a2a", "#3a2f5a",
                                   "#5a2a1a", "#6a4a6a", "#2a3f4f", "#9a4a2a"};
    for (int i = 0; i < rows; ++i) {
        const double bottom = y + (i + 1) * gap;
        // back of the shelf, darker at the top where the shelf above shades it
        p.rect(x + 12, bottom - gap + 10, w - 24, gap - 10,
               vertical({darker(wood, 0.8), darker(wood, 0.55)}), false);
        // Books take the left part on even shelves and the right part on odd ones, leaving a free
        // stretch on the other side.
        const bool leftBooks = i % 2 == 0;
        // For x 0 and w 200 the books run from 14 to 116 on an even shelf and from 84 to 186 on an
        // odd one, with the free stretches at 120 to 188 and 14 to 80.
        const double b0 = leftBooks ? x + 14 : x + w * 0.42,
                     b1 = leftBooks ? x + w * 0.58 : x + w - 14;
        // The step is taken inside the body, since a book lying flat uses more room than one
        // upright. The last book may run a little past b1; on the right-hand shelves the pilaster
        // painted later covers that.
        for (double bx = b0; bx < b1 - 8;) {
            const double bw = r.real(9, 18), bh = r.real(gap * 0.5, gap * 0.8);
            // The upper bound is the last index of spines, so the two must change together if a
            // colour is added or removed.
            const std::string c = spines[r.whole(0, 7)];
            // Height and thickness change places for a flat book, so its length along the shelf is
            // bh. The second test makes sure that length still fits.
            if (r.chance(0.12) && bx + bh < b1) {  // a book lying flat
                p.rect(bx, bottom - 4 - bw, bh, bw, vertical({paler(c, 0.15), darker(c, 0.3)}),
                       false);
                bx += bh + 2;
                continue;
            }
            // Books rest at bottom - 4, which is where the shelf board painted after them begins.
            p.rect(bx, bottom - 4 - bh, bw, bh, across({darker(c, 0.3), paler(c, 0.15), c}), false);
            p.rect(bx + 1, bottom - 4 - bh * 0.8, bw - 2, 2, solid(kGold, 0.7), false);
            p.rect(bx + 1, bottom - 4 - bh * 0.25, bw - 2, 2, solid(kGold, 0.7), false);
            bx += bw + 0.5;
        }
        p.rect(x, bottom - 4, w, 10, vertical({lit(wood, 0.3), darker(wood, 0.35)}), false);
        bead(p, x, x + w, bottom - 3);
        // The surface covers the part without books, so it has to keep in step with b0 and b1
        // above. Items would otherwise be set in front of the spines.
        if (leftBooks)
            p.ledge(x + w * 0.6, x + w - 12, bottom - 4);
        else
            p.ledge(x + 14, x + w * 0.4, bottom - 4);
    }
    // fluted pilasters and a broken pediment
    for (const double px : {x - 6, x + w - 12}) {
        // The pilasters are painted after the shelves and overlap the case at both sides, hiding
        // the ends of the boards.
        p.rect(px, y - 4, 18, h + 8,
               across({darker(wood, 0.35), lit(wood, 0.2), darker(wood, 0.35)}), false);
        for (int f = 0; f < 3; ++f)
            p.line({px + 4 + f * 5, y + 10, px + 4 + f * 5, y + h - 10}, 1.5, darker(wood, 0.5),
                   0.6);
    }
    p.rect(x - 14, y - 16, w + 28, 16, vertical({lit(wood, 0.3), darker(wood, 0.3)}), false);
    bead(p, x - 14, x + w + 14, y - 15);
    p.poly({x + w * 0.22, y - 16, x + w * 0.42, y - 44, x + w * 0.44, y - 16}, solid(wood), false);
    p.poly({x + w * 0.78, y - 16, x + w * 0.58, y - 44, x + w * 0.56, y - 16}, solid(wood), false);
    p.circle(x + w * 0.5, y - 30, 9, vertical({kGold, kGoldDeep}), false);
    // The pediment takes the middle from 0.22 to 0.78 of the width, so the top is recorded as two
    // separate surfaces on either side of it.
    p.ledge(x - 10, x + w * 0.2, y - 16);
    p.ledge(x + w * 0.8, x + w + 10, y - 16);
}

void table(Painter& p, double x, double y, double w, double h, const std::string& wood,
           const std::string& cloth) {
    const std::string dark = darker(wood, 0.4);
    // The shadow is inset by 10 at both ends because the legs, not the edges of the top, meet the
    // floor.
    floorShadow(p, x + 10, y + h, w - 20);
    // turned legs: a bulb, a ring and a foot
    for (const double lx : {x + 14, x + w - 34}) {
        // Legs go on before the apron and the top, whose lower edges hide where they join. The
        // bulb and ring that follow are placed by share of h, so they move with the table's
        // height.
        p.rect(lx + 4, y + 14, 12, h - 14, across({dark, lit(wood, 0.2), dark}), false);
        p.ellipse(lx - 2, y + h * 0.45, 24, h * 0.22, across({dark, lit(wood, 0.3), dark}));
        p.rect(lx, y + h * 0.3, 20, 5, solid(kGoldDeep, 0.8), false);
        p.ellipse(lx, y + h - 6, 20, 8, solid(dark));
    }
    // carved apron with a centre medallion
    p.rect(x + 8, y + 14, w - 16, 16, vertical({wood, dark}), false);
    // A scallop is drawn while it stays 40 clear of the right side; on a short table none fits and
    // the apron is plain.
    for (double ax = x + 40; ax + 30 < x + w - 40; ax += 40)
        p.ellipse(ax, y + 24, 30, 10, solid(darker(wood, 0.55), 0.7));
    p.circle(x + w / 2, y + 24, 6, solid(kGold, 0.9), false);
    // top with a moulded edge
    p.rect(x - 4, y, w + 8, 14, vertical({lit(wood, 0.35), wood}), false);
    grain(p, x - 4, y, w + 8, 14, wood);
    bead(p, x - 4, x + w + 4, y + 12);
    // An empty cloth means a bare table. The runner goes on after the top because it lies over the
    // edge and hangs in front of the apron.
    if (!cloth.empty()) {  // a runner with a lace edge
        const double cx = x + w * 0.3, cw = w * 0.4;
        p.rect(cx, y - 2, cw, 8, solid(cloth), false);
        p.rect(cx + cw * 0.1, y + 6, cw * 0.8, 20, vertical({cloth, darker(cloth, 0.2)}), false);
        // Half of each pale circle shows below the cloth's lower edge, which gives the lace its
        // scallops.
        for (double lx = cx + cw * 0.1; lx < cx + cw * 0.9; lx += 8)
            p.circle(lx + 4, y + 27, 4, solid(paler(cloth, 0.3)), false);
    }
    p.ledge(x + 4, x + w - 4, y);
}

void cabinet(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    const std::string dark = darker(wood, 0.4);
    castShadow(p, x, y, w, h);
    floorShadow(p, x, y + h, w);
    p.rect(x, y, w, h, across({dark, lit(wood, 0.15), wood, dark}), false);
    grain(p, x, y, w, h, wood);
    // More than 200 wide gives three doors, otherwise two. A width of 240 makes doors about 75
    // wide and 160 makes them 72, so proportions stay close.
    const int doors = w > 200 ? 3 : 2;
    const double dw = (w - 16) / doors;
    for (int d = 0; d < doors; ++d) {
        const double dx = x + 8 + d * dw;
        // an arched, raised panel
        p.round(dx + 6, y + 14, dw - 12, h - 40, (dw - 12) / 2,
                vertical({darker(wood, 0.3), darker(wood, 0.1)}), false);
        // The corner radius is half the panel's width, which turns its head into a half circle.
        // This inner panel is set 6 inside the darker one so a sunk border remains.
        p.round(dx + 12, y + 22, dw - 24, h - 56, (dw - 24) / 2,
                vertical({lit(wood, 0.1), darker(wood, 0.2)}), false);
        // Doors left of the middle have their knob on the right, the others on the left. With two
        // doors the knobs meet in the centre; with three they meet between the second and third.
        p.circle(dx + (d < doors / 2.0 ? dw - 10 : 10), y + h * 0.5, 4, solid(kGold), false);
    }
    // plinth with bun feet
    p.rect(x - 4, y + h - 18, w + 8, 14, vertical({wood, dark}), false);
    for (const double fx : {x + 6, x + w - 30}) p.ellipse(fx, y + h - 6, 24, 12, solid(dark));
    // crown moulding
    p.rect(x - 10, y - 12, w + 20, 14, vertical({lit(wood, 0.35), darker(wood, 0.2)}), false);
    bead(p, x - 10, x + w + 10, y - 1);
    // The top is that of the crown moulding, 12 above y, so callers should allow for it when they
    // place the cabinet.
    p.ledge(x - 6, x + w + 6, y - 12);
}

void dresser(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    // a kitchen dresser: plate rack above, drawers and cupboard below
    const std::string dark = darker(wood, 0.4);
    // Divides the plate rack from the cupboard at 45 percent of the height.
    const double top = y + h * 0.45;
    castShadow(p, x, y, w, h);
    p.rect(x + 8, y, w - 16, top - y, solid(darker(wood, 0.55)), false);
    for (int i = 0; i < 2; ++i) {
        // Dividing by 2.6 instead of 2 leaves space under the second shelf. With h 260 the rack is
        // 117 high and the shelves lie 45 and 90 below its top, which leaves room for plates 34
        // tall.
        const double sy = y + (top - y) * (i + 1) / 2.6;
        p.rect(x + 8, sy, w - 16, 8, vertical({lit(wood, 0.3), dark}), false);
        for (double px = x + 22; px + 26 < x + w - 10; px += 34) {  // plates on the rail
            p.ellipse(px, sy - 34, 28, 34, vertical({"#f4ecd8", "#c8b898"}));
            p.ellipse(px + 6, sy - 28, 16, 22, solid("#3f6f9f", 0.4));
        }
        // The rail is painted after the plates so that it crosses in front of them and seems to
        // hold them.
        p.line({x + 10, sy - 10, x + w - 10, sy - 10}, 2, dark, 0.8);
        p.ledge(x + 14, x + w - 14, sy);
    }
    p.rect(x + 2, y - 14, w - 4, 14, vertical({lit(wood, 0.3), dark}), false);
    bead(p, x + 2, x + w - 2, y - 2);
    // The cupboard begins 12 lower because cabinet adds a crown 12 high above its y, which then
    // meets the rack. The height is reduced by the same amount, so the foot stays at y + h.
    cabinet(p, x, top + 12, w, y + h - top - 12, wood);
}

void counter(Painter& p, double x, double y, double w, double h, const std::string& wood,
             const std::string& top) {
    const std::string dark = darker(wood, 0.4);
    p.rect(x, y, w, h, vertical({wood, dark}), false);
    // Panels are 80 wide every 96. The grain is drawn after them, so its strokes run over panels
    // and frame alike.
    for (double px = x + 16; px + 70 < x + w; px += 96) {
        p.round(px, y + 18, 80, h - 36, 8, vertical({darker(wood, 0.3), darker(wood, 0.1)}), false);
        p.round(px + 8, y + 26, 64, h - 52, 6, vertical({lit(wood, 0.15), darker(wood, 0.2)}),
                false);
    }
    grain(p, x, y, w, h, wood);
    // The slab rises 16 above y and overlaps the front by 2. y is therefore the top of the wooden
    // body, and the surface lies at y - 16.
    p.rect(x - 10, y - 16, w + 20, 18, vertical({paler(top, 0.2), top, darker(top, 0.25)}), false);
    Rng r = rngAt(x, y, 5);
    for (int v = 0; v < 6; ++v) {  // veins in the marble
        // A vein is 60 long, so its start stays 60 short of the right end. The counter has to be
        // at least that wide for the range to make sense.
        const double vx = x + r.real(0, w - 60);
        p.line({vx, y - 12, vx + 30, y - 6, vx + 60, y - 10}, 1, darker(top, 0.3), 0.5);
    }
    p.ledge(x - 6, x + w + 6, y - 16);
}

void fireplace(Painter& p, double x, double y, double w, double h, const std::string& stone,
               bool lit_) {
    const std::string dark = darker(stone, 0.45);
    castShadow(p, x, y, w, h);
    p.rect(x, y, w, h, across({dark, paler(stone, 0.15), stone, dark}), false);
    // carved pilasters
    for (const double px : {x + 6, x + w - 34}) {
        // The pilasters and the opening share the width: these take 28 at both sides and the
        // opening begins 44 in, so w must be well over 88.
        p.rect(px, y + 20, 28, h - 20, across({darker(stone, 0.2), paler(stone, 0.25), stone}),
               false);
        p.rect(px - 4, y + 16, 36, 10, solid(paler(stone, 0.1)), false);
    }
    // the opening with its fire
    const double ox = x + 44, ow = w - 88, oy = y + h * 0.28;
    p.round(ox, oy, ow, y + h - oy, ow * 0.35, vertical({"#120806", "#2a1208"}), false);
    // Without a fire the dark opening is left as it is, with no glow, flames or logs. The glow
    // comes first so the flames stand out against it.
    if (lit_) {
        glow(p, ox + ow / 2, y + h - 20, ow * 0.9, 0.45);
        for (int f = 0; f < 5; ++f) {
            // Flames sit at 0.2, 0.35, 0.5, 0.65 and 0.8 of the opening. Their height follows f %
            // 3, giving 0.35, 0.45, 0.55, 0.35 and 0.45 of its height, so the outline is uneven
            // without random numbers.
            const double fx = ox + ow * (0.2 + 0.15 * f),
                         fh = (y + h - oy) * (0.35 + 0.1 * (f % 3));
            p.poly({fx - 16, y + h - 8, fx, y + h - 8 - fh, fx + 16, y + h - 8},
                   vertical({"#ffe27a", "#ff8a2a", "#c03a1a"}), false);
        }
        // Logs are painted last so they cover the flat bases of the flames.
        for (int l = 0; l < 2; ++l)
            p.round(ox + ow * 0.18 + l * ow * 0.3, y + h - 14, ow * 0.36, 12, 6, solid("#4a2a14"),
                    false);
    }
    // fender and mantel shelf
    p.rect(ox - 6, y + h - 6, ow + 12, 6, solid(kGoldDeep), false);
    p.rect(x - 18, y - 16, w + 36, 18, vertical({paler(stone, 0.3), darker(stone, 0.25)}), false);
    bead(p, x - 18, x + w + 18, y - 1);
    // A row of small dark blocks under the mantel, 10 wide every 18, gives it a carved edge.
    for (double dx = x; dx < x + w; dx += 18) p.rect(dx, y + 2, 10, 8, solid(dark, 0.6), false);
    p.ledge(x - 14, x + w + 14, y - 16);
}

void chest(Painter& p, double x, double y, double w, double h, const std::string& wood) {
    floorShadow(p, x, y + h, w);
    p.rect(x, y, w, h, vertical({lit(wood, 0.15), darker(wood, 0.35)}), false);
    // Seams lie at thirds of the height. The limit of two units above the bottom stops a third
    // seam from being drawn on the lower edge: for h 90 they fall at 30 and 60.
    for (double sy = y + h / 3; sy < y + h - 2; sy += h / 3)
        p.line({x, sy, x + w, sy}, 1.5, darker(wood, 0.5), 0.6);
    grain(p, x, y, w, h, wood);
    // iron bands with gilt nails, brass corners and a lock plate
    for (const double cx : {x + w * 0.12, x + w * 0.88 - 9}) {
        // The second band starts at 0.88 of the width less its own 9, so both stand equally far
        // from their sides. They come after the grain, which would otherwise run across the iron.
        p.rect(cx, y, 9, h, vertical({"#4a4048", "#2a2428"}), false);
        for (double ry = y + 8; ry < y + h; ry += 14)
            p.circle(cx + 4.5, ry, 1.6, solid(kGoldDeep), false);
    }
    for (const double cx : {x, x + w - 12})
        for (const double cy : {y, y + h - 12})
            p.rect(cx, cy, 12, 12, vertical({kGold, kGoldDeep}), false);
    // The lid strip is painted over the top of the upper corner plates, so they appear to sit
    // below the lid.
    p.rect(x, y, w, 6, vertical({lit(wood, 0.3), darker(wood, 0.2)}), false);
    p.round(x + w / 2 - 11, y + 8, 22, 26, 5, vertical({kGold, kGoldDeep}), false);
    p.circle(x + w / 2, y + 18, 3, solid("#2a1a08"), false);
    // piece builds its crate stacks from this function, so the surfaces recorded here are added
    // for those as well.
    p.ledge(x + 4, x + w - 4, y);
}

void cask(Painter& p, double x, double y, double w, double h) {
    const std::string wood = "#8a5430";
    floorShadow(p, x, y + h, w);
    // The corner radius follows the width, which suggests the swelling of the staves without a
    // curved outline.
    p.round(x, y, w, h, w * 0.22,
            across({darker(wood, 0.45), lit(wood, 0.25), wood, darker(wood, 0.5)}), false);
    for (double sx = x + w * 0.14; sx < x + w * 0.9; sx += w / 7)
        p.line({sx, y + 4, sx, y + h - 4}, 1.2, darker(wood, 0.5), 0.5);
    // The hoops are mirrored about the middle, one pair near the ends and one pair near the belly.
    for (const double f : {0.14, 0.42, 0.58, 0.86})
        p.rect(x + 1, y + h * f - 3, w - 2, 6, across({"#5a3010", "#c07a3a", "#6a3a14"}), false);
    // The head is an ellipse that straddles y, so the cask rises 7 above the height it was given.
    p.ellipse(x + 4, y - 7, w - 8, 16, vertical({lit(wood, 0.35), darker(wood, 0.1)}));
    p.ellipse(x + w * 0.3, y - 3, w * 0.4, 7, solid(darker(wood, 0.3), 0.5));
    p.ledge(x + 8, x + w - 8, y - 2);
}

void caskOnSide(Painter& p, double x, double y, double d) {
    const std::string wood = "#7a4a2a";
    // x and y are the corner of the square that holds the round end, and d is its width. No
    // surface is recorded, so nothing is set on top of a cask lying down.
    p.ellipse(x, y, d, d, across({darker(wood, 0.2), lit(wood, 0.2), darker(wood, 0.4)}));
    p.ellipse(x + d * 0.1, y + d * 0.1, d * 0.8, d * 0.8, solid(darker(wood, 0.15)));
    // Gives three rings, at 0.3, 0.18 and 0.06 of the diameter, each a darker wash over the last,
    // so the wood deepens towards the centre.
    for (double r = 0.3; r > 0.05; r -= 0.12)
        p.ellipse(x + d * (0.5 - r), y + d * (0.5 - r), d * r * 2, d * r * 2,
                  solid(darker(wood, 0.3), 0.35));
    // Adds the circle with no fill so the next statement can give that same command a stroke. The
    // hoop is done this way, after the rings, so that they do not cover it.
    p.ellipse(x, y, d, d, nullptr);
    p.commands().back()["line"] = stroke(4, "#5a3010");
    p.round(x + d * 0.44, y + d * 0.68, d * 0.12, d * 0.12, 2, solid(kGoldDeep), false);
}

void painting(Painter& p, double x, double y, double w, double h, const std::string& scene) {
    // The sizes given are those of the canvas; the frame adds 12 around it. The frame hides two
    // thirds of this shadow and leaves a strip of 6 at the right.
    castShadow(p, x, y, w, h);
    p.rect(x - 12, y - 12, w + 24, h + 24, vertical({kGold, kGoldDeep, "#7a5010"}), false);
    p.rect(x - 5, y - 5, w + 10, h + 10, solid("#5a3a10"), false);
    if (scene == "sea") {
        p.rect(x, y, w, h, vertical({"#c8885a", "#6a7a8a", "#2a3a5a"}), false);
        p.poly({x + w * 0.3, y + h * 0.7, x + w * 0.6, y + h * 0.7, x + w * 0.52, y + h * 0.8,
                x + w * 0.36, y + h * 0.8},
               solid("#3a1a10"), false);
        p.poly({x + w * 0.45, y + h * 0.7, x + w * 0.45, y + h * 0.25, x + w * 0.62, y + h * 0.66},
               solid("#f0e0c0"), false);
    } else if (scene == "flowers") {
        p.rect(x, y, w, h, vertical({"#3a2a3a", "#1a1218"}), false);
        p.round(x + w * 0.38, y + h * 0.6, w * 0.24, h * 0.35, 6, solid("#8a6a3a"), false);
        for (int i = 0; i < 6; ++i)
            p.circle(x + w * (0.3 + 0.08 * i), y + h * (0.35 + 0.1 * (i % 2)), w * 0.07,
                     solid(i % 2 ? "#c83a4a" : "#e8c15a"), false);
    } else if (scene == "portrait") {  // a lady in a hat, from behind, looking at the sea
        p.rect(x, y, w, h, vertical({"#5a3a4a", "#2a1a24"}), false);
        p.ellipse(x + w * 0.3, y + h * 0.45, w * 0.4, h * 0.6, solid("#6a1f2e"));
        p.circle(x + w * 0.5, y + h * 0.38, w * 0.12, solid("#3a2014"), false);
        p.ellipse(x + w * 0.28, y + h * 0.22, w * 0.44, h * 0.1, solid("#2a1a14"));
    } else {  // hills at sunset
        // Any scene name that is not recognised ends up here, so a misspelt one shows the hills
        // and not an empty frame.
        p.rect(x, y, w, h, vertical({"#e6a05a", "#c8705a", "#5a3a4a"}), false);
        p.poly({x, y + h, x, y + h * 0.6, x + w * 0.35, y + h * 0.45, x + w * 0.7, y + h * 0.62,
                x + w, y + h * 0.5, x + w, y + h},
               solid("#3a4a2a"), false);
        p.circle(x + w * 0.7, y + h * 0.35, w * 0.08, solid("#ffe3a0"), false);
    }
    p.line({x + 4, y + 4, x + w * 0.4, y + 4}, 2, "#ffffff", 0.2);
    for (const double cx : {x - 12, x + w + 12})
        for (const double cy : {y - 12, y + h + 12}) p.circle(cx, cy, 7, solid(kGold), false);
}

void mirror(Painter& p, double x, double y, double w, double h) {
    // The gilt oval is a full ellipse 10 larger than the glass on all sides, and the glass painted
    // over it leaves the rim.
    p.ellipse(x - 10, y - 10, w + 20, h + 20, vertical({kGold, kGoldDeep}));
    p.ellipse(x, y, w, h, vertical({"#8a9aa8", "#5a6070", "#3a3a48"}));
    p.poly({x + w * 0.25, y + h * 0.2, x + w * 0.45, y + h * 0.12, x + w * 0.2, y + h * 0.6},
           solid("#ffffff", 0.2), false);
    p.circle(x + w / 2, y - 14, 10, solid(kGold), false);
}

void sconce(Painter& p, double x, double y) {
    glow(p, x, y - 20, 90, 0.28);
    p.round(x - 8, y, 16, 36, 6, vertical({kGold, kGoldDeep}), false);
    p.line({x, y + 20, x - 20, y + 8, x - 22, y - 4}, 3, kGoldDeep);
    p.line({x, y + 20, x + 20, y + 8, x + 22, y - 4}, 3, kGoldDeep);
    for (const double cx : {x - 22, x + 22, x}) {
        // The exact comparison works because the list holds x itself. The middle candle stands 10
        // higher than the two on the arms.
        const double cy = cx == x ? y - 14 : y - 4;
        p.rect(cx - 3, cy - 14, 6, 14, solid("#f4ecd8"), false);
        p.ellipse(cx - 4, cy - 26, 8, 13, vertical({"#fff3b0", "#ff9a2a"}));
    }
}

void chandelier(Painter& p, double x, double y, double len) {
    // y is the point it hangs from and len the length of the rod, so the ring begins at y + len
    // and the candles rise about 26 above that.
    p.line({x, y, x, y + len}, 2.5, kGoldDeep);
    glow(p, x, y + len + 20, 180, 0.3);
    p.ellipse(x - 60, y + len, 120, 28, vertical({kGold, kGoldDeep}));
    // Five candles stand 27 apart, from 54 left to 54 right, which keeps them within the ring's
    // half width of 60.
    for (int a = 0; a < 5; ++a) {
        const double cx = x - 54 + a * 27;
        p.line({x, y + len + 10, cx, y + len + 2}, 2, kGoldDeep);
        p.rect(cx - 3, y + len - 14, 6, 14, solid("#f4ecd8"), false);
        p.ellipse(cx - 4, y + len - 26, 8, 13, vertical({"#fff3b0", "#ff9a2a"}));
    }
    // Seven drops run from -45 to 45, with odd ones 6 lower to break the line.
    for (int d = 0; d < 7; ++d)
        p.circle(x - 45 + d * 15, y + len + 34 + (d % 2) * 6, 3, solid("#fff6d0", 0.8), false);
}

void lantern(Painter& p, double x, double y, double len) {
    // The lamp body begins where the cord ends and reaches 56 further down, so the total drop is
    // len + 56. hookedLantern relies on this by passing a very short cord.
    p.line({x, y, x, y + len}, 2, "#2a1a10");
    glow(p, x, y + len + 30, 120, 0.32);
    p.poly({x - 14, y + len, x + 14, y + len, x + 20, y + len + 10, x - 20, y + len + 10},
           solid("#3a2a1a"), false);
    p.round(x - 16, y + len + 10, 32, 40, 4, vertical({"#fff0b0", "#f0a040"}), false);
    // The bars go over the bright glass. The offsets -16, -1 and 14 are left edges of strips 3
    // wide, so they mark the sides and the middle.
    for (const double bx : {x - 16, x - 1, x + 14})
        p.rect(bx, y + len + 10, 3, 40, solid("#3a2a1a"), false);
    p.rect(x - 20, y + len + 50, 40, 6, solid("#3a2a1a"), false);
}

void longcaseClock(Painter& p, double x, double floorY, double h, const std::string& wood) {
    // a tall clock: a hood with a dial, a trunk with a glass door and its pendulum, a plinth
    const double w = h * 0.26, top = floorY - h;
    // The width is 0.26 of the height, so h alone sets the size. A clock 300 high is 78 wide.
    castShadow(p, x, top, w, h);
    floorShadow(p, x, floorY, w);
    p.rect(x, top + w * 0.9, w, h - w * 0.9,
           across({darker(wood, 0.45), lit(wood, 0.15), darker(wood, 0.4)}), false);
    grain(p, x, top + w * 0.9, w, h - w * 0.9, wood);
    // The hood reaches 1.1 widths down while the trunk begins at 0.9, so this later shape covers
    // the trunk's square top.
    p.poly(archPts(x - 6, top, w + 12, w * 1.1),
           across({darker(wood, 0.4), lit(wood, 0.2), darker(wood, 0.4)}), false);
    // Uses the wall dial at 0.34 of the width. wallClock adds a ring 8 wide outside the radius,
    // and that has to stay inside the hood.
    wallClock(p, x + w / 2, top + w * 0.58, w * 0.34);
    // With h 300 the door runs from about 101 to 236 below the top and the plinth begins at 258,
    // so the two do not meet.
    const double dx = x + w * 0.22, dy = top + w * 1.3, dw = w * 0.56, dh = h * 0.45;
    p.poly(archPts(dx, dy, dw, dh), vertical({"#1a1010", "#3a2418"}), false);
    // The rod leans 4 to the right at the bottom and the bob below it uses the same shift, as if
    // caught in mid swing.
    p.line({dx + dw / 2, dy + 6, dx + dw / 2 + 4, dy + dh * 0.75}, 2, kGoldDeep);
    p.circle(dx + dw / 2 + 4, dy + dh * 0.78, dw * 0.22, vertical({kGold, kGoldDeep}), false);
    p.line(archPts(dx, dy, dw, dh), 2, kGold, 0.7);
    p.rect(x - 8, floorY - h * 0.14, w + 16, h * 0.14,
           vertical({lit(wood, 0.2), darker(wood, 0.45)}), false);
    bead(p, x - 8, x + w + 8, floorY - h * 0.14);
    // Covers the clock's full height and the plinth's extra 8 at both sides. No ledge is recorded,
    // so the clock carries nothing.
    p.keepClear(x - 8, x + w + 8, top, floorY);
}

void wallClock(Painter& p, double x, double y, double r) {
    // a long-case dial: gold ring, painted face, moon window
    p.circle(x, y, r + 8, vertical({kGold, kGoldDeep}), false);
    p.circle(x, y, r, vertical({"#fbf2dc", "#e0caa0"}), false);
    // The window is wider at its lower edge and lies in the upper half of the face. The hands are
    // drawn later and pass over it.
    p.poly({x - r * 0.5, y - r * 0.3, x + r * 0.5, y - r * 0.3, x + r * 0.35, y - r * 0.7,
            x - r * 0.35, y - r * 0.7},
           solid("#2b1640", 0.8), false);
    // The angle is measured from the top and grows clockwise: sine moves right and the cosine is
    // subtracted because y grows downwards. Marks at 0, 3, 6 and 9 are twice as large as the rest.
    for (int t = 0; t < 12; ++t) {
        const double a = t * kPi / 6;
        p.circle(x + std::sin(a) * r * 0.82, y - std::cos(a) * r * 0.82, t % 3 ? 1.5 : 3,
                 solid("#3a2414"), false);
    }
    // The hands are fixed shares of the radius, so the clocks drawn here agree on the time.
    p.line({x, y, x + r * 0.45, y - r * 0.3}, 3, "#3a2414");
    p.line({x, y, x - r * 0.1, y + r * 0.7}, 2, "#3a2414");
    p.circle(x, y, 3, solid(kGoldDeep), false);
}

void rug(Painter& p, double x, double y, double w, double h, const std::string& a,
         const std::string& b) {
    // a patterned carpet in perspective, its far edge narrower
    const double in = w * 0.08;
    // The far edge is shorter by 8 percent of the width at both sides: a rug 300 wide is 252 at
    // the back. The shapes that follow are set inside it with larger insets at the front than at
    // the back, so the border follows the perspective.
    p.poly({x + in, y, x + w - in, y, x + w, y + h, x, y + h}, solid(a), false);
    p.poly({x + in + 14, y + 8, x + w - in - 14, y + 8, x + w - 18, y + h - 10, x + 18, y + h - 10},
           solid(b), false);
    p.poly(
        {x + in + 26, y + 16, x + w - in - 26, y + 16, x + w - 32, y + h - 18, x + 32, y + h - 18},
        vertical({darker(a, 0.1), a}), false);
    const double cx = x + w / 2, cy = y + h / 2;
    p.poly({cx - w * 0.16, cy, cx, cy - h * 0.26, cx + w * 0.16, cy, cx, cy + h * 0.26}, solid(b),
           false);
    p.poly({cx - w * 0.08, cy, cx, cy - h * 0.13, cx + w * 0.08, cy, cx, cy + h * 0.13},
           solid(darker(a, 0.3)), false);
    // The fringe is on the front edge alone and adds 7 below y + h.
    for (double fx = x + 4; fx < x + w - 4; fx += 7)  // fringe
        p.line({fx, y + h, fx, y + h + 7}, 1.5, paler(b, 0.3), 0.8);
}

void pegRail(Painter& p, double x, double y, double w, int pegs, const std::string& wood) {
    p.rect(x, y, w, 12, vertical({lit(wood, 0.3), darker(wood, 0.35)}), false);
    bead(p, x, x + w, y + 1);
    for (int i = 0; i < pegs; ++i) {
        // Pegs stand in the middle of equal shares: four on a rail of 200 come at 25, 75, 125 and
        // 175. With no pegs the loop does not run, so nothing is divided by zero.
        const double px = x + w * (i + 0.5) / pegs;
        p.circle(px, y + 14, 5, solid(kGoldDeep), false);
    }
}

void bunting(Painter& p, double x0, double x1, double y, double sag) {
    static const char* flags[] = {"#8e2a37", "#e8c15a", "#2f5f4f", "#f4ecd8"};
    std::vector<double> rope;
    // One flag for each 34 of span. The distance has to be at least 34 so that n is 1 or more,
    // because the rope points are divided by it.
    const int n = static_cast<int>((x1 - x0) / 34);
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // A parabola that is zero at both ends and exactly sag in the middle, since 4 * 0.5 * 0.5
        // is 1.
        rope.insert(rope.end(), {x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)});
    }
    p.line(rope, 1.5, "#3a2a1a");
    for (int i = 0; i < n; ++i) {
        // rope is a flat list of x and y values, so point i is at 2 * i and the next at 2 * i + 2.
        // There are n + 1 points, which keeps the last read inside the list. The flags hang from
        // the rope's own points and so follow its slope.
        const double fx = rope[2 * i], fy = rope[2 * i + 1], gx = rope[2 * i + 2],
                     gy = rope[2 * i + 3];
        p.poly({fx + 2, fy, gx - 2, gy, (fx + gx) / 2, (fy + gy) / 2 + 26}, solid(flags[i % 4]),
               false);
    }
}

void hangingHerbs(Painter& p, double x, double y, int count) {
    p.line({x - 10, y, x + count * 34, y}, 2, "#5a3a1a");
    // Bunches hang 34 apart and the pole is as long as count requires, so the caller sets the
    // width through the number alone.
    for (int i = 0; i < count; ++i) {
        const double hx = x + i * 34 + 8;
        p.line({hx, y, hx, y + 14}, 1.5, "#5a3a1a");
        const std::string c = i % 3 == 0 ? "#6a7a3a" : i % 3 == 1 ? "#8a9a4a" : "#8a5a7a";
        p.poly({hx - 10, y + 14, hx + 10, y + 14, hx + 4, y + 58, hx - 4, y + 58},
               vertical({darker(c, 0.2), c}), false);
        // The band is painted after the leaves to cover the spot where stalk and bunch meet.
        p.rect(hx - 6, y + 12, 12, 5, solid("#c8a060"), false);
    }
}

void copperPans(Painter& p, double x, double y, int count) {
    p.rect(x - 10, y, count * 62 + 10, 6, solid("#3a3a3e"), false);
    for (int i = 0; i < count; ++i) {
        // Radii cycle through 16, 21 and 26. The largest pan is 52 across and the spacing 62, so
        // neighbours do not touch.
        const double cx = x + 24 + i * 62, r = 16 + (i % 3) * 5;
        p.circle(cx, y + 8, 3, solid("#3a3a3e"), false);
        p.rect(cx - 3, y + 8, 6, 30, solid("#8a4a20"), false);
        // The centre drops by the radius, so the pans' upper edges share one height at y + 38 and
        // the handles can have one length.
        p.circle(cx, y + 38 + r, r, across({"#7a3a14", "#e89a5a", "#a0522d"}), false);
        p.circle(cx - r * 0.35, y + 38 + r * 0.7, r * 0.25, solid("#ffd0a0", 0.4), false);
    }
}

void basket(Painter& p, double x, double y, double w, double h) {
    floorShadow(p, x, y + h, w);
    // The foot is 12 percent narrower at both sides than the rim, and the upright canes drawn
    // below lean inwards to match it.
    p.poly({x, y, x + w, y, x + w * 0.88, y + h, x + w * 0.12, y + h},
           vertical({"#c8964a", "#7a5424"}), false);
    for (double by = y + 6; by < y + h; by += 7)
        p.line({x + 3, by, x + w - 3, by}, 2, "#6a4418", 0.5);
    for (double bx = x + 8; bx < x + w; bx += 12)
        p.line({bx, y, bx - (bx - x - w / 2) * 0.12, y + h}, 1.5, "#e8c080", 0.35);
    p.ellipse(x - 2, y - 5, w + 4, 10, solid("#a07430"));
    p.ledge(x + 6, x + w - 6, y - 2);
}

void stove(Painter& p, double x, double y, double w, double h) {
    // a black range with brass rails, a copper hood and a glowing grate
    floorShadow(p, x, y + h, w);
    // The hood rises 150 above y, so the caller needs that much free wall over the range.
    p.poly({x + w * 0.1, y - 150, x + w * 0.9, y - 150, x + w + 10, y - 40, x - 10, y - 40},
           across({"#6a3010", "#d0804a", "#8a4420"}), false);
    p.rect(x - 10, y - 44, w + 20, 8, solid(kGoldDeep), false);
    p.rect(x, y, w, h, vertical({"#3a3438", "#18141a"}), false);
    p.rect(x - 6, y - 10, w + 12, 12, vertical({"#5a5458", "#2a262a"}), false);
    p.rect(x - 8, y + 20, w + 16, 6, vertical({kGold, kGoldDeep}), false);
    for (int d = 0; d < 2; ++d) {
        // Each door takes half the width less 24, starting 12 in. At w 160 the doors begin at 12
        // and 92 and are 56 wide.
        const double dx = x + 12 + d * (w / 2);
        p.round(dx, y + 40, w / 2 - 24, h - 60, 6, vertical({"#2a2428", "#0e0a0c"}), false);
        p.circle(dx + (w / 2 - 24) / 2, y + 40 + (h - 60) / 2, 6, solid(kGold), false);
    }
    p.rect(x + w * 0.3, y + h - 28, w * 0.4, 14, vertical({"#ffb040", "#c03a10"}), false);
    glow(p, x + w / 2, y + h - 20, 60, 0.3);
    // The surface is the hob plate, between the range and its hood, so items stand under the
    // copper.
    p.ledge(x, x + w, y - 10);
}

void oven(Painter& p, double x, double y, double w, double h) {
    // a brick bread oven with a domed mouth and a fire, a shelf of brick above
    p.rect(x, y, w, h, solid("#6a3424"), false);
    // Courses are counted from the oven's own top, so the pattern stays the same wherever it is
    // placed. The width limit cuts the last brick flush: at w 100 the one starting at 72 is 27
    // wide and ends at 100.
    for (double by = y; by < y + h; by += 20)
        for (double bx = x + (static_cast<int>((by - y) / 20) % 2) * 18; bx < x + w - 4; bx += 36)
            p.rect(bx + 1, by + 1, std::min(34.0, x + w - bx - 1), 18,
                   vertical({"#b0603a", "#7a3a24"}), false);
    const double mw = w * 0.56, mx = x + (w - mw) / 2, my = y + h * 0.35;
    // The surround is 12 larger than the mouth at the top and sides but shares its lower edge, so
    // it shows as a rim with no bar across the floor.
    p.poly(archPts(mx - 12, my - 12, mw + 24, y + h - my + 12), solid("#d8c0a0"), false);
    p.poly(archPts(mx, my, mw, y + h - my), vertical({"#1a0806", "#3a1208"}), false);
    // The glow is spread over the brickwork before the flames, so the wall around the mouth is
    // warmed too.
    glow(p, mx + mw / 2, y + h - 24, mw, 0.5);
    for (int f = 0; f < 4; ++f) {
        const double fx = mx + mw * (0.2 + 0.2 * f);
        p.poly({fx - 14, y + h - 6, fx, y + h - 50 - (f % 2) * 16, fx + 14, y + h - 6},
               vertical({"#ffe27a", "#ff8a2a", "#c03a1a"}), false);
    }
    p.rect(x - 14, y - 16, w + 28, 18, vertical({"#c08060", "#6a3424"}), false);
    bead(p, x - 14, x + w + 14, y - 2);
    p.ledge(x - 10, x + w + 10, y - 16);
}

void archway(Painter& p, double x, double y, double w, double h, const std::string& stone) {
    // a vaulted arch into the dark: voussoirs round the opening, a keystone, light on the sill
    const double r = w / 2;
    // The outer outline is 26 larger at the sides and top and ends at the same foot. Its curve has
    // the radius r + 26 and the same centre as the opening, so the ring is equally thick all
    // round.
    p.poly(archPts(x - 26, y - 26, w + 52, h + 26),
           across({darker(stone, 0.4), paler(stone, 0.15), darker(stone, 0.4)}), false);
    p.poly(archPts(x, y, w, h), vertical({"#060404", "#140c08", "#2a1a10"}), false);
    // Joints are drawn every 15 degrees from the opening's edge to the outer edge, both measured
    // from that shared centre.
    for (int v = 0; v <= 12; ++v) {
        const double a = kPi * v / 12;
        const double ix = x + r - std::cos(a) * r, iy = y + r - std::sin(a) * r;
        const double ox = x + r - std::cos(a) * (r + 26), oy = y + r - std::sin(a) * (r + 26);
        p.line({ix, iy, ox, oy}, 2, darker(stone, 0.55), 0.7);
    }
    // The two values are the left edges of the side strips, each 26 wide. Courses start 30 below
    // the point where the curve begins, so they stay apart from the fan of joints.
    for (const double sx : {x - 26, x + w}) {  // jambs in courses
        for (double sy = y + r + 30; sy < y + h; sy += 34)
            p.line({sx, sy, sx + 26, sy}, 2, darker(stone, 0.55), 0.7);
    }
    // The keystone is painted after the joints and covers the one at the very top.
    p.poly({x + r - 16, y - 30, x + r + 16, y - 30, x + r + 10, y + 4, x + r - 10, y + 4},
           vertical({paler(stone, 0.3), stone}), false);
    // steps going down into the dark
    for (int k = 0; k < 4; ++k)
        p.rect(x + 10 + k * 8, y + h - 18 - k * 22, w - 20 - k * 16, 6,
               solid(paler(stone, 0.1), 0.5 - k * 0.1), false);
}

void banner(Painter& p, double x, double y, double w, double h, const std::string& cloth) {
    p.rect(x - 10, y - 6, w + 20, 8, vertical({kGold, kGoldDeep}), false);
    // The lower edge is notched upwards by 0.4 of the width: a banner 80 by 200 has its notch at
    // 168. It has to be taller than that share of its width.
    p.poly({x, y, x + w, y, x + w, y + h, x + w / 2, y + h - w * 0.4, x, y + h},
           across({darker(cloth, 0.35), paler(cloth, 0.1), cloth, darker(cloth, 0.35)}), false);
    p.line({x + 6, y + 8, x + w - 6, y + 8}, 2, kGold, 0.8);
    // a gold shield with a chevron and three stars
    const double cx = x + w / 2, sy = y + h * 0.2, sw = w * 0.56, sh = h * 0.42;
    p.poly({cx - sw / 2, sy, cx + sw / 2, sy, cx + sw / 2, sy + sh * 0.55, cx, sy + sh, cx - sw / 2,
            sy + sh * 0.55},
           vertical({kGold, kGoldDeep}), false);
    p.poly({cx - sw / 2, sy + sh * 0.62, cx, sy + sh * 0.28, cx + sw / 2, sy + sh * 0.62,
            cx + sw / 2, sy + sh * 0.78, cx, sy + sh * 0.44, cx - sw / 2, sy + sh * 0.78},
           solid(darker(cloth, 0.2)), false);
    // The first number is a share of the shield's width from its centre and the second a share of
    // its height from the top, so the stars move and scale with the shield.
    for (const auto& [dx, dy] :
         {std::pair{-0.28, 0.16}, std::pair{0.28, 0.16}, std::pair{0.0, 0.7}}) {
        std::vector<double> star;
        // Ten points 36 degrees apart alternate between the outer and inner radius, starting with
        // an outer one straight up.
        for (int k = 0; k < 10; ++k) {
            const double a = k * kPi / 5, rr = k % 2 ? sw * 0.05 : sw * 0.11;
            star.insert(star.end(),
                        {cx + dx * sw + rr * std::sin(a), sy + dy * sh - rr * std::cos(a)});
        }
        p.poly(star, solid(darker(cloth, 0.2)), false);
    }
}

void potPlant(Painter& p, double x, double floorY, double h) {
    // x is the centre of the pot here, not its left edge, so the shadow is shifted by half its
    // width.
    floorShadow(p, x - 26, floorY, 52);
    for (int i = 0; i < 7; ++i) {
        // Seven stems fan from -70 to 68 degrees off the vertical, 23 apart, so the plant is close
        // to symmetrical.
        const double a = (-70 + i * 23) * kPi / 180;
        const double tx = x + std::sin(a) * h * 0.55, ty = floorY - h * 0.4 - std::cos(a) * h * 0.5;
        p.line({x, floorY - h * 0.35, tx, ty}, 3, "#3a5a2a");
        p.ellipse(tx - 16, ty - 8, 32, 16, solid(i % 2 ? "#4a7a3a" : "#3a6a2e"));
    }
    // The pot reaches slightly higher than the stems' starting point and is painted after them, so
    // they seem to grow out of it.
    p.poly({x - 24, floorY - h * 0.38, x + 24, floorY - h * 0.38, x + 16, floorY, x - 16, floorY},
           across({"#6a2a1a", "#c86a3a", "#7a3420"}), false);
    p.rect(x - 27, floorY - h * 0.4, 54, 8, solid(kGoldDeep), false);
}

void conservatory(Painter& p, double x, double y, double w, double h, int cols, int rows) {
    // glass tinted by the evening, held in dark iron bars with arched heads and gilt bolts
    p.rect(x, y, w, h, vertical({"#ffe0b0", "#c8e8d0"}), false);
    // Makes the gradient just added see-through, so the scene behind the glass remains visible. It
    // has to follow directly after that rect.
    p.commands().back()["fill"]["alphas"] = {0.18, 0.3};
    // cols must be at least 1, as it divides the width. rows is divided by inside its own loop and
    // may be 0.
    const double cw = w / cols;
    for (int c = 0; c < cols; ++c) {
        const double cx = x + c * cw;
        p.line(archPts(cx + 8, y + 10, cw - 16, h * 0.4), 3, "#1e2a22", 0.9);
        p.poly({cx + 14, y + 30, cx + 34, y + 30, cx + 14, y + 90}, solid("#ffffff", 0.22), false);
    }
    // One more bar than there are columns, so both sides are closed. The bars go over the arches,
    // whose ends are set 8 in from the column lines.
    for (int c = 0; c <= cols; ++c)
        p.rect(x + c * cw - 4, y, 8, h, across({"#101812", "#3a4a3e", "#101812"}), false);
    // Starting at 1 leaves the top edge without a crossbar, while the last one lies on the lower
    // edge. Bolts are added after the bar so they sit on each crossing.
    for (int r = 1; r <= rows; ++r) {
        const double ry = y + r * h / rows;
        p.rect(x, ry - 3, w, 6, vertical({"#3a4a3e", "#101812"}), false);
        for (int c = 0; c <= cols; ++c) p.circle(x + c * cw, ry, 3, solid(kGold, 0.9), false);
    }
}

void forgeHearth(Painter& p, double x, double y, double w, double h) {
    // a brick hearth at waist height, its coals glowing under an iron hood
    const double top = y + h * 0.55;
    // The hood widens downwards and ends 20 above the hearth, leaving a gap in which the coals and
    // flames are seen.
    p.poly({x + w * 0.2, y, x + w * 0.8, y, x + w, top - 20, x, top - 20},
           across({"#2a2428", "#5a5058", "#2a2428"}), false);
    // The flue runs from the top of the picture to the hood, so its length follows from y.
    p.rect(x + w * 0.35, 0, w * 0.3, y, across({"#2a2428", "#4a4048", "#2a2428"}), false);
    for (double ry = y + 20; ry < top - 20; ry += 24)
        for (double rx = x + w * 0.22; rx < x + w * 0.8; rx += 40)
            p.circle(rx, ry, 2.5, solid("#8a7a80", 0.7), false);
    glow(p, x + w / 2, top, w * 0.8, 0.55);
    p.rect(x, top, w, y + h - top, solid("#5a2a1a"), false);
    // Same method as the brickwork in oven, with courses counted from the hearth's top and the
    // last brick cut to the side.
    for (double by = top; by < y + h; by += 22)
        for (double bx = x + (static_cast<int>((by - top) / 22) % 2) * 20; bx < x + w - 4; bx += 40)
            p.rect(bx + 1, by + 1, std::min(38.0, x + w - bx - 1), 20,
                   vertical({"#9a4a2a", "#5a2a1a"}), false);
    Rng r = rngAt(x, y, 21);
    p.rect(x - 6, top - 14, w + 12, 16, vertical({"#6a6068", "#2a2428"}), false);
    // Coals are spread from 0.15 to 0.85 of the width and lie just on the slab, in two colours at
    // random. The flames come afterwards, so they rise in front.
    for (int c = 0; c < 16; ++c)
        p.circle(x + w * 0.15 + r.real(0, w * 0.7), top - 16 + r.real(-4, 4), r.real(6, 12),
                 solid(r.chance(0.5) ? "#ffb040" : "#e0501a"), false);
    for (int f = 0; f < 4; ++f) {
        const double fx = x + w * (0.3 + 0.13 * f);
        p.poly({fx - 12, top - 18, fx, top - 60 - (f % 2) * 20, fx + 12, top - 18},
               vertical({"#ffe27a", "#ff8a2a"}), false);
    }
    // Only the slab's ends are recorded as surfaces, an eighth of the width at most, so that
    // nothing is placed in the fire.
    p.ledge(x - 2, x + w * 0.12, top - 14);
    p.ledge(x + w * 0.88, x + w + 2, top - 14);
}

void toolRack(Painter& p, double x, double y, double w) {
    // a rail of pegs with tongs, horseshoes and a ladle hung on it
    p.rect(x, y, w, 12, vertical({"#6a4a2a", "#3a2414"}), false);
    // Whole tools only: a rail of 200 holds three and the remaining 20 stay bare at the right.
    const int n = static_cast<int>(w / 60);
    for (int i = 0; i < n; ++i) {
        const double px = x + 30 + i * 60;
        p.circle(px, y + 14, 4, solid(kGoldDeep), false);
        switch (i % 3) {
            case 0:  // tongs
                p.line({px - 2, y + 14, px - 8, y + 90}, 3, "#2a2a30");
                p.line({px + 2, y + 14, px + 8, y + 90}, 3, "#2a2a30");
                break;
            case 1: {  // a horseshoe
                std::vector<double> arc;
                for (int k = 0; k <= 10; ++k) {
                    // The angle runs from 18 to 162 degrees, where sine is positive and so points
                    // down the picture. The shoe curves at the bottom and its open ends face up.
                    const double a = kPi * (0.1 + 0.8 * k / 10.0);
                    arc.insert(arc.end(), {px + 14 * std::cos(a), y + 34 + 16 * std::sin(a)});
                }
                p.line(arc, 6, "#4a4a52");
                break;
            }
            default:  // a ladle
                p.line({px, y + 14, px, y + 70}, 3, "#3a3a40");
                p.ellipse(px - 10, y + 66, 20, 14, solid("#3a3a40"));
        }
    }
}

void domeSlit(Painter& p, double x, double w, double bottom) {
    // the dome's ribs curving up to an open slit full of stars
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0, bx = t * kW;
        // Seven ribs start evenly spaced along the bottom. Each moves 35 percent of the way to the
        // slit's centre by mid height, and at the top they crowd to within 5 percent of their
        // offset. The slit is painted later and covers where they meet.
        p.line({bx, bottom, bx + (x + w / 2 - bx) * 0.35, bottom * 0.45,
                x + w / 2 + (bx - kW / 2) * 0.05, 0},
               6, "#1a1424", 0.7);
    }
    p.rect(x, 0, w, bottom, vertical({"#050a20", "#1a2a5a"}), false);
    Rng r = rngAt(x, w, 17);
    // Stars keep 6 away from the sides, so the slit has to be wider than 12. The shutters are
    // drawn after them.
    for (int i = 0; i < 40; ++i)
        p.circle(x + r.real(6, w - 6), r.real(6, bottom - 10), r.real(0.8, 2.2),
                 solid("#fff6d0", r.real(0.5, 1)), false);
    for (const double sx : {x - 10, x + w})  // the slit's shutters
        p.rect(sx, 0, 10, bottom, across({"#3a3044", "#6a5a74", "#2a2034"}), false);
    p.rect(x - 20, bottom, w + 40, 12, vertical({"#6a5a74", "#2a2034"}), false);
    bead(p, x - 20, x + w + 20, bottom + 1);
}

void starChart(Painter& p, double cx, double cy, double r) {
    p.circle(cx, cy, r + 8, vertical({kGold, kGoldDeep}), false);
    p.circle(cx, cy, r, vertical({"#1a2450", "#0a1030"}), false);
    // A circle without fill, given its thin line by the next statement, which edits the last
    // command.
    p.circle(cx, cy, r * 0.6, nullptr, false);
    p.commands().back()["line"] = stroke(1, kGold, 0.5);
    // Named rr because r is already the radius. The seed depends on the centre alone, so resizing
    // a chart scales its constellation and does not change it.
    Rng rr = rngAt(cx, cy, 13);
    std::vector<double> shape;
    // Angle and distance are both random, but the distance stays between 0.2 and 0.85 of the
    // radius, so no star touches the rim.
    for (int i = 0; i < 6; ++i) {
        const double a = rr.real(0, 2 * kPi), d = rr.real(0.2, 0.85) * r;
        shape.insert(shape.end(), {cx + std::cos(a) * d, cy + std::sin(a) * d});
        // The list is flat, so the point just added is its last two values.
        p.circle(shape[shape.size() - 2], shape.back(), 2.5, solid("#fff6d0"), false);
    }
    // Joins the stars in the order they were drawn as an open chain, giving five segments for six
    // stars.
    p.line(shape, 1, "#fff6d0", 0.5);
}

void toyTrain(Painter& p, double x, double y, int cars) {
    // a painted tin engine and its carriages on a length of track; y is the rail
    p.rect(x - 20, y, 130 + cars * 80, 4, solid("#5a5a60"), false);
    for (double sx = x - 16; sx < x + 110 + cars * 80; sx += 14)
        p.rect(sx, y + 4, 8, 4, solid("#5a3a20"), false);
    // The engine stands at the right end, after cars carriages of 80. With none it stands at x,
    // and the track still reaches 110 past its start.
    const double ex = x + cars * 80;
    p.rect(ex, y - 46, 40, 36, vertical({"#c83a3a", "#7a1f1f"}), false);                // cab
    p.rect(ex + 36, y - 32, 60, 22, across({"#1b5a6b", "#3a8a9b", "#1b5a6b"}), false);  // boiler
    p.rect(ex + 74, y - 50, 12, 18, solid("#2a2a2e"), false);                           // chimney
    p.rect(ex - 4, y - 52, 48, 7, solid(kGold), false);
    p.rect(ex + 6, y - 40, 16, 14, solid("#fff0b0"), false);
    // Wheel centres are 8 above the rail and the radius is 9, so the engine's wheels sink one unit
    // into it. The carriages use 8 and just touch.
    for (const double wx : {ex + 14, ex + 50, ex + 82}) {
        p.circle(wx, y - 8, 9, solid("#2a2a2e"), false);
        p.circle(wx, y - 8, 3.5, solid(kGold), false);
    }
    static const char* colours[] = {"#e8c15a", "#8e2a37", "#3f6f4f"};
    for (int c = 0; c < cars; ++c) {
        const double cx = x + c * 80;
        p.rect(cx, y - 34, 68, 24, vertical({colours[c % 3], darker(colours[c % 3], 0.35)}), false);
        // The coupling starts inside the carriage, 68 wide, and bridges the gap to the next
        // vehicle 80 further on.
        p.rect(cx + 66, y - 20, 14, 4, solid("#2a2a2e"), false);
        for (const double wx : {cx + 14, cx + 54}) p.circle(wx, y - 8, 8, solid("#2a2a2e"), false);
    }
}

void balloonMobile(Painter& p, double cx, double y, double len) {
    // The cord starts at the top of the picture, so y is both its length and the height of the
    // crossbar.
    p.line({cx, 0, cx, y}, 1.5, "#3a2a1a");
    p.line({cx - 60, y, cx + 60, y}, 2.5, kGoldDeep);
    static const char* colours[] = {"#c83a3a", "#e8c15a", "#1b7a8b"};
    for (int i = 0; i < 3; ++i) {
        // The outer two hang at 0.6 of len and the middle one at 0.85. With len 100 their tops lie
        // 10 and 35 under the bar; a len much below 84 would push the outer ones over it.
        const double bx = cx - 60 + i * 60, by = y + len * (0.6 + 0.25 * (i % 2));
        // The string ends inside the balloon's outline and is painted first, so the balloon hides
        // its end.
        p.line({bx, y, bx, by - 26}, 1, "#3a2a1a");
        p.ellipse(bx - 20, by - 50, 40, 48,
                  across({darker(colours[i], 0.3), paler(colours[i], 0.2), colours[i]}));
        p.rect(bx - 8, by, 16, 12, solid("#8a5a2a"), false);
        p.line({bx - 12, by - 6, bx - 8, by}, 1, "#3a2a1a");
        p.line({bx + 12, by - 6, bx + 8, by}, 1, "#3a2a1a");
    }
}

void garmentRail(Painter& p, double x, double y, double w, int count) {
    // a brass rail of coats and dresses on their hangers, a tape measure at its end
    p.rect(x - 6, y - 3, w + 12, 6, vertical({kGold, kGoldDeep}), false);
    static const char* cloths[] = {"#6a1f2e", "#2f4f6a", "#8a6a3a", "#4a5a3a", "#7a3a6a"};
    for (int i = 0; i < count; ++i) {
        // c is 0.42 of the space for one garment, so the widest skirt takes 84 percent of it. Five
        // garments on a rail of 300 have 60 each and a skirt of about 50, which leaves a gap
        // between them.
        const double cx = x + w * (i + 0.5) / count, c = w / count * 0.42;
        const std::string cloth = cloths[i % 5];
        p.line({cx, y + 3, cx, y + 10}, 2, "#5a5a60");
        p.poly({cx - c * 0.7, y + 18, cx, y + 10, cx + c * 0.7, y + 18}, solid("#8a5a2a"), false);
        // Coats and dresses alternate while the cloths repeat every five, so the same pairing
        // returns after ten garments.
        if (i % 2 == 0) {  // a coat with lapels and buttons
            p.poly({cx - c * 0.7, y + 18, cx + c * 0.7, y + 18, cx + c * 0.8, y + 110, cx - c * 0.8,
                    y + 110},
                   across({darker(cloth, 0.3), paler(cloth, 0.1), darker(cloth, 0.35)}), false);
            p.poly({cx - c * 0.3, y + 18, cx, y + 60, cx + c * 0.3, y + 18},
                   solid(darker(cloth, 0.45)), false);
            for (int b = 0; b < 3; ++b) p.circle(cx, y + 68 + b * 14, 2.5, solid(kGold), false);
        } else {  // a dress with a full skirt and a sash
            p.poly({cx - c * 0.45, y + 18, cx + c * 0.45, y + 18, cx + c * 0.35, y + 50, cx + c,
                    y + 118, cx - c, y + 118, cx - c * 0.35, y + 50},
                   across({darker(cloth, 0.3), paler(cloth, 0.15), darker(cloth, 0.3)}), false);
            p.rect(cx - c * 0.38, y + 46, c * 0.76, 6, solid(kGold, 0.9), false);
        }
    }
    p.line({x + w + 6, y, x + w + 10, y + 60, x + w + 2, y + 90}, 4, "#e8d070");
}

void alembic(Painter& p, double x, double y) {
    // a copper still over a spirit burner, its swan neck running down into a glass flask
    p.rect(x + 10, y - 22, 60, 22, vertical({"#3a3a40", "#1a1a20"}), false);
    p.ellipse(x + 30, y - 30, 20, 12, vertical({"#fff0a0", "#ff8a2a"}));
    p.circle(x + 40, y - 62, 34, across({"#7a3a14", "#e89a5a", "#a0522d"}), false);
    p.circle(x + 28, y - 74, 8, solid("#ffd0a0", 0.45), false);
    p.rect(x + 32, y - 104, 16, 14, across({"#7a3a14", "#e89a5a", "#7a3a14"}), false);
    p.line({x + 40, y - 104, x + 60, y - 124, x + 100, y - 118, x + 150, y - 70}, 6, "#c07a3a");
    p.line({x + 150, y - 70, x + 154, y - 56}, 4, "#c07a3a");
    // The glass is a pale see-through circle and the green liquid a smaller one set lower inside
    // it, so a clear band remains at the top.
    p.circle(x + 158, y - 26, 24, solid("#bcd4ff", 0.35), false);
    p.circle(x + 158, y - 20, 18, solid("#6ac06a", 0.6), false);
    p.rect(x + 152, y - 58, 12, 16, solid("#bcd4ff", 0.4), false);
    p.circle(x + 150, y - 32, 5, solid("#ffffff", 0.5), false);
    // The halo is laid over the finished still, so it tints the copper as well as the air around
    // the flame.
    glow(p, x + 40, y - 30, 60, 0.3);
    p.keepClear(x, x + 90, y - 110, y + 2);
}

// ---- outdoors

void duskSky(Painter& p, const std::string& top, const std::string& bottom, double horizon) {
    // Goes 40 below the horizon so that ground or water painted from that line leaves no gap.
    p.rect(0, 0, kW, horizon + 40, vertical({top, mix(top, bottom, 0.55), bottom}), false);
    // The warm patch is centred on the horizon, right of the middle, and its lower half is meant
    // for the ground to cover. Call this before the things that stand in front.
    p.ellipse(kW * 0.35, horizon - 120, kW * 0.6, 240, radial("#ffb870", 0.35, 0));
    // Seeded by the horizon alone, so skies with the same horizon share their clouds whatever
    // their colours.
    Rng r = rngAt(horizon, 1, 1);
    for (int i = 0; i < 5; ++i) {  // long thin clouds lit from below
        const double cx = r.real(0, kW), cy = r.real(40, horizon * 0.6), cw = r.real(120, 260);
        p.ellipse(cx, cy, cw, 12, solid(mix(bottom, "#ffd0a0", 0.4), 0.45));
        p.ellipse(cx + 20, cy + 6, cw * 0.7, 6, solid("#ffe0b0", 0.35));
    }
}

void townHouse(Painter& p, double x, double y, double w, double h, const std::string& wall,
               const std::string& roof) {
    // a tall narrow house with a curved gable, timbered upper floor and lit windows
    const std::string dark = darker(wall, 0.4);
    p.rect(x, y, w, h, across({wall, darker(wall, 0.15), dark}), false);
    // The gable rises half the width above y and the chimney another 30. A house 120 wide
    // therefore needs 90 free above the height it is given.
    const double g = w * 0.5;
    p.poly({x, y, x + w * 0.1, y - g * 0.5, x + w * 0.25, y - g * 0.6, x + w * 0.35, y - g,
            x + w * 0.65, y - g, x + w * 0.75, y - g * 0.6, x + w * 0.9, y - g * 0.5, x + w, y},
           vertical({lit(wall, 0.1), wall}), false);
    p.rect(x + w * 0.36, y - g - 10, w * 0.28, 12, solid(roof), false);
    p.rect(x + w * 0.72, y - g - 30, w * 0.1, 40, solid(darker(roof, 0.2)), false);
    // timbering on the upper floor
    for (double tx = x + 4; tx < x + w - 4; tx += w / 5)
        p.rect(tx, y + 4, 5, h * 0.4, solid(darker(roof, 0.3), 0.8), false);
    p.rect(x, y + h * 0.42, w, 6, solid(darker(roof, 0.3)), false);
    Rng r = rngAt(x, y, 9);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 2; ++c) {
            // The top row lies in the gable, above y, and the rows below follow at 0.3 of h. The
            // door is painted after the windows and covers what it overlaps.
            const double wx = x + w * (0.18 + 0.42 * c), wy = y - g * 0.5 + row * (h * 0.3) + 8;
            // Leaves out a window that would come within 10 of the ground. At w 60 and h 80 the
            // third row starts at 41 and ends at 71, past the limit of 70. The test comes before
            // the random draw, so a skipped window uses none.
            if (wy + 30 > y + h - 10) continue;
            const bool on = r.chance(0.65);
            // The halo goes under the pane, so the glass stays bright and the wall around it is
            // warmed.
            if (on) glow(p, wx + w * 0.11, wy + 14, 40, 0.25);
            p.round(wx, wy, w * 0.22, 30, w * 0.11,
                    vertical(on ? std::vector<std::string>{"#ffe39a", "#f0a040"}
                                : std::vector<std::string>{"#2a2030", "#3a2a3a"}),
                    false);
            p.rect(wx + w * 0.105, wy, 2, 30, solid(dark), false);
            p.rect(wx - 3, wy + 30, w * 0.22 + 6, 4, solid(paler(wall, 0.2)), false);
        }
    // a door with its fanlight
    p.round(x + w * 0.38, y + h - 46, w * 0.24, 46, w * 0.12,
            vertical({darker(roof, 0.2), "#2a1410"}), false);
}

void tree(Painter& p, double x, double y, double h, const std::string& leaves) {
    // a lime tree: a twisting trunk and clumps lit warm on one side
    p.poly({x - 10, y, x - 5, y - h * 0.45, x - 14, y - h * 0.6, x + 2, y - h * 0.5, x + 14,
            y - h * 0.62, x + 6, y - h * 0.42, x + 12, y},
           across({"#2a1a14", "#5a3a24", "#2a1a14"}), false);
    // The crown follows the trunk because its clumps, starting at 0.55 of the height, have to hide
    // the forked top.
    foliage(p, x, y, h, leaves, {9, 0.28, 0.55, 0.95, 0.22, 0.25, 0.15, 0.1});
    p.ellipse(x - h * 0.25, y - 8, h * 0.5, 16, radial("#000000", 0.35, 0));
}

void stall(Painter& p, double x, double y, double w, double h, const std::string& a,
           const std::string& b) {
    // a market stall: carved posts, a scalloped striped awning, a counter of crates
    const double top = y + h * 0.55;
    // The area begins at the counter's top and goes to just below the foot. The space between
    // counter and awning is left out, as the goods are shown there.
    p.keepClear(x, x + w, top - 10, y + h + 4);
    for (const double px : {x + 6, x + w - 18})
        p.rect(px, y, 12, h, across({"#3a2214", "#8a5a34", "#3a2214"}), false);
    p.rect(x, y, w, 26, solid(darker(a, 0.3)), false);
    // Stripes are about 40 wide but there are at least four: 240 gives six. Even ones take a and
    // odd ones b.
    const int stripes = std::max(4, static_cast<int>(w / 40));
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + w * i / stripes, sw = w / stripes;
        p.poly({sx, y - 20, sx + sw, y - 20, sx + sw, y + 26, sx, y + 26},
               vertical({i % 2 ? b : a, darker(i % 2 ? b : a, 0.2)}), false);
        // An ellipse in the stripe's own colour, centred near its lower edge, adds the rounded
        // flap. It has to follow its stripe to hide the straight edge.
        p.ellipse(sx, y + 14, sw, 26, solid(i % 2 ? b : a));
    }
    p.rect(x - 8, y - 28, w + 16, 10, vertical({kGold, kGoldDeep}), false);
    // the counter
    p.rect(x + 4, top, w - 8, y + h - top, vertical({"#8a5a34", "#4a2a18"}), false);
    for (double cx = x + 10; cx + 60 < x + w; cx += 70) {
        p.rect(cx, top + 14, 60, y + h - top - 20, solid("#6a4024", 0.8), false);
        p.line({cx, top + 30, cx + 60, top + 30}, 1.5, "#3a2214", 0.7);
    }
    p.rect(x, top - 10, w, 12, vertical({"#b88a5a", "#6a4024"}), false);
    bead(p, x, x + w, top);
    p.ledge(x + 6, x + w - 6, top - 10);
}

void boat(Painter& p, double x, double y, double w, const std::string& hull) {
    // a slender town boat with a curled prow and a gold rail
    const double h = w * 0.2;
    // h is a fifth of the length, and heights are counted from y near the waterline. A boat 200
    // long has h 40, with one tip 52 above y and the other 64.
    p.poly({x,           y - h * 1.3, x + w * 0.08, y - h * 0.2,  x + w * 0.2,
            y + h * 0.3, x + w * 0.8, y + h * 0.3,  x + w * 0.95, y - h * 0.2,
            x + w,       y - h * 1.6, x + w * 0.96, y - h * 1.5,  x + w * 0.9,
            y - h * 0.5, x + w * 0.1, y - h * 0.5,  x + w * 0.04, y - h * 1.2},
           vertical({paler(hull, 0.15), hull, darker(hull, 0.5)}), false);
    p.line({x + w * 0.1, y - h * 0.45, x + w * 0.9, y - h * 0.45}, 2.5, kGold);
    p.circle(x + w, y - h * 1.6, 5, solid(kGold), false);
    // its reflection
    p.ellipse(x + w * 0.1, y + h * 0.35, w * 0.8, h * 0.5, solid(darker(hull, 0.4), 0.35));
    // The surface is the flat part of the rail, half of h above y, and stays clear of the raised
    // ends.
    p.ledge(x + w * 0.15, x + w * 0.85, y - h * 0.5);
}

void quay(Painter& p, double x0, double x1, double y, double h) {
    p.rect(x0, y, x1 - x0, h, vertical({"#8a7a70", "#4a3a3a"}), false);
    // Blocks are laid in courses of 20 with alternate ones shifted by 30, half a block. The coping
    // is painted afterwards and covers the upper edge of the first course.
    for (double by = y + 14; by < y + h; by += 20)
        for (double bx = x0 + (static_cast<int>(by / 20) % 2) * 30; bx < x1; bx += 60)
            p.rect(bx, by, 58, 18, solid("#5a4a48", 0.35), false);
    p.rect(x0, y - 6, x1 - x0, 14, vertical({"#b0a098", "#6a5a58"}), false);
    // Bollards start 60 in and repeat every 260, so a quay across the full width has them at 60,
    // 320, 580 and 840. They are not recorded as surfaces and neither is the quay.
    for (double bx = x0 + 60; bx < x1 - 20; bx += 260) {  // bollards
        p.round(bx, y - 30, 22, 30, 8, vertical({"#4a4a50", "#1a1a20"}), false);
        p.ellipse(bx - 4, y - 34, 30, 10, solid("#5a5a60"));
    }
}

void forestFloor(Painter& p, double y, const std::string& a, const std::string& b) {
    // a clearing running back to the far trees: moss and fallen leaves, lit warm near the
    // lantern, a pale path winding from the back to the front; the whole of it a surface
    p.rect(0, y, kW, 600 - y, vertical({darker(a, 0.25), a, b}), false);
    // The path is mixed from the ground colours at both ends, so it fades with them and suits any
    // palette.
    const json path = vertical({mix(a, "#8a7a5a", 0.22), mix(b, "#7a6a4a", 0.35)});
    // The x values are fixed for a picture of this width, widening from 30 at the back to 360 at
    // the front. The bends lie up to 200 below y while the end is at 600, so y has to be under
    // 400.
    p.poly({500, y,   530, y,   560, y + 60,  520, y + 120, 600, y + 200,
            700, 600, 340, 600, 430, y + 200, 450, y + 120, 492, y + 60},
           path, false);
    Rng r = rngAt(y, 3, 5);
    for (int i = 0; i < 220; ++i) {
        // An exponent below 1 raises the random value, for example 0.5 becomes about 0.57, which
        // moves more leaves towards the front.
        const double ly = y + 4 + (600 - y - 4) * std::pow(r.real(0, 1), 0.8);
        // Leaves grow with distance from the back line. With y 360 the size goes from 1 to about
        // 6.3.
        const double lx = r.real(0, kW), sz = 1 + (ly - y) / 45;
        const char* c = i % 3 == 0 ? "#8a5a2a" : i % 3 == 1 ? "#6a7a3a" : "#a0702a";
        p.ellipse(lx, ly, sz * 2, sz, solid(c, 0.5));
    }
    for (int i = 0; i < 60; ++i) {  // tufts of grass, smaller further back
        // The same idea for the grass: with y 360 the scale k goes from about 0.43 at the back to
        // 1.2 at the front.
        const double gy = r.real(y + 8, 600), gx = r.real(0, kW), k = 0.4 + (gy - y) / 300;
        p.line({gx - 4 * k, gy, gx - 6 * k, gy - 10 * k, gx, gy, gx + 2 * k, gy - 12 * k,
                gx + 4 * k, gy, gx + 8 * k, gy - 9 * k},
               1.5, "#3a5a2a", 0.7);
    }
    // Ends at 490 like the floor in room: with y 360 it starts at 372 and is 118 deep.
    p.ledge(0, kW, y + 12, std::max(0.0, 490 - y - 12));
}

void mossBank(Painter& p, double x, double y, double w, double h) {
    // a low bank of moss with a dark lip in front; its top a floor of its own
    p.keepClear(x, x + w, y, y + h * 2);
    // An ellipse twice h tall, so y is its crest and h the height down to its widest part.
    p.ellipse(x, y, w, h * 2, vertical({"#4a6a2a", "#2a3a1a", "#141c10"}));
    p.ellipse(x + w * 0.1, y + 2, w * 0.8, h * 0.7, solid("#6a8a3a", 0.35));
    Rng r = rngAt(x, y, w);
    // One bright speck for each 12 of width, so the moss is equally dense on short and long banks.
    for (int i = 0; i < static_cast<int>(w / 12); ++i)
        p.circle(r.real(x + w * 0.1, x + w * 0.9), r.real(y + h * 0.3, y + h * 1.2), r.real(2, 4),
                 solid("#8aa04a", 0.5), false);
    p.ellipse(x + w * 0.05, y + h * 1.5, w * 0.9, h * 0.6, solid("#0a0e08", 0.45));
    // The fourth argument gives the surface depth, so things can stand at different distances on
    // the bank. With h 40 it runs from 12 to 54 below the crest.
    p.ledge(x + w * 0.12, x + w * 0.88, y + h * 0.3, h * 1.05);
}

void rootedTree(Painter& p, double x, double y, double h, const std::string& leaves) {
    // an old oak in front: a broad trunk, roots spread over the ground, their humps surfaces
    const double t = h * 0.09;
    // Half the spread of the trunk's foot is 2.4 * t: at h 300, t is 27 and that is about 65. The
    // area reaches up to where the trunk ends and the leaves take over.
    p.keepClear(x - t * 2.4, x + t * 2.4, y - h * 0.75, y + 6);
    p.poly({x - t * 2.4, y, x - t, y - h * 0.2, x - t * 0.8, y - h * 0.75, x + t * 0.8,
            y - h * 0.75, x + t, y - h * 0.2, x + t * 2.4, y},
           across({"#1a100a", "#5a3a24", "#2a1a10"}), false);
    for (int k = 0; k < 6; ++k)  // furrows in the bark
        p.line({x - t * 0.6 + k * t * 0.25, y - h * 0.7, x - t * 0.9 + k * t * 0.35, y - 6}, 1.5,
               "#140a06", 0.6);
    for (const double s : {-1.0, 1.0}) {  // roots
        p.poly({x + s * t, y - 22, x + s * t * 2.8, y - 10, x + s * t * 3.6, y + 4, x + s * t * 1.6,
                y + 4},
               vertical({"#5a3a24", "#2a1a10"}), false);
        // For the left root s is negative, which turns the two ends round: with t 27 they are x -
        // 64.8 and x - 97.2. min and max put the smaller first, as the calls expect left before
        // right.
        p.keepClear(std::min(x + s * t * 2.4, x + s * t * 3.6),
                    std::max(x + s * t * 2.4, x + s * t * 3.6), y - 12, y + 6);
        p.ledge(std::min(x + s * t * 1.6, x + s * t * 2.9),
                std::max(x + s * t * 1.6, x + s * t * 2.9), y - 12);
    }
    // The clumps begin at 0.72 of the height, just under the trunk's top at 0.75, so they cover
    // its flat end.
    foliage(p, x, y, h, leaves, {10, 0.4, 0.72, 1.05, 0.2, 0.3, 0.1, 0.08});
}

void fallenTrunk(Painter& p, double x, double y, double w) {
    // a birch trunk lying across the clearing, its bark ringed, moss along its top
    const double h = 34;
    // y is the ground line, and the trunk has a fixed thickness of 34 above it. Just the length
    // can be chosen.
    p.keepClear(x - 4, x + w + 4, y - h, y + 4);
    p.ellipse(x + 10, y - 6, w, 16, solid("#000000", 0.35));
    p.round(x, y - h, w, h, h / 2, vertical({"#d8d0c0", "#8a8070", "#3a3430"}), false);
    Rng r = rngAt(x, y, w);
    for (double bx = x + 20; bx < x + w - 30; bx += r.real(18, 40))
        p.line({bx, y - h + 6, bx + 6, y - h + 12}, 3, "#2a2420", 0.7);
    p.ellipse(x + w - 22, y - h, 26, h, solid("#b89a6a"));
    // Rings of the sawn end shrink by 6 across and 8 down while moving in by 3 and 4, so they
    // share one centre.
    for (int k = 1; k < 4; ++k)
        p.ellipse(x + w - 22 + k * 3, y - h + k * 4, 26 - k * 6, h - k * 8, solid("#8a6a40", 0.5));
    for (int i = 0; i < 5; ++i)
        p.ellipse(x + r.real(10, w * 0.7), y - h - 3, r.real(24, 40), 9, solid("#4a7a3a", 0.85));
    // Stops 30 before the right end, where the round cut face would not hold anything.
    p.ledge(x + 14, x + w - 30, y - h + 2);
}

void flatStump(Painter& p, double x, double y, double w) {
    // a sawn oak stump, its flat top ringed and pale, roots gripping the ground
    const double h = w * 0.55;
    // Includes the 14 that the roots add at both sides and the upper half of the oval top.
    p.keepClear(x - 14, x + w + 14, y - h - 9, y + 4);
    p.ellipse(x - 10, y - 8, w + 20, 18, solid("#000000", 0.35));
    p.poly({x - 14, y, x, y - h, x + w, y - h, x + w + 14, y},
           across({"#2a1a10", "#6a4a30", "#2a1a10"}), false);
    for (double rx = x + 8; rx < x + w - 4; rx += 14)
        p.line({rx, y - h + 10, rx - 2, y - 4}, 1.5, "#1a100a", 0.6);
    p.ellipse(x, y - h - 9, w, 18, vertical({"#d8b080", "#a07a50"}));
    // Three ovals with no fill, shrinking towards the centre. They have no stroke yet and get it
    // from the next loop.
    for (int k = 1; k < 4; ++k)
        p.ellipse(x + k * w * 0.11, y - h - 9 + k * 2.2, w - k * w * 0.22, 18 - k * 4.4, nullptr);
    // Goes back over the last three commands, which are the ovals just added. The 3 has to match
    // the number drawn above, and no other shape may come between the two loops.
    for (std::size_t i = p.commands().size() - 3; i < p.commands().size(); ++i)
        p.commands()[i]["line"] = stroke(1, "#7a5a38", 0.7);
    p.ledge(x + 6, x + w - 6, y - h - 2);
}

// ---- Underground

void mineFloor(Painter& p, double y) {
    // packed earth and gravel over the flags, a ragged foot of rock along the wall, a puddle
    p.rect(0, y - 14, kW, 600 - y + 14, vertical({"#2a221c", "#3a3026", "#14100c"}), false);
    // Painting starts 14 above y, which covers the skirting if room was drawn with the same floor
    // height. No surface is recorded here, so a floor recorded by room stays in use.
    Rng r = rngAt(y, 11, 13);
    // The outline starts and ends 4 below the floor line and rises by 4 to 22 every 40 between.
    // The last ragged point is at 1000, and the closing point carries it to the picture's edge.
    std::vector<double> foot{0, y + 4};
    for (double x = 0; x <= kW; x += 40) foot.insert(foot.end(), {x, y - r.real(4, 22)});
    foot.insert(foot.end(), {kW, y + 4});
    p.poly(foot, vertical({"#4a3e34", "#2a221c"}), false);
    for (int i = 0; i < 260; ++i) {
        // As in forestFloor, the power slightly favours the front, and the pebbles' size grows
        // with the distance from the wall.
        const double gy = y + (600 - y) * std::pow(r.real(0, 1), 0.9), gx = r.real(0, kW);
        const double sz = 1.5 + (gy - y) / 50;
        p.ellipse(gx, gy, sz * 1.8, sz, solid(i % 4 == 0 ? "#6a5a4a" : "#0e0a08", 0.5));
    }
    p.ellipse(600, y + 80, 140, 18, vertical({"#3a4a5a", "#1a2430"}));
    p.ellipse(630, y + 83, 60, 5, solid("#8aa0b8", 0.35));
}

void timberSet(Painter& p, double x0, double x1, double top, double floorY,
               const std::string& wood) {
    // two posts and a lintel over them, wedged tight against the rock, with knee braces
    const std::string dark = darker(wood, 0.45);
    // x0 and x1 are the outer sides of the posts, which are 28 wide, so the passage between them
    // is 56 narrower. The lintel is painted after and covers the posts' upper ends.
    for (const double x : {x0, x1 - 28}) {
        p.rect(x, top, 28, floorY - top, across({dark, lit(wood, 0.15), dark}), false);
        grain(p, x + 2, top, 24, floorY - top, wood);
        p.rect(x - 4, floorY - 8, 36, 10, solid(darker(wood, 0.6)), false);  // its sill
    }
    p.rect(x0 - 16, top - 26, x1 - x0 + 32, 28, vertical({lit(wood, 0.2), dark}), false);
    grain(p, x0 - 16, top - 26, x1 - x0 + 32, 28, wood);
    // The three left edges are chosen so that the outer wedges, 24 wide, stand 40 from the posts'
    // outer sides and the middle one is centred. They rise to 36 above top.
    for (const double x : {x0 + 40, (x0 + x1) / 2 - 12, x1 - 64})  // wedges above the lintel
        p.poly({x, top - 26, x + 24, top - 26, x + 18, top - 36, x + 6, top - 36},
               solid(darker(wood, 0.2)), false);
    // Braces start at the posts' inner sides 50 down and meet the lintel 42 further in, mirrored
    // left and right.
    p.line({x0 + 28, top + 50, x0 + 70, top + 2}, 8, darker(wood, 0.25));
    p.line({x1 - 28, top + 50, x1 - 70, top + 2}, 8, darker(wood, 0.25));
}

void lagging(Painter& p, double x0, double x1, double y0, double y1, const std::string& wood) {
    // boards laid behind the props against the lower wall, a few split or sagging
    Rng r = rngAt(x0, y0, x1);
    // Boards 14 high are laid every 16. The last may reach past y1, since the test is on its upper
    // edge.
    for (double y = y0; y < y1; y += 16) {
        const std::string c = mix(wood, "#000000", r.real(0.25, 0.55));
        p.rect(x0, y, x1 - x0, 14, vertical({c, darker(c, 0.35)}), false);
        p.line({x0, y + 14, x1, y + 14}, 2, "#0e0a06", 0.8);
        // The crack's start stays 40 short of the right end, so the wall has to be wider than
        // that.
        if (r.chance(0.3))
            p.line({r.real(x0, x1 - 40), y + 7, r.real(x0, x1), y + 9}, 1, "#0e0a06");
    }
}

void mineRails(Painter& p, double mouthX, double mouthY, double frontY, double gauge) {
    // a track running out of the tunnel to the front: sleepers closer together further back
    const double near = gauge, far = gauge * 0.22;
    // Steps of 0.07 give fifteen sleepers, the last at 0.98. The limit just above 1 leaves room
    // for rounding in the repeated addition.
    for (double t = 0; t <= 1.0001; t += 0.07) {
        // Squaring t packs the sleepers together near the tunnel. From 300 to 600, t 0.49 lands at
        // 372, less than a quarter of the way. Width grows with the same k as the height, which
        // keeps the sleepers' ends in line with the straight rails.
        const double k = t * t, y = mouthY + (frontY - mouthY) * k, g = far + (near - far) * k;
        const double h = 3 + 9 * k;
        p.rect(mouthX - g * 0.8, y - h / 2, g * 1.6, h, vertical({"#7a5a40", "#3a2618"}), false);
    }
    // Rails lie half a gauge either side of the centre and sleepers reach 0.8, so these stick out
    // beyond the rails. The bright line is painted last, as the worn top of the iron.
    for (const double s : {-0.5, 0.5}) {
        p.line({mouthX + s * far, mouthY, mouthX + s * near, frontY}, 6, "#2a2a30");
        p.line({mouthX + s * far, mouthY - 1, mouthX + s * near, frontY - 3}, 2, "#b0a8a0", 0.8);
    }
}

void oreCart(Painter& p, double x, double y, double w) {
    // an iron-bound wooden tub on four wheels, heaped with ore that glints; the heap a surface
    const double h = w * 0.5;
    p.keepClear(x - 6, x + w + 6, y - h - 10, y + 4);
    p.ellipse(x - 6, y - 8, w + 12, 16, solid("#000000", 0.4));
    // The heap goes on before the tub, so its flat base disappears behind the boards.
    p.poly({x + w * 0.1, y - h * 1.05, x + w * 0.3, y - h * 1.35, x + w * 0.5, y - h * 1.2,
            x + w * 0.72, y - h * 1.38, x + w * 0.9, y - h * 1.05},
           vertical({"#6a6070", "#2a2430"}), false);
    // Six chips run from 0.2 to 0.8 of the width in alternating colours. They are drawn before the
    // tub too, so it stands in front of their lower parts.
    for (int i = 0; i < 6; ++i)
        p.poly({x + w * (0.2 + i * 0.12), y - h * 1.18, x + w * (0.23 + i * 0.12), y - h * 1.3,
                x + w * (0.26 + i * 0.12), y - h * 1.16},
               solid(i % 2 ? "#e8c15a" : "#8ad0e0", 0.8), false);
    p.poly({x, y - h, x + w, y - h, x + w * 0.92, y - h * 0.22, x + w * 0.08, y - h * 0.22},
           vertical({"#7a5a3a", "#3a2616"}), false);
    for (const double f : {0.25, 0.5, 0.75})
        p.line({x + w * f, y - h, x + w * f, y - h * 0.22}, 1.5, "#2a1a0e", 0.7);
    for (const double f : {0.02, 0.9})
        p.rect(x + w * f, y - h, w * 0.08, h * 0.78, vertical({"#6a6a70", "#2a2a30"}), false);
    p.rect(x - 4, y - h - 6, w + 8, 8, vertical({"#8a8a90", "#3a3a40"}), false);
    for (const double f : {0.24, 0.76}) {
        p.circle(x + w * f, y - h * 0.14, h * 0.2, vertical({"#4a4a50", "#141418"}), false);
        p.circle(x + w * f, y - h * 0.14, h * 0.06, solid("#a0a0a8"), false);
    }
    // Set below the heap's peaks, so items look bedded in the ore. A cart 120 wide has h 60 and
    // this line is 69 above the ground.
    p.ledge(x + w * 0.2, x + w * 0.8, y - h * 1.15);
}

void oreHeap(Painter& p, double x, double y, double w) {
    // a heap of broken ore on the floor, crystals glinting in it; its crest a surface
    const double h = w * 0.38;
    p.keepClear(x, x + w, y - h, y + 4);
    p.ellipse(x - 4, y - 10, w + 8, 18, solid("#000000", 0.4));
    p.poly({x, y, x + w * 0.2, y - h * 0.6, x + w * 0.38, y - h * 0.92, x + w * 0.62, y - h,
            x + w * 0.8, y - h * 0.6, x + w, y},
           vertical({"#5a5060", "#2a2228"}), false);
    Rng r = rngAt(x, y, w);
    // One fragment for each 8 of width, so 160 gives twenty. In each five there is one blue, one
    // gold and three dark, so the glitter stays sparse.
    for (int i = 0; i < static_cast<int>(w / 8); ++i) {
        const double cx = r.real(x + w * 0.12, x + w * 0.88), cy = r.real(y - h * 0.7, y - 4);
        const double s = r.real(3, 7);
        p.poly({cx - s, cy + s, cx, cy - s, cx + s, cy + s},
               solid(i % 5 == 0   ? "#8ad0e0"
                     : i % 5 == 1 ? "#e8c15a"
                                  : "#1a1418",
                     0.8),
               false);
    }
    // The line lies a little under the crest and covers just its broad middle, where the outline
    // is nearly flat.
    p.ledge(x + w * 0.34, x + w * 0.7, y - h * 0.94);
}

void sluice(Painter& p, double x, double y, double w) {
    // a wooden trough on trestles where ore is washed, water running down its riffles; its rim
    // a surface
    const std::string wood = "#6a4a2a";
    // y is the rim of the trough and the legs end 84 below it, a fixed height, so the caller has
    // to set y from the floor.
    p.keepClear(x, x + w, y, y + 84);
    for (const double lx : {x + 16, x + w - 30}) {  // trestles
        p.line({lx, y + 20, lx - 12, y + 84}, 7, darker(wood, 0.4));
        p.line({lx + 14, y + 20, lx + 26, y + 84}, 7, darker(wood, 0.4));
        p.line({lx - 6, y + 60, lx + 20, y + 60}, 4, darker(wood, 0.5));
    }
    p.rect(x, y, w, 26, vertical({lit(wood, 0.2), darker(wood, 0.4)}), false);
    grain(p, x, y, w, 26, wood);
    p.rect(x + 6, y + 4, w - 12, 8, vertical({"#6a8aa0", "#2a4a5a"}), false);
    for (double rx = x + 20; rx < x + w - 14; rx += 24)
        p.line({rx, y + 4, rx, y + 12}, 2, "#c8dce8", 0.6);
    // The falling water is thin and see-through, and it ends in the pan painted next, which covers
    // its foot.
    p.poly({x + w - 6, y + 10, x + w + 4, y + 10, x + w + 2, y + 70, x + w - 4, y + 70},
           solid("#8aa8c0", 0.35), false);  // water falling into a pan
    p.ellipse(x + w - 30, y + 66, 60, 18, vertical({"#6a6a70", "#2a2a30"}));
    p.ledge(x + 6, x + w - 10, y);
}

void minersRack(Painter& p, double x, double y, double w) {
    // a plank of pegs on the rock: shovels and a coil of rope hung on it
    p.rect(x, y, w, 14, vertical({"#6a4a2a", "#3a2414"}), false);
    // One tool for each 56 of width, shovels at even places and rope at odd ones; leftover width
    // stays empty at the right.
    const int n = static_cast<int>(w / 56);
    for (int i = 0; i < n; ++i) {
        const double px = x + 28 + i * 56;
        p.circle(px, y + 16, 4, solid(kGoldDeep), false);
        if (i % 2 == 0) {  // a shovel
            p.line({px, y + 16, px, y + 96}, 4, "#8a6a40");
            p.poly(
                {px - 14, y + 96, px + 14, y + 96, px + 10, y + 134, px, y + 142, px - 10, y + 134},
                vertical({"#8a8a90", "#3a3a40"}), false);
        } else {  // a coil of rope
            // Four ovals without fill, each a little smaller and 3 lower, make the turns of the
            // coil.
            for (int k = 0; k < 4; ++k)
                p.ellipse(px - 18 + k, y + 18 + k * 3, 36 - 2 * k, 50 - 2 * k, nullptr);
            // Gives those four ovals their rope stroke by walking back over the end of the list.
            // The 4 has to equal the number of turns drawn above.
            for (std::size_t c = p.commands().size() - 4; c < p.commands().size(); ++c)
                p.commands()[c]["line"] = stroke(3, "#b89a6a");
        }
    }
}

void hookedLantern(Painter& p, double x, double y) {
    // an iron hook driven into a post, a lantern hung on it
    p.line({x - 10, y, x + 6, y, x + 6, y + 8}, 3, "#2a2a30");
    // A cord of 4 starts inside the hook's bend, so the lamp seems to hang straight from the iron.
    lantern(p, x + 6, y + 6, 4);
}

void boulders(Painter& p, double x, double y, double w, const std::string& stone) {
    // mossy stones, the moss on their tops, each top a surface
    Rng r = rngAt(x, y, w);
    // The limits cover the largest stone that can occur: it may start just before x + w, is up to
    // 2.4 * 44 = 105.6 wide and rises 66. Raising the size range below means widening this too.
    p.keepClear(x, x + w + 110, y - 70, y + 4);
    for (double rx = x; rx < x + w; rx += r.real(50, 80)) {
        const double rr = r.real(24, 44);
        // The stone sits partly below y: it starts 1.5 radii above and is 1.7 tall. Stones are up
        // to 80 apart and at least 57 wide, so they often overlap.
        p.ellipse(rx, y - rr * 1.5, rr * 2.4, rr * 1.7,
                  vertical({paler(stone, 0.15), darker(stone, 0.45)}));
        p.ellipse(rx + rr * 0.3, y - rr * 1.55, rr * 1.6, rr * 0.5, solid("#4a6a2a", 0.8));
        // Small stones are passed over because their tops are too short to carry much. For rr 40
        // the surface is 56 long and 58 above y.
        if (rr > 30) p.ledge(rx + rr * 0.5, rx + rr * 1.9, y - rr * 1.45);
    }
}

void streetLamp(Painter& p, double x, double y, double h) {
    // The light is painted before the post and the lamp, so the ironwork stays dark in front of
    // it. The spike rises 12 above y - h.
    glow(p, x, y - h + 20, 130, 0.35);
    p.rect(x - 4, y - h + 30, 8, h - 30, across({"#1a1418", "#4a4048", "#1a1418"}), false);
    p.rect(x - 12, y - 14, 24, 14, solid("#2a2228"), false);
    p.line({x, y - h + 40, x + 22, y - h + 30, x + 18, y - h + 20}, 2.5, "#2a2228");
    p.poly({x - 16, y - h + 6, x + 16, y - h + 6, x + 10, y - h + 34, x - 10, y - h + 34},
           vertical({"#fff3b0", "#f0a040"}), false);
    p.poly({x - 20, y - h + 6, x, y - h - 12, x + 20, y - h + 6}, solid("#2a2228"), false);
}

void cobbles(Painter& p, double y, double bottom, const std::string& a, const std::string& b) {
    p.rect(0, y, kW, bottom - y, vertical({a, b}), false);
    Rng r = rngAt(y, bottom, 2);
    // Rows grow by 12 percent, 8, 8.96, 10 and so on. Each starts at a random place up to one step
    // to the left, so the stones do not form columns.
    for (double cy = y + 4, step = 8; cy < bottom; cy += step, step *= 1.12)
        for (double cx = r.real(-step, 0); cx < kW; cx += step * 2.2)
            p.ellipse(cx, cy, step * 2, step * 0.9,
                      solid(mix(a, r.chance(0.5) ? "#000000" : "#ffffff", r.real(0.05, 0.2)), 0.7));
    // The usable ground ends at 490 whatever bottom is, and its depth is held at 0 when y is
    // greater than 470.
    p.ledge(0, kW, y + 20, std::max(0.0, 490 - y - 20));
}

void fountain(Painter& p, double cx, double floorY, double w) {
    floorShadow(p, cx - w / 2, floorY, w);
    p.ellipse(cx - w / 2, floorY - 40, w, 40, vertical({"#a89a90", "#6a5a58"}));
    // This block covers the front half of the rim drawn just before. The water comes after it, so
    // it lies inside the basin and not behind the wall.
    p.rect(cx - w / 2, floorY - 22, w, 22, vertical({"#a89a90", "#5a4a48"}), false);
    p.ellipse(cx - w / 2 + 10, floorY - 36, w - 20, 22, vertical({"#5a7a9a", "#2a3a5a"}));
    p.rect(cx - 10, floorY - 120, 20, 90, across({"#6a5a58", "#b0a098", "#6a5a58"}), false);
    p.ellipse(cx - 40, floorY - 126, 80, 18, vertical({"#b0a098", "#6a5a58"}));
    for (const double d : {-1.0, 1.0})
        p.line({cx, floorY - 130, cx + d * 30, floorY - 150, cx + d * 50, floorY - 40}, 2,
               "#bcd4ff", 0.6);
    // The surface is along the basin's edge at the height of its far side, 8 in from both ends.
    p.ledge(cx - w / 2 + 8, cx + w / 2 - 8, floorY - 40);
}

// ---- foreground pieces

bool piece(Painter& p, const Piece& s) {
    // Foreground pieces are drawn in their own space, from 0 to w and 0 to h, with no position
    // added here.
    const double w = s.w, h = s.h;
    const std::string dark = darker(s.colour, 0.4);
    if (s.kind == "table" || s.kind == "counter") {  // a carved front with arched panels
        p.rect(0, 0, w, 20, vertical({lit(s.colour, 0.35), s.colour}), false);
        grain(p, 0, 0, w, 20, s.colour);
        bead(p, 0, w, 18);
        p.rect(8, 20, w - 16, h - 20, vertical({s.colour, darker(s.colour, 0.55)}), false);
        // Panels are 120 wide every 150 and are drawn while 110 still fits. A front 600 wide gets
        // four, the last from 478 to 598.
        for (double x = 28; x + 110 < w; x += 150) {
            p.round(x, 30, 120, h - 36, 10,
                    vertical({darker(s.colour, 0.35), darker(s.colour, 0.15)}), false);
            p.round(x + 8, 36, 104, h - 44, 8,
                    vertical({lit(s.colour, 0.1), darker(s.colour, 0.25)}), false);
            p.circle(x + 60, 30 + (h - 36) / 2, 5, solid(kGold), false);
        }
        grain(p, 8, 20, w - 16, h - 20, s.colour);
        return true;
    }
    if (s.kind == "curtain_left" || s.kind == "curtain_right") {  // heavy velvet, gold fringe
        const bool left = s.kind == "curtain_left";
        // x0 is the side of the picture the curtain hangs on and d points inwards, so both
        // curtains use the same figures.
        const double x0 = left ? 0 : w, d = left ? 1 : -1;
        // The cloth narrows to 0.6 of the width at the tie and opens to 0.78 at the foot. The
        // light band is placed near the outer side on both, hence the two colour lists.
        p.poly({x0, 0, x0 + d * w, 0, x0 + d * w * 0.6, h * 0.5, x0 + d * w * 0.78, h, x0, h},
               across(left ? std::vector<std::string>{dark, lit(s.colour, 0.2), s.colour, dark}
                           : std::vector<std::string>{dark, s.colour, lit(s.colour, 0.2), dark}),
               false);
        for (int f = 1; f < 6; ++f) p.line({x0 + d * f * 20, 0, x0 + d * f * 13, h}, 4, dark, 0.45);
        // The fringe repeats the outline's two straight parts: the share is 1 at the top, 0.6 at
        // half height and 0.78 at the bottom. Changing those corners in the shape above means
        // changing them here.
        for (double fy = 0; fy < h; fy += 9)
            p.line({x0 + d * w *
                             (fy < h * 0.5 ? 1 - 0.4 * fy / (h * 0.5)
                                           : 0.6 + 0.18 * (fy - h * 0.5) / (h * 0.5)),
                    fy,
                    x0 +
                        d * w *
                            (fy < h * 0.5 ? 1 - 0.4 * fy / (h * 0.5)
                                          : 0.6 + 0.18 * (fy - h * 0.5) / (h * 0.5)) +
                        d * 4,
                    fy + 6},
                   2, kGold, 0.8);
        const double ty = h * 0.5;
        p.round(left ? 0 : w - 60, ty - 8, 60, 16, 8, vertical({kGold, kGoldDeep}), false);
        p.poly(
            {x0 + d * 50, ty + 8, x0 + d * 62, ty + 8, x0 + d * 66, ty + 44, x0 + d * 46, ty + 44},
            vertical({kGold, kGoldDeep}), false);
        return true;
    }
    if (s.kind == "crates_left" || s.kind == "crates_right") {  // a stack of bound chests
        // The third chest is drawn last and stands on the other two, and its floor shadow falls on
        // them. With h 200 it ends at 90, exactly where the first one begins. Both crate kinds
        // give the same stack.
        chest(p, 0, h * 0.45, w * 0.56, h * 0.55, s.colour);
        chest(p, w * 0.5, h * 0.5, w * 0.5, h * 0.5, darker(s.colour, 0.12));
        chest(p, w * 0.12, 6, w * 0.5, h * 0.42, lit(s.colour, 0.1));
        return true;
    }
    if (s.kind == "barrels_right") {
        cask(p, 4, h * 0.32, w * 0.46, h * 0.68);
        cask(p, w * 0.52, h * 0.26, w * 0.46, h * 0.74);
        return true;
    }
    if (s.kind == "sacks") {  // flour sacks tied at the neck, stamped
        for (int i = 0; i < 3; ++i) {
            // The middle sack starts higher than its neighbours. Sacks are 0.42 wide but 0.3
            // apart, so each overlaps the one before, and a slight darkening keeps them distinct.
            const double sx = i * w * 0.3, sy = h * (i == 1 ? 0.1 : 0.35);
            const double sw = w * 0.42, sh = h - sy;
            const std::string c = mix(s.colour, "#000000", 0.06 * i);
            p.round(sx, sy + 16, sw, sh - 16, 26,
                    across({darker(c, 0.3), lit(c, 0.2), darker(c, 0.2)}), false);
            p.poly({sx + sw * 0.3, sy + 18, sx + sw * 0.4, sy, sx + sw * 0.6, sy, sx + sw * 0.7,
                    sy + 18},
                   solid(darker(c, 0.15)), false);
            p.rect(sx + sw * 0.32, sy + 12, sw * 0.36, 5, solid("#7a1f2e"), false);
            p.circle(sx + sw / 2, sy + sh * 0.6, sw * 0.14, nullptr, false);
            // Turns the unfilled circle just added into the printed stamp by giving it a stroke.
            p.commands().back()["line"] = stroke(2, "#7a1f2e", 0.6);
        }
        return true;
    }
    if (s.kind == "beam") {
        p.rect(0, 0, w, h, vertical({lit(s.colour, 0.2), s.colour, darker(s.colour, 0.5)}), false);
        grain(p, 0, 4, w, h - 8, s.colour);
        for (double x = 80; x < w; x += 220) {
            p.rect(x - 14, 0, 28, h, solid("#2a2a2e", 0.85), false);
            p.circle(x, h / 2, 4, solid(kGoldDeep), false);
        }
        return true;
    }
    if (s.kind == "leaves_left" || s.kind == "leaves_right") {  // a potted palm and ivy
        const bool left = s.kind == "leaves_left";
        // The pot stays within 120 of the outer side: at w 600 it stands at 120 or 480, and at w
        // 300 at 75 or 225. This keeps the middle of the picture free.
        const double base = left ? std::min(w * 0.25, 120.0) : std::max(w * 0.75, w - 120);
        for (int i = 0; i < 11; ++i) {
            const double a = (-80 + i * 16) * kPi / 180;
            // The remainder shuffles the lengths without random numbers: successive fronds get
            // 0.65, 0.8, 0.95, 0.725 and 0.875 of h, then the cycle repeats.
            const double len = h * (0.65 + 0.3 * ((i * 37) % 5) / 4.0);
            const double tx = base + std::sin(a) * len, ty = h - 30 - std::cos(a) * len * 0.9;
            const std::string c = mix(s.colour, "#c8a050", 0.08 * (i % 3));
            p.line({base, h - 30, (base + tx) / 2, (h - 30 + ty) / 2 - 10, tx, ty}, 3,
                   darker(s.colour, 0.4));
            for (int l = 1; l < 6; ++l) {  // leaflets along the frond
                // The leaflets follow the frond from base to tip, and the sine term lifts them by
                // up to 10 in the middle, as the stalk's own bend does. Without it they would
                // float under the stalk.
                const double t = l / 6.0, lx = base + (tx - base) * t,
                             ly = h - 30 + (ty - h + 30) * t - 10 * std::sin(t * kPi);
                p.poly({lx, ly, lx - 16, ly + 14, lx - 4, ly + 4}, solid(c), false);
                p.poly({lx, ly, lx + 16, ly + 14, lx + 4, ly + 4}, solid(darker(c, 0.15)), false);
            }
        }
        p.poly({base - 46, h - 44, base + 46, h - 44, base + 34, h, base - 34, h},
               across({"#5a2018", "#c0703a", "#6a2a1a"}), false);
        p.rect(base - 50, h - 50, 100, 10, vertical({kGold, kGoldDeep}), false);
        return true;
    }
    if (s.kind == "bush_left" || s.kind == "bush_right") {  // clipped box hedge in an urn
        for (int i = 0; i < 6; ++i)
            p.circle(w * (0.14 + 0.145 * i), h * (0.5 + 0.1 * (i % 2)), h * 0.38,
                     solid(mix(s.colour, "#000000", 0.05 * (i % 3))), false);
        // Smaller, lighter circles are set slightly right and higher on the same spacing, so the
        // hedge looks lit from above.
        for (int i = 0; i < 6; ++i)
            p.circle(w * (0.14 + 0.145 * i) + 6, h * (0.42 + 0.1 * (i % 2)), h * 0.22,
                     solid(mix(s.colour, "#c89a4a", 0.2), 0.6), false);
        p.rect(0, h * 0.82, w, h * 0.18, solid(darker(s.colour, 0.3)), false);
        return true;
    }
    if (s.kind == "armchair") {  // a wing chair in velvet, buttoned, on carved gold feet
        p.poly({w * 0.1, h * 0.8, w * 0.04, h * 0.12, w * 0.22, 0, w * 0.78, 0, w * 0.96, h * 0.12,
                w * 0.9, h * 0.8},
               across({dark, lit(s.colour, 0.25), s.colour, dark}), false);
        // Odd rows move by 0.065, half the space between buttons. The short crease from each
        // button goes half a step across and half a row down, which suggests quilting.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                const double bx = w * (0.3 + 0.13 * c + (r % 2) * 0.065),
                             by = h * (0.14 + 0.15 * r);
                p.circle(bx, by, 3.5, solid(darker(s.colour, 0.55)), false);
                p.line({bx, by, bx + w * 0.065, by + h * 0.075}, 1, darker(s.colour, 0.5), 0.5);
            }
        // Arms come after the back and the seat after the arms, so each hides the inner edge of
        // the one before.
        p.round(0, h * 0.42, w * 0.24, h * 0.46, 30, across({lit(s.colour, 0.15), dark}), false);
        p.round(w * 0.76, h * 0.42, w * 0.24, h * 0.46, 30, across({s.colour, dark}), false);
        p.round(w * 0.14, h * 0.68, w * 0.72, h * 0.2, 10, vertical({lit(s.colour, 0.2), s.colour}),
                false);
        p.rect(w * 0.08, h * 0.86, w * 0.84, 8, vertical({kGold, kGoldDeep}), false);
        for (const double lx : {0.1, 0.82})
            p.poly(
                {w * lx, h * 0.9, w * (lx + 0.08), h * 0.9, w * (lx + 0.05), h, w * (lx + 0.03), h},
                vertical({kGold, kGoldDeep}), false);
        return true;
    }
    if (s.kind == "railing") {  // a wrought-iron balustrade with gold finials
        p.rect(0, 0, w, 12, vertical({"#4a4048", "#1a1418"}), false);
        p.rect(0, h - 14, w, 14, vertical({"#4a4048", "#1a1418"}), false);
        // Balusters stand every 40 between the two rails. The ring on each is an unfilled circle
        // whose stroke is set straight after.
        for (double x = 10; x < w; x += 40) {
            p.rect(x, 12, 5, h - 26, solid("#1a1418"), false);
            p.circle(x + 2.5, h * 0.5, 8, nullptr, false);
            p.commands().back()["line"] = stroke(2, "#1a1418");
        }
        // A finial tops every fourth baluster, as 160 is four times 40. Its centre is at -4, so it
        // rises above the piece's own box.
        for (double x = 10; x < w; x += 160) p.circle(x + 2.5, -4, 6, solid(kGold), false);
        return true;
    }
    // Reached when no kind matched, with nothing drawn, so the caller can tell and turn to
    // something else.
    return false;
}

}  // namespace gameart::carved
