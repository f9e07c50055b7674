/*
 * Draws the category screen's pictures and describes its layout and the intro clip as JSON. The
 * three game tiles are cut from full-stage pictures along slanted edges, while the logo, play
 * marker and badge are drawn directly at their own size. The layout names those same files and
 * puts each tile back at the stage position it was cut from, so edges, sizes and file names here
 * must agree with each other. The intro is computed frame by frame from one progress value, so its
 * timing does not depend on the number of frames.
 */
#include "launcherart/CategoryArt.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gameart/Recipe.h"
#include "launcherart/TileArt.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/art/SymbolRecipe.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Snapshot.h"

namespace launcherart {

namespace {

using gameart::circle;
using gameart::polygon;
using gameart::polyline;
using gameart::rect;
using gameart::roundRect;
using gameart::solid;
using gameart::stroke;
using gameart::text;
using gameart::vertical;
using nlohmann::json;

constexpr double W = kStageW;
constexpr double H = kStageH;
// The tiles meet along two parallel slanted edges: x = left + kSlant * y.
constexpr double kSlant = 80.0 / 600.0;
// categoryLayout() repeats this value and the next as the tiles' px, so they must change together.
constexpr double kEdgeB = 255;  // where the tile of game B begins at the top
constexpr double kEdgeA = 633;  // where the tile of game A begins at the top
// Without it a thin gap could show through where two slanted, smoothed edges meet.
constexpr double kOverlap = 6;  // each tile reaches under the next one

// A vertical fade of one colour from transparent to `alpha`.
json fade(const std::string& colour, double alpha) {
    // Both stops have the same colour, so only the opacity changes on the way down.
    return {{"type", "linear"},
            {"colors", {colour, colour}},
            {"alphas", {0, alpha}},
            {"ratios", {0, 255}},
            {"angle", 90}};
}

// Mixes two 0xRRGGBB colours one channel at a time, so that no channel carries into its neighbour.
// Halfway from 0x1d1434 to 0xf2c14e, red is 29 + 213 * 0.5 = 135.5, which the added 0.5 rounds to
// 136, and the result is #886b41.
std::string lerpColour(unsigned from, unsigned to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        out |= static_cast<unsigned>(a + (b - a) * t + 0.5) << shift;
    }
    // Holds the hash sign, six digits and the terminating zero; out never needs more digits, as
    // each channel stays within 0 to 255.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", out);
    return buf;
}

// --- drawing to pictures ---------------------------------------------------------------------

// Keeps only what lies inside the polygon (stage points) and cuts out [x0, x0 + width).
runtime::Surface cut(runtime::Surface full, const std::vector<double>& polygonPoints, double x0,
                     double width) {
    cairo_t* cr = cairo_create(full.cairo());
    // Reads the points as x, y pairs. The first cairo_line_to starts the path, since there is no
    // current point yet.
    for (std::size_t i = 0; i + 1 < polygonPoints.size(); i += 2)
        cairo_line_to(cr, polygonPoints[i], polygonPoints[i + 1]);
    cairo_close_path(cr);
    // DEST_IN keeps the existing pixels where the opaque fill lands. It is one of cairo's
    // unbounded operators, so it also clears everything outside the path, which is what removes
    // the rest of the stage.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    full.flush();
    runtime::Surface out(static_cast<int>(width), static_cast<int>(H));
    cr = cairo_create(out.cairo());
    // Shifts the stage left so that column x0 becomes column 0 of the tile: for the middle tile,
    // stage x = 255 lands at 0.
    cairo_set_source_surface(cr, full.cairo(), -x0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    out.flush();
    return out;
}

// Only what lies within w x h from the origin is kept, so a drawing's coordinates must fit the
// size its caller passes.
bool writeDrawing(const json& draw, int w, int h, const std::filesystem::path& file) {
    return write(runtime::snapshot(*build(draw), w, h, 0), file);
}

// --- the tiles ---------------------------------------------------------------------------------

// The light seam along a tile's left edge, and the shade under its play marker.
json tileFrame(double left) {
    json d = json::array();
    d.push_back(rect(0, 430, W, 170, fade("#000000", 0.55)));
    // The leftmost tile begins at the edge of the stage and so has no neighbour to be parted from.
    if (left > 0) {
        // Runs from 10 above the stage to 10 below it, so the line's ends stay out of sight. It is
        // parallel to the cut, which then takes away the part of the stroke left of the edge.
        d.push_back(polyline({left, -10, left + kSlant * 620, 610}, stroke(10, "#fdf3d4")));
        d.push_back(
            polyline({left + 6, -10, left + 6 + kSlant * 620, 610}, stroke(3, "#000000", 0.3)));
    }
    return d;
}

bool writeTiles(const std::filesystem::path& folder) {
    const auto ossenby = gamePicture("ossenby", tileFrame(0));
    const auto tarrowind = gamePicture("tarrowind", tileFrame(kEdgeB));
    const auto velmora = gamePicture("velmora", tileFrame(kEdgeA));
    // c and b are the right edges of the first two tiles at the top, 261 and 639, and run is how
    // far an edge moves right on its way down: 80 over 600.
    const double c = kEdgeB + kOverlap, b = kEdgeA + kOverlap, run = kSlant * H;
    // Each outline goes top left, top right, bottom right, bottom left. As the edges lean right, a
    // tile's box starts at its top left corner and ends at its bottom right one: 0 to 341 for the
    // first and 255 to 719 for the second. The last keeps the stage's straight right side.
    return write(cut(runtime::snapshot(*ossenby, W, H, 0), {0, 0, c, 0, c + run, H, 0, H}, 0,
                     c + run),
                 folder / "s1.png") &&
           write(cut(runtime::snapshot(*tarrowind, W, H, 0),
                     {kEdgeB, 0, b, 0, b + run, H, kEdgeB + run, H}, kEdgeB, b + run - kEdgeB),
                 folder / "s2.png") &&
           write(cut(runtime::snapshot(*velmora, W, H, 0), {kEdgeA, 0, W, 0, W, H, kEdgeA + run, H},
                     kEdgeA, W - kEdgeA),
                 folder / "s3.png");
}

// --- the small pictures ------------------------------------------------------------------------

json packLogo() {
    // The middle gem is larger and comes after the gold rule, so it sits on the line. The outer
    // plate fills the 220 x 136 that writeCategoryPictures() asks for.
    return {roundRect(0, 0, 220, 136, 18, solid(kPlum, 0.92), stroke(4, kGold)),
            roundRect(8, 8, 204, 120, 12, nullptr, stroke(1.5, kGold, 0.6)),
            text(110, 14, "Corvale", "Cooper Black", 42, kGold, true),
            polyline({44, 76, 176, 76}, stroke(2, kGold)),
            circle(110, 76, 5, solid("#ff7f11")),
            circle(92, 76, 4, solid("#1b998b")),
            circle(128, 76, 4, solid("#e8c15a")),
            text(110, 84, "HIDDEN OBJECT", "Arial", 17, "#ffffff", true),
            text(110, 105, "COLLECTION", "Arial", 13, "#d9c9f0", true)};
}

// A sign hanging from the top of the stage on two cords, whole inside its picture.
json moreGamesBadge() {
    // The cords start at y = 0 and the layout places the badge at the top of the stage, so they
    // seem to come from its edge.
    return {polyline({40, 0, 40, 16}, stroke(4, kGold)),
            polyline({206, 0, 206, 16}, stroke(4, kGold)),
            roundRect(4, 18, 244, 80, 18, solid("#000000", 0.35)),
            roundRect(2, 14, 242, 80, 18, vertical({"#3b2160", "#24123d"}), stroke(4, kGold)),
            text(123, 26, "MORE GAMES", "Arial", 25, "#ffffff", true),
            circle(103, 74, 6, solid("#ff7f11")),
            circle(123, 74, 6, solid("#1b998b")),
            circle(143, 74, 6, solid("#e8c15a"))};
}

// --- the intro ---------------------------------------------------------------------------------

// Frame f of n: the plate fades in, the name and the three games' gems follow, then the line
// under them. The last frame stays on screen while the category screen loads.
json introFrame(int f, int n) {
    // Progress from 0 on the first frame to 1 on the last; a clip of one frame shows the finished
    // picture.
    const double t = n > 1 ? static_cast<double>(f) / (n - 1) : 1;
    // Turns a stretch of the progress into its own 0 to 1, held at the ends. At t = 0.475,
    // phase(0.3, 0.65) is 0.5. The end must be later than the start, or the division fails.
    const auto phase = [t](double from, double to) {
        return std::clamp((t - from) / (to - from), 0.0, 1.0);
    };
    json d = json::array({rect(0, 0, W, H, vertical({"#0d0820", "#2a1a4a", "#0d0820"}))});
    // The glow widens from a radius of 60 to 260 during the first half, and reaches its full
    // strength earlier, at 0.3.
    d.push_back(circle(512, 276, 60 + 200 * phase(0, 0.5),
                       {{"type", "radial"},
                        {"colors", {kGold, kGold}},
                        {"alphas", {0.28 * phase(0, 0.3), 0}},
                        {"ratios", {0, 255}}}));
    d.push_back(roundRect(222, 166, 580, 220, 30, solid(kPlum, phase(0, 0.3)),
                          stroke(4, kGold, phase(0.1, 0.35))));
    const unsigned plum = 0x1d1434;
    // The name appears by colour and not by opacity: it stays plum until the plate has faded in,
    // then turns to gold.
    d.push_back(text(512, 186, "Corvale", "Cooper Black", 104,
                     lerpColour(plum, 0xf2c14e, phase(0.3, 0.65)), true));
    const double gems = phase(0.55, 0.8);
    const std::vector<std::pair<double, std::string>> colours{
        {452, "#ff7f11"}, {512, "#1b998b"}, {572, "#e8c15a"}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The gems grow one after another, each over a third of the phase. At gems = 0.5 the first
        // has its full 11, the second 5.5 and the third 0, which is skipped below.
        const double s = 11 * std::clamp(gems * 3 - static_cast<double>(i), 0.0, 1.0);
        const double x = colours[i].first, y = 330;
        if (s > 0)
            d.push_back(
                polygon({x, y - s, x + s, y, x, y + s, x - s, y}, solid(colours[i].second)));
    }
    // The lines under the plate come up from a muted tone once their time has come.
    if (t > 0.75)
        d.push_back(text(512, 408, "HIDDEN OBJECT COLLECTION", "Arial", 26,
                         lerpColour(0x6a5a8a, 0xffffff, phase(0.75, 1)), true));
    // Starts a little after the line above, and both finish on the last frame. With 24 frames,
    // frame 18 (t = 0.783) has only the first line and frame 19 (t = 0.826) has both.
    if (t > 0.8)
        d.push_back(text(512, 540, "QUILLVANE GAMES", "Arial", 15,
                         lerpColour(0x3a2d58, 0x9d8bbf, phase(0.8, 1)), true));
    return {{"draw", d}};
}

}  // namespace

json introManifest() {
    // Frames 0 to 23 give progress in steps of 1/23, so the last one is exactly complete.
    constexpr int kFrames = 24;
    json frames = json::array();
    for (int f = 0; f < kFrames; ++f) frames.push_back(introFrame(f, kFrames));
    return {{"symbols",
             {{"menu_a", {{"kind", "clip"}, {"width", W}, {"height", H}, {"frames", frames}}}}}};
}

json categoryLayout() {
    struct Entry {
        const char* name;
        const char* type;
        const char* url;
        double px, py;
    };
    // Tiles are listed from left to right, ahead of the markers that belong on them. The three
    // play entries share one picture, and their y of 490 falls in the shade that tileFrame() draws
    // from 430 down.
    const Entry entries[] = {
        {"ossenby", "b", "assets/category/s1.png", 0, 0},
        {"tarrowind", "b", "assets/category/s2.png", 255, 0},
        {"velmora", "b", "assets/category/s3.png", 633, 0},
        {"logo", "g", "assets/category/logo.png", 35, 43},
        {"play1", "g", "assets/category/play.png", 55, 490},
        {"play2", "g", "assets/category/play.png", 415, 490},
        {"play3", "g", "assets/category/play.png", 759, 490},
        {"moreGames", "b", "assets/category/moreGames.png", 747, 0},
    };
    json assets = json::array();
    // Everything is placed at its drawn size, unrotated and opaque, so px and py alone decide
    // where it goes.
    for (const Entry& e : entries)
        assets.push_back({{"name", e.name},
                          {"type", e.type},
                          {"url", e.url},
                          {"px", e.px},
                          {"py", e.py},
                          {"sx", 1},
                          {"sy", 1},
                          {"rot", 0},
                          {"alpha", 1}});
    return {{"assets", assets}};
}

// The sizes are those the drawings were laid out for, and the file names must match the urls in
// categoryLayout(). The first failure ends the chain and returns false.
bool writeCategoryPictures(const std::filesystem::path& folder) {
    return writeTiles(folder) && writeDrawing(packLogo(), 220, 136, folder / "logo.png") &&
           writeDrawing(playMarker(), 208, 68, folder / "play.png") &&
           writeDrawing(moreGamesBadge(), 252, 100, folder / "moreGames.png");
}

}  // namespace launcherart
