/*
 * Builds each game's scene as a JSON list of drawing steps and turns such a list into a sprite. A
 * scene starts with a sky that fills the stage and then appends shapes from back to front, so the
 * place in the list decides what covers what. gamePicture chooses a scene, appends the caller's
 * steps and passes the list to build; only the Velmora logo joins later, as a finished sprite. No
 * state is kept between calls.
 */
#include "launcherart/TileArt.h"

#include <array>
#include <cstdio>
#include <vector>

#include "gameart/FrontArt.h"
#include "gameart/Recipe.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/art/SymbolRecipe.h"
#include "runtime/display/Sprite.h"

namespace launcherart {

namespace {

using namespace gameart;  // the recipe builders
using nlohmann::json;

// (x, y) is the top left corner of the wall, not of the whole house: the roof rises 50 above it
// and overhangs by 10 on both sides. At (26, 376) the roof's tip is at y 326, and wall and door
// end at y 446.
void house(json& d, double x, double y) {
    d.push_back(rect(x, y, 90, 70, solid("#fff6d8"), stroke(4, "#3b1f5c")));
    d.push_back(
        polygon({x - 10, y, x + 45, y - 50, x + 100, y}, solid("#e63946"), stroke(4, "#3b1f5c")));
    d.push_back(rect(x + 32, y + 30, 26, 40, solid("#8d5524")));
    d.push_back(rect(x + 8, y + 14, 18, 16, solid("#7ec8f0"), stroke(3, "#3b1f5c")));
    d.push_back(rect(x + 64, y + 14, 18, 16, solid("#7ec8f0"), stroke(3, "#3b1f5c")));
}

// The scale applies to the offsets as well as the sizes, so the three puffs keep their overlap: at
// 0.9 the second is shifted by 16.2 instead of 18.
void cloud(json& d, double x, double y, double s) {
    for (const auto& [dx, dy, w, h] :
         std::vector<std::array<double, 4>>{{0, 14, 90, 34}, {18, 0, 50, 40}, {44, 6, 46, 36}})
        d.push_back(ellipse(x + dx * s, y + dy * s, w * s, h * s, solid("#ffffff", 0.92)));
}

// Ossenby: its sunny comic village, orange and purple.
json ossenby() {
    json d = json::array({rect(0, 0, kStageW, kStageH, vertical({"#7ec8f0", "#c9ecff"}))});
    d.push_back(circle(292, 316, 42, solid("#ffd23f"), stroke(6, "#ffb400")));
    cloud(d, 14, 268, 0.9);
    cloud(d, 150, 296, 0.6);
    d.push_back(ellipse(-170, 372, 580, 340, solid("#6cc551")));
    d.push_back(ellipse(96, 408, 440, 300, solid("#4fa83d")));
    house(d, 26, 376);
    house(d, 176, 404);
    d.push_back(text(148, 226, "OSSENBY", "_Komix", 52, "#3b1f5c", true));
    d.push_back(text(144, 222, "OSSENBY", "_Komix", 52, "#ff7f11", true));
    return d;
}

// Tarrowind: its windy coast by night, navy and teal, with the lighthouse.
json tarrowind() {
    json d =
        json::array({rect(0, 0, kStageW, kStageH, vertical({"#0b2545", "#13315c", "#8da9c4"}))});
    // The remainders scatter the stars the same way on each run and keep them within x 290 to 669
    // and y 18 to 207. Star 4 lands at 290 + 388 % 380 = 298 and 18 + 212 % 190 = 40.
    for (int i = 0; i < 16; ++i) {
        const double x = 290 + (i * 97) % 380, y = 18 + (i * 53) % 190;
        d.push_back(circle(x, y, i % 3 == 0 ? 2.2 : 1.4, solid("#eef4ed", 0.8)));
    }
    // The beam's tip at x 420 lies within the lantern (x 369 to 423), which hides it only because
    // the lantern comes later in the list.
    d.push_back(polygon({420, 228, 700, 180, 700, 296}, horizontalFade("#f4d35e", 0.32, 0)));
    d.push_back(rect(0, 430, kStageW, 170, vertical({"#134074", "#0b2545"})));
    for (int i = 0; i < 6; ++i)
        d.push_back(ellipse(250 + i * 90, 446 + (i % 3) * 34, 150, 14, solid("#8da9c4", 0.35)));
    d.push_back(ellipse(300, 414, 190, 44, solid("#0a1a30")));
    d.push_back(polygon({352, 430, 378, 242, 414, 242, 440, 430}, solid("#eef4ed")));
    d.push_back(polygon({368, 300, 426, 300, 429, 322, 365, 322}, solid("#c1121f")));
    d.push_back(polygon({362, 370, 432, 370, 435, 392, 359, 392}, solid("#c1121f")));
    d.push_back(rect(369, 210, 54, 32, solid("#f4d35e"), stroke(3, "#13315c")));
    d.push_back(polygon({362, 210, 396, 182, 430, 210}, solid("#c1121f")));
    // A sailing boat on the bay.
    d.push_back(polygon({530, 452, 624, 452, 608, 472, 546, 472}, solid("#3d2b1f")));
    d.push_back(polygon({578, 370, 578, 448, 626, 448}, solid("#f4f1de")));
    d.push_back(polygon({572, 384, 572, 448, 538, 448}, solid("#d8e2dc")));
    d.push_back(text(492, 50, "Tarrowind", "_TektonProBold", 56, "#071a33", true));
    d.push_back(text(489, 46, "Tarrowind", "_TektonProBold", 56, "#f4f1de", true));
    d.push_back(text(489, 124, "SECRETS OF THE COAST", "_TektonProBoldCond", 19, "#8da9c4", true));
    return d;
}

// Velmora: its old town at dusk, burgundy and gold, under the game's own logo.
json velmora() {
    json d =
        json::array({rect(0, 0, kStageW, kStageH, vertical({"#2b1640", "#7a3b5e", "#d9824b"}))});
    for (int i = 0; i < 12; ++i) {
        const double x = 660 + (i * 71) % 350, y = 110 + (i * 37) % 200;
        d.push_back(circle(x, y, 1.8, solid("#fff4d0")));
    }
    d.push_back(circle(984, 134, 26, solid("#f6e7b0")));
    d.push_back(circle(974, 127, 26, solid("#c98a6a", 0.35)));
    // Both ends run down to y 600, the bottom of the stage. The windows below have absolute
    // positions, so moving a roof or wall here means moving its windows too.
    d.push_back(polygon({600, 600, 600, 440, 660, 440, 660, 384, 690, 344, 720,  384, 720,  432,
                         780, 432, 780, 362, 802, 326, 820, 290, 838, 326, 860,  362, 860,  452,
                         930, 452, 930, 404, 962, 420, 992, 404, 992, 424, 1024, 424, 1024, 600},
                        solid("#1e0f24")));
    for (const auto& [x, y] : std::vector<std::array<double, 2>>{
             {676, 404}, {696, 452}, {808, 380}, {826, 420}, {884, 470}, {948, 442}, {1002, 446}})
        d.push_back(rect(x, y, 9, 13, solid("#f6c76b")));
    d.push_back(rect(600, 560, 424, 40, solid("#12081a")));
    return d;
}

}  // namespace

// Children are added in the order of the recipe, and later children are drawn over earlier ones;
// gamePicture relies on this when it inserts at index 1.
std::shared_ptr<runtime::Sprite> build(const json& draw) {
    auto sprite = std::make_shared<runtime::Sprite>();
    for (const auto& object : runtime::buildRecipe(draw, {0, 0})) sprite->addChild(object);
    return sprite;
}

bool write(const runtime::Surface& s, const std::filesystem::path& file) {
    if (!s.writePng(file)) return false;
    std::printf("wrote %s (%d x %d)\n", file.c_str(), s.width(), s.height());
    return true;
}

// The extra steps join the list before it is built, so they also lie over the Velmora logo, which
// is slipped in near the bottom afterwards.
std::shared_ptr<runtime::Sprite> gamePicture(const std::string& game, const json& over) {
    json draw = game == "ossenby" ? ossenby() : game == "tarrowind" ? tarrowind() : velmora();
    for (const auto& c : over) draw.push_back(c);
    auto picture = build(draw);
    if (game == "velmora") {
        // No art folder: a picture there would stand in for the game's own logo.
        const auto art =
            runtime::SymbolLibrary::fromJson(gameart::frontManifest("velmora").dump(), {});
        auto logo = art->createSymbol("logo");
        logo->setScaleX(0.62);
        logo->setScaleY(0.62);
        logo->setX(846);
        logo->setY(238);
        picture->addChildAt(logo, 1);  // over the sky, under the town
    }
    return picture;
}

// The shadow, shifted by (3, 7), ends at (207, 67) and so sets the marker's size. The triangle's
// corners average to (36, 30), the centre of the white disc, which makes the arrow look centred.
json playMarker() {
    return {roundRect(3, 7, 204, 60, 30, solid("#000000", 0.35)),
            roundRect(0, 0, 204, 60, 30, vertical({"#8be05a", "#3c9a2c"}), stroke(3, "#ffffff")),
            circle(36, 30, 19, solid("#ffffff")),
            polygon({30, 19, 30, 41, 48, 30}, solid("#3c9a2c")),
            text(122, 12, "PLAY", "Arial", 30, "#ffffff", true)};
}

}  // namespace launcherart
