/*
 * Describes the scenes of three games as data plus drawing code. Each theme joins a title and two
 * word lists with a function that paints the backdrop, a number at or close to where its floor or
 * ground begins, and the foreground pieces. The lists are built once and looked up by game name;
 * nothing is drawn until a theme's function is run on a Painter. Inside such a function order is
 * depth, since later calls cover earlier ones. Foreground pieces stay apart from the backdrop and
 * are drawn one at a time, by the drawer that matches the painter's style.
 */
#include "gameart/SceneThemes.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "gameart/OssenbyArt.h"
#include "gameart/Recipe.h"
#include "gameart/TarrowindArt.h"
#include "gameart/VelmoraArt.h"

namespace gameart {

namespace {

using P = Painter;
using W = Painter::Wall;
using F = Painter::Floor;

// Foreground boxes used by many scenes.
Piece tableFront(const std::string& c) {
    // The values are kind, x, y, width, height and colour. The front pieces rest on one bottom
    // line at y 500, here 430 + 70, so a new y needs a new height. The kind must be known to the
    // drawer of each game that uses the piece, or drawPiece has nothing to draw.
    return {"table", 90, 430, 840, 70, c};
}
Piece curtainL(const std::string& c) {
    return {"curtain_left", 0, 0, 150, 500, c};
}
// Right-hand pieces are worked back from the picture's edge at 1024, here 874 + 150. Change the
// width and x must change too, or a gap opens at the side.
Piece curtainR(const std::string& c) {
    return {"curtain_right", 874, 0, 150, 500, c};
}
Piece leavesL(const std::string& c) {
    return {"leaves_left", 0, 290, 250, 210, c};
}
Piece leavesR(const std::string& c) {
    return {"leaves_right", 774, 290, 250, 210, c};
}
Piece cratesL(const std::string& c) {
    return {"crates_left", 0, 330, 230, 170, c};
}
Piece cratesR(const std::string& c) {
    return {"crates_right", 794, 330, 230, 170, c};
}
Piece barrelsR(const std::string& c) {
    return {"barrels_right", 800, 320, 224, 180, c};
}
Piece fenceF(const std::string& c) {
    return {"fence", 0, 420, 1024, 80, c};
}
Piece rocksF(const std::string& c) {
    return {"rocks", 0, 420, 1024, 80, c};
}
// Starts 16 units lower than fenceF and rocksF, at 436 instead of 420, so a little more of the
// backdrop shows above it while it still ends at 500.
Piece railF(const std::string& c) {
    return {"railing", 0, 436, 1024, 64, c};
}
// The one helper here that does not reach the bottom line: it spans y 60 to 116 across the full
// width. In the attic it crosses the window, which spans 50 to 190.
Piece beamTop(const std::string& c) {
    return {"beam", 0, 60, 1024, 56, c};
}
Piece counterF(const std::string& c) {
    return {"counter", 160, 420, 700, 80, c};
}
Piece sacksL(const std::string& c) {
    return {"sacks", 0, 360, 220, 140, c};
}
Piece chairR(const std::string& c) {
    return {"armchair", 810, 300, 214, 200, c};
}
Piece bushL(const std::string& c) {
    return {"bush_left", 0, 340, 240, 160, c};
}
Piece bushR(const std::string& c) {
    return {"bush_right", 784, 340, 240, 160, c};
}

// ---- Velmora: an old town at dusk; warm lamplight, burgundy and gold, no outlines

std::vector<Theme> velmora() {
    namespace C = carved;
    using CW = carved::Wall;
    using CF = carved::Floor;
    // The drawing functions below capture with [=], so each keeps its own copies of the colours it
    // uses. They are called long after this function has returned; a capture by reference would
    // leave them reading destroyed strings.
    const std::string wood = "#7a4a2a", dark = "#4a2a18", gold = "#b8862b", wine = "#8e2a37";
    return {
        {"Attic",
         {"attic", "games", "sewing", "accessories"},
         {"household", "games", "stationery"},
         [=](P& p) {
             // The 420 given to the room is repeated as the number after the drawing function.
             // Change both together, and with them the furniture that stands on that line, such as
             // the dresser at 150 + 270.
             C::room(p, "#4a2e20", "#7a5034", CW::Timber, 420, "#6a4226", "#3a2214", CF::Boards);
             // the slope of the roof, its rafters dark against the lamp
             p.poly({0, 0, 380, 0, 0, 300}, vertical({"#24140c", "#3a2214"}), false);
             // Mirrors the left slope: 1024 - 380 = 644. Both slopes go down before the furniture,
             // because at x 960 the slope reaches to about y 249 and would cover the upper corner
             // of the dresser, which starts at 150.
             p.poly({1024, 0, 644, 0, 1024, 300}, vertical({"#24140c", "#3a2214"}), false);
             for (int i = 0; i < 4; ++i) {
                 // Each rafter joins a point on the ceiling to a point on the side wall. For i = 0
                 // it runs down the picture's edge from 0 to 300, for i = 3 from (285, 0) to (0,
                 // 75). Both ends lie on the edges of the roof triangle, so no rafter leaves it.
                 p.line({i * 95.0, 0, 0, 300 - i * 75.0}, 10, "#1a0e08", 0.8);
                 p.line({1024 - i * 95.0, 0, 1024, 300 - i * 75.0}, 10, "#1a0e08", 0.8);
             }
             C::window(p, 452, 50, 120, 140, "town", "#5a3214", 420);
             C::shelves(p, 40, 250, 250, 2, 86, wood);
             C::mirror(p, 330, 220, 60, 90);
             C::dresser(p, 720, 150, 240, 270, wood);
             C::chest(p, 360, 336, 130, 84, "#9a6a3a");
             C::chest(p, 520, 360, 110, 60, "#7a4a2a");
             C::rug(p, 290, 450, 460, 40, wine, gold);
             C::lantern(p, 640, 0, 110);
             C::bunting(p, 160, 860, 30, 40);
             C::basket(p, 60, 430, 80, 44);
         },
         420,
         {curtainR(wine), beamTop(dark)}},
        {"Kitchen",
         {"kitchen", "vegetables", "fruit", "bakery"},
         {"kitchen", "vegetables", "fruit"},
         [=](P& p) {
             C::room(p, "#e8d8b0", "#c8b088", CW::Tiles, 410, "#8a6a4a", "#5a4030", CF::Tiles);
             C::ceilingBeams(p, "#5a3a20", 5, 50);
             C::stove(p, 60, 260, 190, 150);
             C::copperPans(p, 300, 70, 5);
             C::shelves(p, 300, 190, 380, 1, 0, wood);
             C::hangingHerbs(p, 320, 230, 6);
             // The last two numbers are the count of rows and the spacing between them. The
             // single-row shelves pass 0 because there is no second row to space.
             C::shelves(p, 290, 344, 240, 1, 0, wood);  // the spice shelf under the herbs
             C::wallClock(p, 640, 296, 26);
             C::window(p, 760, 70, 180, 150, "garden", "#6a4226", 410);
             C::cabinet(p, 720, 300, 260, 110, wood);
             C::basket(p, 560, 376, 90, 34);
             C::lantern(p, 520, 40, 40);
         },
         410,
         {tableFront("#8b5a2b"), leavesL("#5a8a3a")}},
        {"Library",
         {"library", "stationery"},
         {"library", "stationery"},
         [=](P& p) {
             C::room(p, "#3a2030", "#5a3040", CW::Damask, 420, "#5a2a2a", "#2a1010", CF::Parquet);
             C::bookcase(p, 30, 70, 300, 330, wood);
             C::bookcase(p, 694, 70, 300, 330, wood);
             C::window(p, 420, 70, 180, 190, "town", dark, 420);
             // The drapes repeat the window's x and width, start 20 units above it and hang to
             // 300, past its lower edge at 260. They must follow the window, which would otherwise
             // be painted over them.
             C::drapes(p, 420, 50, 180, 250, wine);
             C::table(p, 380, 340, 260, 80, wood, "#4e0f19");
             C::sconce(p, 370, 150);
             C::sconce(p, 654, 150);
             C::rug(p, 250, 440, 520, 50, "#4e0f19", gold);
         },
         420,
         {chairR(wine), tableFront("#6a3a1a")}},
        {"Laboratory",
         {"laboratory", "clockmaker"},
         {"laboratory", "clockmaker"},
         [=](P& p) {
             C::room(p, "#3a3a4a", "#5a5060", CW::Ashlar, 420, "#4a4040", "#2a2428", CF::Flags);
             C::shelves(p, 40, 110, 330, 3, 100, wood);
             C::table(p, 380, 330, 260, 90, wood);
             // The alembic's y is the y of the bench, 330, and its x lies just inside the bench's
             // left end at 380. Moving the bench means moving this too.
             C::alembic(p, 390, 330);
             C::fireplace(p, 660, 260, 180, 160, "#6a6070");
             C::shelves(p, 870, 150, 140, 2, 120, wood);
             C::lantern(p, 520, 0, 60);
             C::wallClock(p, 750, 140, 36);
             C::painting(p, 590, 56, 84, 64, "portrait");  // a portrait above the bench
         },
         420,
         {tableFront("#5a3a2a"), cratesL("#8a6a4a")}},
        {"Wine cellar",
         {"cellar", "drinks", "kitchen"},
         {"drinks", "kitchen"},
         [=](P& p) {
             C::room(p, "#3a2418", "#6a3a28", CW::Brick, 430, "#4a3a30", "#2a201a", CF::Flags);
             C::archway(p, 400, 120, 220, 310, "#6a5040");
             C::lantern(p, 510, 0, 70);
             for (int i = 0; i < 3; ++i) C::cask(p, 40 + i * 110, 320, 96, 110);
             // This shelf lies between two rows of casks. The three below stand from 320 to the
             // floor line at 430, and the three on their sides are placed at 200 with size 80,
             // ending at 280, two units above the shelf.
             C::shelves(p, 30, 282, 330, 1, 0, wood);
             for (int i = 0; i < 3; ++i) C::caskOnSide(p, 55 + i * 100, 200, 80);
             C::glow(p, 510, 120, 220, 0.25);
             C::shelves(p, 680, 110, 320, 1, 0, wood);
             p.wineRack(680, 210, 320, 210, wood);
         },
         430,
         {barrelsR("#8b5a2b"), cratesL("#7a5a3a")}},
        {"Tailor's shop",
         {"sewing", "accessories", "household"},
         {"sewing", "accessories"},
         [=](P& p) {
             C::room(p, "#6a2a3a", "#8a4050", CW::Panelled, 420, "#7a5a3a", "#4a3420", CF::Parquet);
             C::shelves(p, 40, 100, 300, 3, 100, wood);
             // The bolts share y 100 with the top row of the shelves, and their span of 50 to 310
             // stays inside the shelves' 40 to 340.
             p.clothBolts(50, 100, 260, 70);
             C::window(p, 430, 70, 180, 170, "town", dark, 420);
             C::drapes(p, 430, 50, 180, 230, gold);
             C::mirror(p, 900, 70, 70, 110);
             C::cabinet(p, 700, 270, 280, 150, wood);
             p.sewingMachine(740, 260, 140);
             p.dressForm(650, 420, 250, "#c89a9a");
             C::garmentRail(p, 372, 296, 220, 4);
             C::sconce(p, 660, 120);
         },
         420,
         {counterF("#6a3a2a"), curtainL("#4e0f19")}},
        {"Toy shop",
         {"toyshop", "games", "sport"},
         {"games", "sport"},
         [=](P& p) {
             C::room(p, "#3a5a6a", "#5a7a8a", CW::Damask, 420, "#8a6a4a", "#5a4430", CF::Boards);
             C::shelves(p, 30, 90, 420, 3, 105, wood);
             C::shelves(p, 600, 90, 400, 3, 105, wood);
             C::balloonMobile(p, 525, 190, 90);
             C::wallClock(p, 525, 110, 40);
             C::bunting(p, 0, 1024, 20, 30);
             C::rug(p, 300, 446, 420, 44, "#1b5a6b", "#e8c15a");
             p.rockingHorse(450, 470, 130);
             C::chest(p, 60, 380, 120, 60, "#8e2a37");
             C::toyTrain(p, 740, 440, 2);
         },
         420,
         {}},
        {"Greenhouse",
         {"garden", "critters", "vegetables"},
         {"garden", "critters"},
         [=](P& p) {
             C::room(p, "#e8a878", "#c8d8a8", CW::Glass, 420, "#7a6a50", "#4a4030", CF::Flags);
             // the garden outside the glass at sunset: hills, trees and a far roof
             for (const auto& [top, colour] :
                  std::vector<std::pair<double, std::string>>{{300, "#8aa06a"}, {340, "#6a8a4a"}}) {
                 // Each hill is a closed shape that begins and ends on the floor line at 420, with
                 // a wavy top between. The far hill comes first in the list so that the nearer one
                 // covers its foot.
                 std::vector<double> hill{0, 420};
                 // Steps of 64 land exactly on 1024, so the ridge has 17 points and reaches the
                 // right edge. The base height also serves as the phase of the sine, which keeps
                 // the two ridges from running parallel: at x = 0 the first starts near y 270 and
                 // the second near 359.
                 for (double x = 0; x <= 1024; x += 64)
                     hill.insert(hill.end(), {x, top + 30 * std::sin(x / 170 + top)});
                 hill.insert(hill.end(), {1024, 420});
                 p.poly(hill, solid(colour), false);
             }
             for (int i = 0; i < 6; ++i)
                 C::tree(p, 80 + i * 180, 412, 170 + (i % 2) * 40, "#4a7a3a");
             C::townHouse(p, 880, 330, 90, 80, "#c0906a", "#6a2a2a");
             // Comes after the hills, trees and far house so that it lies over the whole view
             // outside, and before the tables and plants, which stand in front of it.
             C::conservatory(p, 0, 0, 1024, 420, 8, 3);
             C::glow(p, 780, 60, 260, 0.3);
             C::table(p, 40, 300, 420, 120, "#6a5a40");
             C::table(p, 560, 300, 420, 120, "#6a5a40");
             C::shelves(p, 200, 150, 620, 1, 0, "#8a7a5a");
             C::potPlant(p, 500, 470, 120);
             C::basket(p, 880, 440, 80, 40);
         },
         420,
         {leavesL("#3f8f3a"), leavesR("#4f9f4a")}},
        {"Market square",
         {"fruit", "vegetables", "meals", "bakery"},
         {"fruit", "vegetables"},
         [=](P& p) {
             C::duskSky(p, "#2b1640", "#e0905a", 300);
             p.sun(820, 170, 40);
             static const char* walls[] = {"#8a5a48", "#6a4a5a", "#9a6a48",
                                           "#5a4a5a", "#7a5040", "#8a6050"};
             // The loop bound must match the six wall colours, which are indexed directly. Top and
             // height shift by the same amount, so the houses all end at 340: 140 + 200, 154 +
             // 186, 168 + 172. The first starts at -20 and the last ends at 1030, leaving no gap
             // at either edge.
             for (int i = 0; i < 6; ++i)
                 C::townHouse(p, i * 176 - 20, 140 + (i % 3) * 14, 170, 200 - (i % 3) * 14,
                              walls[i], "#3a1418");
             // Begins at 330, ten units above the foot of the houses, and is drawn after them, so
             // the paving hides their lower edges.
             C::cobbles(p, 330, 600, "#8a7a6a", "#4a3a34");
             C::stall(p, 60, 240, 380, 180, wine, "#e8c15a");
             C::stall(p, 580, 240, 380, 180, "#1b5a6b", "#e8c15a");
             C::streetLamp(p, 505, 420, 210);
             C::bunting(p, 0, 1024, 120, 50);
         },
         330,
         {cratesL("#9a6a3a"), sacksL("#c8a878")}},
        {"Music room",
         {"music", "library", "stationery"},
         {"music", "library"},
         [=](P& p) {
             C::room(p, "#4a2a4a", "#6a3a5a", CW::Damask, 420, "#6a3a2a", "#3a1e14", CF::Parquet);
             C::window(p, 80, 70, 170, 210, "town", dark, 420);
             C::drapes(p, 80, 50, 170, 260, wine);
             C::shelves(p, 330, 80, 370, 2, 100, wood);
             p.piano(440, 420, 240);
             C::fireplace(p, 770, 250, 210, 170, "#8a6a5a");
             C::painting(p, 815, 80, 120, 100, "sea");
             C::sconce(p, 300, 160);
             C::sconce(p, 728, 160);
             C::rug(p, 290, 446, 460, 44, "#4e0f19", gold);
         },
         420,
         {chairR(wine)}},
        {"Harbour at dusk",
         {"harbour", "quayside"},
         {"harbour", "quayside"},
         [=](P& p) {
             C::duskSky(p, "#1e1030", "#b0607a", 280);
             p.moon(180, 90, 26);
             p.stars(40, 200);
             C::townHouse(p, 600, 160, 150, 130, "#6a4a5a", "#3a1e2a");
             C::townHouse(p, 760, 140, 130, 150, "#7a5060", "#3a1e2a");
             C::townHouse(p, 900, 150, 140, 140, "#6a4050", "#3a1e2a");
             p.sea(280, 356, "#4a3a6a", "#101028");
             // the far embankment the houses stand on, and its shadow on the water
             p.rect(560, 272, 464, 16, vertical({"#5a4a5a", "#2a1e2a"}), false);
             // Lies directly under the embankment, whose 272 + 16 gives 288. The houses end at
             // 290, so these two strips cover the line where they meet the sea; for that they must
             // follow both.
             p.rect(560, 288, 464, 8, solid("#101028", 0.4), false);
             // Six short streaks from x 630 to 980, all on the embankment's side. Their y range of
             // 300 to 340 keeps them below the shadow, which ends at 296, and above the quay at
             // 346.
             for (int i = 0; i < 6; ++i)  // the lamps' reflections on the water
                 p.line({630.0 + i * 70, 300, 640.0 + i * 70, 340}, 3, "#ffcf6b", 0.25);
             C::boat(p, 80, 326, 220, "#6a2a2a");
             // The quay fills 346 to 500. The cobbles start six units lower at 352, which leaves a
             // strip of the quay visible as its edge.
             C::quay(p, 0, 1024, 346, 154);
             C::cobbles(p, 352, 600, "#7a6a70", "#4a3a44");
             C::streetLamp(p, 700, 420, 190);
             // The arguments are left, right, top and bottom, unlike the x, y, width and height of
             // the drawing calls. The cask below covers 420 to 490 by 372 to 436, so this box
             // gives it ten units at each side. Move an object and its box has to follow.
             p.keepClear(410, 500, 360, 440);
             C::cask(p, 420, 372, 70, 64);
             p.keepClear(850, 970, 368, 440);
             C::chest(p, 860, 380, 100, 60, "#8a6a4a");
             // fish baskets and a sea chest on the cobbles
             p.keepClear(30, 160, 420, 494);
             C::chest(p, 40, 426, 110, 64, "#7a5a3a");
             p.keepClear(250, 350, 410, 456);
             C::basket(p, 260, 414, 80, 38);
             p.keepClear(560, 650, 444, 494);
             C::basket(p, 570, 450, 70, 36);
         },
         346,
         {cratesR("#7a5a3a")}},
        {"Forge",
         {"smithy"},
         {"smithy"},
         [=](P& p) {
             C::room(p, "#3a2a24", "#5a3a2a", CW::Ashlar, 430, "#4a3a30", "#201810", CF::Flags);
             C::forgeHearth(p, 370, 110, 280, 320);
             C::shelves(p, 40, 120, 280, 3, 100, wood);
             C::toolRack(p, 700, 80, 300);
             C::shelves(p, 720, 200, 280, 2, 110, wood);
             p.bellows(690, 400, 90);
             p.anvil(110, 440, 140);
             C::cask(p, 280, 360, 70, 70);
         },
         430,
         {tableFront("#3a3a3a"), barrelsR("#6a4a2a")}},
        {"Bakery",
         {"bakery", "kitchen", "drinks", "fruit"},
         {"bakery", "kitchen"},
         [=](P& p) {
             C::room(p, "#d8b888", "#b08860", CW::Tiles, 420, "#8a6a4a", "#5a4430", CF::Tiles);
             C::oven(p, 50, 190, 280, 230);
             // the baker's sign: a carved board with a golden loaf, hung from the ceiling
             p.line({110, 0, 110, 22}, 2, "#3a2414");
             // Both cords end at y 22, two units inside the board that starts at 20. The board is
             // drawn next and covers the ends, so no gap shows.
             p.line({270, 0, 270, 22}, 2, "#3a2414");
             p.round(80, 20, 220, 76, 12, vertical({"#9a6a3a", "#5a3a1e"}), false);
             p.round(88, 28, 204, 60, 8, nullptr, false);
             // Styles the command added last, here the inner border of the sign, which was drawn
             // without a fill. It has to follow that call directly: anything drawn in between
             // would get the gold line instead. The border itself is the board moved in by eight
             // units on each side.
             p.commands().back()["line"] = stroke(2, "#e8c15a", 0.8);
             p.ellipse(130, 36, 120, 44, vertical({"#f0c070", "#a8602a"}));
             // Three slanted cuts starting at x 160, 186 and 212. The last ends at 224 and y runs
             // from 44 to 68, so they stay within the loaf's box of 130 to 250 by 36 to 80.
             for (int k = 0; k < 3; ++k)
                 p.line({160.0 + k * 26, 44, 172.0 + k * 26, 68}, 3, "#7a4018", 0.8);
             C::shelves(p, 380, 90, 600, 3, 105, wood);
             C::lantern(p, 700, 0, 20);
             C::hangingHerbs(p, 420, 20, 5);
             C::basket(p, 370, 440, 90, 40);
         },
         420,
         {counterF("#8a5a3a")}},
        {"Old mine",
         {"mine"},
         {"mine"},
         [=](P& p) {
             const std::string prop = "#6a4a2a";
             C::room(p, "#2a2420", "#4a3a30", CW::Rock, 370, "#3a3028", "#1a1410", CF::Flags);
             C::mineFloor(p, 370);
             C::lagging(p, 0, 300, 262, 358, prop);
             C::lagging(p, 724, 1024, 262, 358, prop);
             // the tunnel going on into the dark, its track running out to the front
             p.rect(410, 170, 204, 202, vertical({"#020202", "#0e0a08"}), false);
             // Starts at 372, the foot of the dark tunnel mouth (170 + 202), so the track seems to
             // come out of it. It must follow the rectangle of the mouth.
             C::mineRails(p, 512, 372, 600, 300);
             // The outer timber frame stands at 300 and 724, where the lagging of the two side
             // walls ends. The inner one repeats the edges of the tunnel mouth: 410, 410 + 204 =
             // 614, top 170, foot 372. Shift the mouth and its frame goes with it.
             C::timberSet(p, 300, 724, 60, 370, prop);
             C::timberSet(p, 410, 614, 170, 372, prop);
             C::minersRack(p, 30, 70, 250);
             C::shelves(p, 40, 244, 240, 1, 0, prop);
             C::shelves(p, 750, 210, 240, 2, 90, prop);
             C::hookedLantern(p, 290, 150);
             C::hookedLantern(p, 734, 150);
             C::lantern(p, 512, 176, 10);
             C::sluice(p, 40, 332, 240);
             p.keepClear(880, 950, 320, 392);
             C::cask(p, 880, 322, 70, 70);
             C::oreCart(p, 440, 428, 150);
             C::oreHeap(p, 700, 476, 190);
             C::oreHeap(p, 300, 486, 120);
         },
         370,
         {}},
        {"Castle hall",
         {"castle"},
         {"castle", "festive"},
         [=](P& p) {
             C::room(p, "#4a4050", "#6a6070", CW::Ashlar, 430, "#5a2a2a", "#2a1414", CF::Carpet);
             for (int i = 0; i < 3; ++i)
                 C::banner(p, 120 + i * 360, 40, 90, 190, i == 1 ? "#1b5a6b" : wine);
             // Whatever stands on the floor here ends at the line of 430: the fireplace at 260 +
             // 170, the table at 350 + 80, the cabinet at 290 + 140. The banners end at 230, clear
             // of the fireplace top.
             C::fireplace(p, 380, 260, 260, 170, "#7a7080");
             C::table(p, 40, 350, 280, 80, wood, wine);
             C::cabinet(p, 740, 290, 240, 140, wood);
             C::sconce(p, 300, 150);
             C::sconce(p, 724, 150);
             C::rug(p, 330, 446, 360, 44, wine, gold);
         },
         430,
         {tableFront("#6a3a1a"), curtainR(wine)}},
        {"Clockmaker's workshop",
         {"clockmaker", "workbench", "library"},
         {"clockmaker", "workbench"},
         [=](P& p) {
             C::room(p, "#5a4a3a", "#7a6048", CW::Panelled, 420, "#6a4a30", "#3a2818", CF::Boards);
             // The dials sit at x 100, 305, 510, 715 and 920, alternating between y 100 and 140.
             // With a radius of 34 the lowest reaches 174, above the shelf at 220. The lantern
             // further down hangs at 408, halfway between the second and third dial.
             for (int i = 0; i < 5; ++i) C::wallClock(p, 100 + i * 205, 100 + (i % 2) * 40, 34);
             C::shelves(p, 40, 220, 940, 1, 0, wood);
             C::cabinet(p, 60, 300, 220, 120, wood);
             C::cabinet(p, 740, 300, 240, 120, wood);
             C::longcaseClock(p, 372, 430, 300, "#5a3220");
             C::longcaseClock(p, 572, 430, 260, "#7a4a2a");
             C::lantern(p, 408, 0, 30);  // clear of the middle dial
         },
         420,
         {{"leaves_left", 0, 290, 1024, 210, "#4a7a3a"},
          {"leaves_right", 0, 290, 1024, 210, "#3f6f33"}}},
        {"Forest at night",
         {"critters", "woodland", "forest"},
         {"woodland", "critters"},
         [=](P& p) {
             p.sky("#0a0a20", "#2a3050", 240);
             p.moon(820, 70, 28);
             p.stars(60, 190);
             p.hills(244, "#1a2a20", 40);
             // Nine trees from x 40 to 1000. Their feet lie at 252 to 260, a little below the
             // forest floor's start at 248, so the floor drawn next hides the ends of the trunks.
             for (int i = 0; i < 9; ++i)  // the far edge of the wood
                 C::tree(p, 40 + i * 120, 252 + (i % 3) * 4, 150 + (i % 2) * 30, "#1f3622");
             C::forestFloor(p, 248, "#2a3a24", "#141c10");
             C::mossBank(p, 40, 296, 300, 46);
             C::mossBank(p, 690, 314, 280, 44);
             C::flatStump(p, 400, 318, 56);
             C::rootedTree(p, 120, 448, 420, "#2a4a2a");
             C::rootedTree(p, 920, 440, 400, "#2a4a2a");
             C::fallenTrunk(p, 220, 420, 250);
             C::flatStump(p, 640, 440, 100);
             C::boulders(p, 520, 486, 80, "#5a5a60");
             C::boulders(p, 760, 392, 60, "#5a5a60");
             p.line({880, 150, 820, 196, 760, 214}, 6, "#2a1a14");  // a branch the lantern hangs on
             // The branch ends at (760, 214) and is six units thick, so the lantern's start at 212
             // falls inside it. Move the two together or the lantern hangs in the air.
             C::lantern(p, 760, 212, 6);
         },
         250,
         {{"bush_left", 0, 390, 180, 110, "#1f3a1f"},
          {"bush_right", 844, 390, 180, 110, "#1f3a1f"}}},
        {"Theatre backstage",
         {"music", "sewing", "accessories", "festive"},
         {"sewing", "music"},
         [=](P& p) {
             C::room(p, "#2a1a2a", "#4a2a3a", CW::Timber, 430, "#5a3a2a", "#2a1a10", CF::Boards);
             C::painting(p, 400, 90, 220, 230, "hills");  // a painted backdrop between the drapes
             C::drapes(p, 330, 20, 360, 410, wine);
             // Gives six lamps, at x 350 to 625, since 680 itself is excluded. The glow is set at
             // x + 12, the middle of the 24-wide lamp, and drawn first so that the lamp stays
             // bright on top of it.
             for (double x = 350; x < 680; x += 55) {  // footlights along the stage's edge
                 C::glow(p, x + 12, 410, 50, 0.3);
                 p.ellipse(x, 416, 24, 14, vertical({"#fff3b0", "#c9962f"}));
             }
             C::shelves(p, 40, 120, 240, 3, 100, wood);
             C::cabinet(p, 760, 290, 220, 140, wood);
             C::mirror(p, 820, 110, 90, 130);
             C::lantern(p, 512, 0, 40);
         },
         430,
         {cratesL("#5a3a2a"), chairR("#6a2a3a")}},
        {"Observatory",
         {"observatory", "library"},
         {"observatory", "library"},
         [=](P& p) {
             C::room(p, "#1a1a3a", "#2a2a5a", CW::Panelled, 420, "#4a3a3a", "#201818", CF::Parquet);
             C::domeSlit(p, 400, 220, 290);
             C::bookcase(p, 40, 100, 280, 320, wood);
             C::shelves(p, 720, 120, 280, 2, 100, wood);  // the telescope stands below
             C::starChart(p, 668, 80, 30);
             C::table(p, 420, 340, 180, 80, wood, "#1b3a5b");
         },
         420,
         {tableFront("#6a3a1a")}},
    };
}

// ---- Tarrowind: a harbour town by the sea at night; nailed planks, rope and brass, the moon
// beam cold and the lanterns warm (its own furniture in TarrowindArt)

std::vector<Theme> tarrowind() {
    // As in the list above, these strings are copied into the drawing functions that name them, so
    // they need not outlive this call.
    const std::string wood = "#8a6648", navy = "#13315c", sail = "#d8d0b8";
    return {
        {"Lighthouse lamp room",
         {"keeper"},
         {"keeper"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#1e3a5a", "#13283f");
             tw::window(p, 40, 50, 200, 160, true);
             tw::window(p, 784, 50, 200, 160, false);
             tw::brassRail(p, 0, 1024, 292);
             tw::lanternGlow(p, 512, 220, 260);
             tw::lens(p, 512, 80, 170, 420);
             tw::workbench(p, 30, 330, 250, 90, wood);
             tw::lifebuoy(p, 340, 150, 40);
             tw::shelf(p, 270, 290, 140, 1, 0, wood);
             // The cans have the shelf's own y of 290 and start 12 units in from its left end at
             // 270.
             tw::oilCans(p, 282, 290, 2);
             tw::galleryDoor(p, 640, 226, 110, 194);
             tw::logDesk(p, 775, 336, 215, 84, "#6a4a30");
             // The deck goes down after the furniture along the wall, which ends at 420 (workbench
             // 330 + 90, door 226 + 194, desk 336 + 84). The drum and the rope stand on the
             // boards, lower than that line, so they have to come after it or be painted over.
             tw::deck(p, 420, "#6a5440", "#2e2218");
             tw::oilDrum(p, 190, 404, 58, 70);
             tw::ropeCoil(p, 330, 470, 40);
         },
         420,
         {railF("#8a2a22")}},
        {"Harbour dock",
         {"quayside"},
         {"quayside"},
         [=](P& p) {
             tw::moonSky(p, 160, 80, 28, 250);
             p.poly({480, 252, 540, 236, 800, 232, 1024, 240, 1024, 254, 480, 254},
                    vertical({"#101c2a", "#0a121c"}), false);  // the far shore
             tw::cottage(p, 560, 196, 90, 54, "#3a4a5a", "#1a2430");
             tw::cottage(p, 670, 186, 110, 64, "#4a3a3a", "#1a1e28");
             tw::lighthouse(p, 930, 250, 120);
             // Starts at 250, where the cottages end (196 + 54 and 186 + 64), and covers the last
             // four units of the far shore. The final number repeats the x of the moon in the sky
             // call, 160. The other scenes with both a moon and a sea do the same, so change the
             // two as a pair.
             tw::sea(p, 250, 350, 160);
             tw::boat(p, 560, 282, 200, "#a8321f");
             tw::boat(p, 800, 296, 150, "#1b7a6b");
             tw::deck(p, 340, "#6a4a34", "#2e2016");
             p.rect(0, 332, 1024, 14, vertical({"#7a5a40", "#3a2a1e"}), false);
             // Three bollards, at x 480, 680 and 880; the next would be at 1080, outside the
             // picture.
             for (double bx = 480; bx < 1024; bx += 200) tw::bollard(p, bx, 360);
             tw::crate(p, 30, 240, 120, 100, "#8a6a4a");
             tw::crate(p, 160, 270, 100, 70, "#7a5a3a");
             // This crate rests on the first one: 170 + 70 = 240 is that crate's top, and 50 to
             // 140 lies within its 30 to 150. The two lower crates both end at 340, where the deck
             // starts.
             tw::crate(p, 50, 170, 90, 70, "#9a7a5a");
             tw::barrel(p, 280, 260, 80, 90);
             tw::barrel(p, 370, 280, 70, 70);
             // a net hung to dry between two poles
             p.rect(300, 120, 8, 140, solid("#3a2a1e"));
             p.rect(470, 120, 8, 150, solid("#3a2a1e"));
             // Spans 304 to 474, from the middle of one eight-unit pole to the middle of the
             // other. Drawn after the poles, it appears to be fastened over them.
             tw::net(p, 304, 124, 170, 120);
             p.lampPost(700, 380, 170);
             // gear left out on the boards: a bench, a crate, a barrel, a heap of net
             tw::bench(p, 40, 420, 170, 44, "#7a5a3a");
             // The box starts at 397, one unit under the crate's top of 396, so the top edge
             // itself stays outside it. The barrel below is handled alike, with a box from 411 and
             // a top at 410.
             p.keepClear(290, 400, 397, 470);
             tw::crate(p, 290, 396, 110, 74, "#8a6a4a");
             p.keepClear(452, 538, 411, 490);
             tw::barrel(p, 455, 410, 80, 80);
             tw::netHeap(p, 580, 436, 150, 54);
             tw::ropeCoil(p, 620, 410, 30);
         },
         340,
         {cratesR("#7a5a3a")}},
        {"Fish market",
         {"fish_stall"},
         {"fish_stall"},
         [=](P& p) {
             tw::cabinWall(p, 410, "#27475e", "#172a3a");
             tw::shelf(p, 50, 96, 400, 1, 0, wood);
             tw::shelf(p, 570, 96, 400, 1, 0, wood);
             tw::stall(p, 40, 160, 440, 250, "#1b7a6b");
             tw::stall(p, 540, 160, 440, 250, "#a8321f");
             tw::iceBed(p, 50, 346, 420);
             tw::hangingFish(p, 80, 150, 6);
             tw::hangingFish(p, 700, 150, 6);
             tw::lantern(p, 512, 0, 60);
             tw::flagstones(p, 410, "#4a5a6a", "#1e2630");
             // boxes of ice, a basket, a keg, a barrel and a stool about the stones
             // (those behind the counter stand as deep as the floor seen over it)
             tw::fishBox(p, 18, 440, 128, 40);
             // From here to the creel the objects share one ground line at 446: basket 398 + 48,
             // barrel 374 + 72, keg 384 + 62, box 398 + 48, creel 392 + 54. The counter in front
             // starts at 420 between x 160 and 860 and hides their lower parts there.
             tw::basket(p, 250, 398, 92, 48);
             p.keepClear(376, 456, 366, 460);
             tw::barrel(p, 380, 374, 72, 72);
             tw::keg(p, 484, 384, 52, 62);
             tw::fishBox(p, 640, 398, 116, 48);
             p.keepClear(772, 850, 380, 460);
             tw::creel(p, 780, 392, 62, 54);
             p.keepClear(868, 950, 392, 492);
             tw::barrel(p, 872, 400, 74, 80);
             tw::stool(p, 956, 444, 56, 38, "#7a5a3a");
         },
         410,
         {counterF("#3a5a7a")}},
        {"Captain's cabin",
         {"captain"},
         {"chart_table"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#4a3222", "#2a1a10");
             tw::porthole(p, 190, 140, 56, true);
             tw::porthole(p, 834, 140, 56, false);
             tw::bookcase(p, 400, 50, 220, 240, wood);
             tw::seaChart(p, 660, 230, 130, 90);
             tw::shelf(p, 60, 240, 240, 1, 0, wood);
             p.shipWheel(190, 350, 56);
             tw::lantern(p, 700, 0, 50);
             tw::deck(p, 420, "#6a4a30", "#2a1a10");
             p.ellipse(300, 440, 440, 60, solid("#6a1f2a", 0.8));
             p.ellipse(320, 448, 400, 44, nullptr);
             // Gives the gold line to the ellipse just above, the rug's inner border, which has no
             // fill of its own. That ellipse is the rug moved in by 20 units at the sides and 8 at
             // top and bottom. No drawing call may come between the two.
             p.commands().back()["line"] = stroke(2, "#c9a04a", 0.8);
             tw::chartTable(p, 330, 330, 360, 100, "#6a4a30");
             // on the floor: the captain's sea chest, a flaked-down hawser, a keg and a stool
             p.keepClear(16, 204, 430, 496);
             tw::seaChest(p, 32, 446, 156, 38, "#5a3a22");
             tw::hawser(p, 262, 452, 38, 3);
             tw::keg(p, 470, 440, 54, 46);
             tw::stool(p, 720, 442, 70, 44, "#7a5a3a");
         },
         420,
         {chairR("#1b5a6b"), tableFront("#6a4a2a")}},
        {"Sandy beach",
         {"seashore"},
         {"seashore"},
         [=](P& p) {
             tw::moonSky(p, 860, 80, 30, 230);
             tw::sea(p, 230, 330, 860);
             // Four huts at x 40, 136, 232 and 328, teal and red in turn, starting with teal. They
             // end at 332, two units into the shingle, which is drawn next and so sets their feet
             // in the ground.
             for (int i = 0; i < 4; ++i)
                 tw::cottage(p, 40 + i * 96, 268, 80, 64, i % 2 ? "#a8321f" : "#1b7a6b", "#eef0e0");
             tw::shingle(p, 330, "#b8a070", "#6a5838");
             // The left end falls by three units per line and the right end by four, so the tilt
             // changes: the first runs from 336 to 333, the fourth is level at 345, and the last
             // runs from 348 to 349.
             for (int i = 0; i < 5; ++i)
                 p.line({0, 336.0 + i * 3, 1024, 333.0 + i * 4}, 1.5, "#dfe9ff", 0.3);
             tw::boulders(p, 20, 400, 200, "#4a5a6a");
             tw::tent(p, 560, 380, 200, 130, "#1b7a6b");
             p.keepClear(245, 495, 395, 500);  // nothing on the sand in front of the hull
             tw::boat(p, 250, 420, 240, "#1b5a6b");
             tw::boulders(p, 800, 460, 160, "#4a5a6a");
             // a net heap, a flat rock and a lobster pot on the sand, things left on them
             tw::netHeap(p, 40, 436, 150, 50);
             tw::flatRock(p, 560, 446, 130, 40, "#5a6a7a");
             tw::creel(p, 700, 420, 64, 52);
         },
         330,
         {leavesR("#2a5a4a")}},
        {"Seaside tavern",
         {"tavern"},
         {"tavern"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#4a3424", "#2e2016");
             tw::net(p, 30, 50, 300, 150);
             tw::shelf(p, 360, 100, 620, 2, 110, wood);
             for (int i = 0; i < 3; ++i) tw::barrel(p, 30 + i * 105, 310, 95, 110);
             p.fireplace(700, 270, 260, 150, "#5a5a6a");
             tw::lifebuoy(p, 560, 300, 36);
             tw::lantern(p, 300, 0, 40);
             tw::lantern(p, 640, 0, 30);
             tw::deck(p, 420, "#6a4a34", "#2a1c12");
         },
         420,
         {counterF("#6a4a30")}},
        {"Boathouse",
         {"boat_shed"},
         {"boat_shed"},
         [=](P& p) {
             tw::cabinWall(p, 400, "#2a3a4a", "#1a2430");
             // the doors open on the moonlit harbour
             p.rect(330, 40, 360, 330, vertical({"#06101f", "#17345c"}), false);
             p.circle(600, 110, 18, solid("#f4f1de"), false);
             // An ellipse takes the corner and size of its box while a circle takes its centre.
             // The box from (540, 50) with sides of 120 is centred on (600, 110), the middle of
             // the moon drawn just before.
             p.ellipse(540, 50, 120, 120, tw::glow("#dfe9ff", 0.3));
             // the harbour seen through the doors, the walls beside them dry
             p.rect(332, 260, 356, 110, vertical({"#1d3f6e", "#0d2440", "#061220"}), false);
             for (int i = 0; i < 9; ++i) {
                 // The rows lie 11 units apart, from 268 to 356. The variable half is half the
                 // width of the moon's reflection, growing from 8 in the far row to 40 in the
                 // nearest.
                 const double wy = 268.0 + i * 11, half = 8 + i * 4.0;
                 for (double wx = 345 + (i % 3) * 23; wx < 670; wx += 92)
                     p.line({wx, wy, wx + 18 + i * 2, wy - 2, wx + 36 + i * 4, wy}, 1.2, "#8fb0d8",
                            0.3);
                 // One streak for each row, centred on x 600 under the moon. It widens and fades
                 // towards the front: opacity falls from 0.5 to 0.18 in the ninth row. Further
                 // rows would need a smaller step to stay above zero.
                 p.line({600 - half, wy + 4, 600 + half, wy + 4}, 2, "#f4f1de", 0.5 - i * 0.04);
             }
             p.line({332, 260, 688, 260}, 1.5, "#8fb0d8", 0.4);
             // The door frame comes after the view so that it covers its rim. The posts occupy 318
             // to 332 and 688 to 702, which leaves exactly the 356 units of water between them,
             // while the night sky behind is two units wider on each side.
             p.rect(318, 30, 384, 14, vertical({"#5a4232", "#2a1e14"}));
             p.rect(318, 30, 14, 370, vertical({"#5a4232", "#2a1e14"}));
             p.rect(688, 30, 14, 370, vertical({"#5a4232", "#2a1e14"}));
             tw::shelf(p, 40, 120, 260, 2, 110, wood);
             tw::shelf(p, 730, 120, 260, 2, 110, wood);
             tw::oars(p, 170, 250, 70);
             tw::lifebuoy(p, 880, 310, 30);
             // Here the sea is the water inside the boathouse, from the foot of the wall at 400
             // downwards. Its last number is again the x of the moon. Boat and jetties follow so
             // that they lie on top of it.
             tw::sea(p, 400, 600, 600);
             tw::boat(p, 320, 430, 380, "#a8321f");
             tw::jetty(p, 0, 270, 420, 40, wood);
             tw::jetty(p, 750, 1024, 420, 40, wood);
             // The two ledges repeat the jetties with four units taken off each end: 0 to 270
             // becomes 4 to 266, and 750 to 1024 becomes 754 to 1020. They are separate calls, so
             // a jetty that moves needs its ledge moved by hand.
             p.ledge(4, 266, 404, 30);
             p.ledge(754, 1020, 404, 30);
             tw::lantern(p, 512, 0, 20);
         },
         400,
         {cratesL("#7a5a3a")}},
        {"Cottage kitchen",
         {"harbour_kitchen"},
         {"harbour_kitchen"},
         [=](P& p) {
             tw::cabinWall(p, 410, "#7a98b4", "#4a6a88");
             tw::stove(p, 60, 250, 180, 160);
             tw::window(p, 420, 70, 200, 150, true);
             tw::sailCurtains(p, 420, 60, 200, 190, "#a8321f");
             tw::shelf(p, 660, 100, 320, 3, 95, wood);
             tw::pegRail(p, 270, 110, 120, 3);
             tw::hangingFish(p, 280, 130, 3);
             tw::counter(p, 290, 310, 350, 100, "#3a6a8a");
             // a water barrel and a crate of potatoes under the shelves
             tw::barrel(p, 676, 342, 84, 68);
             tw::crate(p, 790, 360, 170, 50, "#7a5a3a");
             // The floor can be last because nothing before it passes 410: stove 250 + 160,
             // counter 310 + 100, barrel 342 + 68, crate 360 + 50. Anything meant to stand further
             // forward would have to be drawn after this line.
             tw::flagstones(p, 410, "#6a5a4a", "#2a2018");
         },
         410,
         {tableFront("#6a4a30")}},
        {"Rock pools",
         {"rock_pool"},
         {"rock_pool"},
         [=](P& p) {
             const std::string rock = "#4a4a58";
             tw::moonSky(p, 330, 56, 22, 170);
             tw::sea(p, 170, 262, 330);
             tw::lighthouse(p, 610, 196, 66);
             // a far reef, then the wet platform of rock running down to the front
             p.poly({0,   240, 120, 226, 260,  234, 420,  222, 560, 232,
                     700, 220, 860, 230, 1024, 224, 1024, 262, 0,   262},
                    vertical({"#2a2e3a", "#14161e"}), false);
             // Starts at 250 and so covers the lower part of the reef, whose outline closes at
             // 262. The ledges and pools come later because they sit on this surface.
             p.rect(0, 250, 1024, 250, vertical({"#3a3c4a", "#2a2c36", "#1a1c24"}), false);
             for (int i = 0; i < 9; ++i) {  // its beds, glinting where the tide left them wet
                 // A double because it goes into a braced list of coordinates. The nine beds lie
                 // 24 units apart, from 270 to 462, and the glint on each starts 97 units further
                 // right than the one before.
                 const double by = 270.0 + i * 24;
                 p.line({0, by, 300, by + 6, 640, by - 4, 1024, by + 8}, 1.4, "#0a0e14", 0.45);
                 p.line({80.0 + i * 97, by + 3, 130.0 + i * 97, by + 1}, 1.5, "#dfe9ff", 0.25);
             }
             p.ledge(0, 1024, 404, 90);  // the front of the platform; what stands on it splits it
             tw::rockLedge(p, 210, 262, 290, 40, rock);
             tw::rockLedge(p, 590, 252, 230, 36, rock);
             tw::tidePool(p, 470, 304, 250, 54);
             tw::rockLedge(p, 150, 338, 260, 50, mix(rock, "#2a3a4a", 0.3));
             tw::rockLedge(p, 680, 328, 180, 44, rock);
             tw::bucketAndNet(p, 790, 328);
             tw::wrack(p, 170, 860, 396);
             tw::tidePool(p, 236, 404, 150, 26);
             tw::tidePool(p, 720, 402, 96, 22);
             p.keepClear(232, 390, 400, 500);  // nothing in front of the low pools hides them
             // Second box for the low pools. The pool at 720 with width 96 ends at 816, so it gets
             // four units at each side, and the box runs down to 500 to take in all the ground in
             // front.
             p.keepClear(716, 820, 398, 500);
             tw::creel(p, 560, 392, 66, 46);
             tw::limpets(p, 420, 380, 120, 5);
             // tall weedy boulders at either side, the tide gone out from their feet
             tw::tallBoulder(p, -20, 430, 220, 250, mix(rock, "#2a3a2a", 0.2));
             // Ends at 1042, past the picture's edge, just as its partner on the left begins at
             // -20, so no strip of backdrop shows beside either boulder.
             tw::tallBoulder(p, 852, 420, 190, 268, rock);
         },
         250,
         {rocksF("#3a3a48")}},
        {"Cliff-top garden",
         {"sea_garden"},
         {"sea_garden"},
         [=](P& p) {
             tw::moonSky(p, 640, 70, 24, 220);
             tw::sea(p, 220, 300, 640);
             tw::lighthouse(p, 900, 300, 200);
             p.rect(0, 290, 1024, 310, vertical({"#2a4a3a", "#0e1e16"}), false);
             p.ledge(0, 1024, 330, 160);
             tw::cottage(p, 50, 180, 220, 130, "#d8d8cc", navy);
             tw::pine(p, 330, 330, 200);
             // a washing line of sailcloth and a potting bench
             p.line({360, 190, 620, 210}, 1.5, "#b8a070");
             // Each sheet is placed four units lower than the last to follow the line, which drops
             // 20 over 260. The first starts at y 192 where the line is at 191.5, the fourth at
             // 204 where it is at 205.4. The starting numbers carry a .0 because a braced list of
             // doubles does not accept an int computed at run time.
             for (int i = 0; i < 4; ++i)
                 p.poly({380.0 + i * 60, 192.0 + i * 4, 420.0 + i * 60, 195.0 + i * 4,
                         424.0 + i * 60, 250.0 + i * 4, 376.0 + i * 60, 246.0 + i * 4},
                        vertical({i % 2 ? sail : "#a8321f", "#6a6050"}));
             tw::counter(p, 640, 350, 220, 60, "#6a4a30");
             // Places 17 posts, the last at x 1004. They span 300 to 350, and the two rails drawn
             // next cross them at 312 and 330.
             for (double fx = 300; fx < 1024; fx += 44) {
                 p.rect(fx, 300, 8, 50, vertical({"#a8a090", "#5a5448"}));
             }
             p.line({300, 312, 1024, 312}, 3, "#b8a070");
             p.line({300, 330, 1024, 330}, 3, "#b8a070");
             // The path also makes the opening in the fence, so it must come after the posts and
             // rails. It is 50 wide at y 300 and widens to 220 at 600; at the foot of the posts it
             // covers about 462 to 540.
             p.poly({420, 600, 470, 300, 520, 300, 640, 600}, vertical({"#5a5448", "#2a2620"}),
                    false);                  // the path to the cottage
             for (int i = 0; i < 12; ++i) {  // clumps of sea pinks and poppies in the beds
                 const double fx = 40.0 + i * 84 + (i % 2) * 20, fy = 470.0 - (i % 3) * 30;
                 // Keeps the flowers off the path. Of the twelve positions those at 480, 544 and
                 // 648 fall in this range, so nine clumps are drawn.
                 if (fx > 400 && fx < 660) continue;
                 for (int st = 0; st < 5; ++st)
                     p.line({fx + st * 6 - 12, fy, fx + st * 8 - 18, fy - 26 - (st % 2) * 8}, 1.5,
                            "#3a6a3a");
                 // A loop of its own, so that the heads lie over all the stems of the clump. Each
                 // head repeats the x of its stem's tip and sits two units above it: the first tip
                 // is at fy - 26 and its head at fy - 28. Change the offsets in both loops.
                 for (int st = 0; st < 5; ++st)
                     p.circle(fx + st * 8 - 18, fy - 28 - (st % 2) * 8, 4,
                              solid(i % 3 ? "#d86a8a" : "#e8c85a"), false);
             }
             // a bench by the path and a seed crate, where the gardener leaves things
             tw::bench(p, 680, 440, 170, 44, "#6a4a30");
             p.keepClear(290, 386, 411, 470);
             tw::crate(p, 290, 410, 96, 60, "#8a6a4a");
         },
         300,
         {bushL("#2a5a3a"), fenceF("#d8d0c0")}},
        {"Lifeboat station",
         {"lifeboat"},
         {"lifeboat"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#2a3a4a", "#1a2430");
             tw::flagstones(p, 420, "#5a5a60", "#202024");
             tw::lifeboat(p, 290, 430, 420);
             tw::shelf(p, 40, 110, 240, 3, 100, wood);
             tw::pegRail(p, 760, 120, 220, 4);
             for (int i = 0; i < 3; ++i) {  // oilskins on their pegs
                 // The centre line of one coat. The outline below lists the same offsets to either
                 // side of it, up to 28 units, so with centres 60 apart neighbouring coats keep
                 // four units between them.
                 const double cx = 790.0 + i * 60;
                 p.poly({cx - 6,  140, cx + 6,  140, cx + 22, 152, cx + 28, 200,
                         cx + 20, 202, cx + 18, 170, cx + 20, 236, cx - 20, 236,
                         cx - 18, 170, cx - 20, 202, cx - 28, 200, cx - 22, 152},
                        vertical({"#f0c830", "#a07810"}));
                 p.line({cx, 146, cx, 234}, 1.5, "#7a5a08", 0.8);
                 // A radius of 9 around y 134 reaches down to 143, so the hat overlaps the collar
                 // at 140. It is drawn last and lies over the coat.
                 p.circle(cx, 134, 9, solid("#e8c030"), false);  // its hat on the peg
             }
             tw::lifebuoy(p, 760, 300, 38);
             tw::lifebuoy(p, 880, 300, 38);
             tw::seaChest(p, 760, 380, 220, 40, "#6a4a30");
             tw::lantern(p, 512, 0, 20);
         },
         420,
         {cratesR("#6a5a3a")}},
        {"Sea cave",
         {"sea_cave"},
         {"sea_cave"},
         [=](P& p) {
             // The one scene here that calls the painter's own room, which is why the aliases W
             // and F exist beside the style namespaces. The cave drawn next uses the same floor
             // line of 380, so the two numbers belong together.
             p.room("#1a2430", "#2a3440", W::Plain, 380, "#2a3440", "#10161e", F::Plain);
             p.cave(380, "#2a3440", "#1b4f72");
             tw::strata(p, 0, 325, 70, 370, "#2a3440");
             tw::strata(p, 700, 1024, 60, 370, "#2a3440");
             p.rockShelf(30, 190, 240, "#3a4a5a");
             p.rockShelf(760, 170, 230, "#3a4a5a");
             p.rockShelf(720, 290, 280, "#34424f");
             tw::niche(p, 205, 248, 95, 72);
             tw::niche(p, 905, 40, 85, 70);
             tw::ropeLadder(p, 688, 40, 384);
             // The zero is written as 0.0 because the values of a braced list in a range loop must
             // share one type; a plain 0 among doubles would not compile.
             for (const double wx : {0.0, 160.0, 700.0, 990.0}) tw::weed(p, wx, 384, 40);
             // a rowing boat pulled in out of the tide, a pool left behind on the floor
             p.keepClear(395, 635, 330, 500);  // nothing on the floor in front of its hull
             tw::boat(p, 400, 392, 230, "#4a6a5a");
             tw::tidePool(p, 648, 392, 150, 26);
             // the smugglers' store: a crate, a chest, barrels with a keg on top
             tw::crate(p, 60, 340, 130, 90, "#6a4a2a");
             tw::seaChest(p, 210, 370, 140, 60, "#5a3a22");
             tw::barrel(p, 820, 320, 100, 110);
             p.keepClear(836, 904, 250, 321);
             // Stands on the big barrel before it: 262 + 58 = 320 is that barrel's top, and both
             // are centred on x 870 (840 + 30 and 820 + 50). The box above reserves its place from
             // y 250 to 321, so it moves with the pair.
             tw::barrel(p, 840, 262, 60, 58);
             tw::barrel(p, 926, 345, 86, 90);
             tw::lantern(p, 300, 0, 60);
         },
         380,
         {rocksF("#2a3440")}},
        {"Pier fair",
         {"pier_fair"},
         {"pier_fair"},
         [=](P& p) {
             tw::moonSky(p, 520, 60, 20, 300);
             p.scenery("\U0001F3A1", 800, 170, 260, 0.1);
             // The two scenery glyphs are the Unicode ferris wheel and circus tent. They come
             // before the sea and the deck, so whatever reaches down that far is covered and they
             // remain in the distance.
             p.scenery("\U0001F3AA", 200, 200, 200, 0.1);
             tw::sea(p, 300, 360, 520);
             tw::deck(p, 350, "#6a4a34", "#2e2016");
             tw::stall(p, 360, 210, 300, 150, "#a8321f");
             tw::stall(p, 40, 250, 200, 110, "#1b7a6b");  // a hoopla stall and a sweet stall
             tw::stall(p, 780, 250, 200, 110, "#c9a04a");
             tw::crate(p, 270, 290, 70, 60, "#8a6a4a");
             tw::barrel(p, 690, 280, 60, 70);
             // Two spans with the same height and sag that meet at x 512, so the string reads as
             // one line fastened in the middle.
             tw::stringLights(p, 0, 512, 90, 60);
             tw::stringLights(p, 512, 1024, 90, 60);
         },
         350,
         {railF("#eef0e0")}},
        {"Shipyard",
         {"shipyard"},
         {"shipyard"},
         [=](P& p) {
             tw::moonSky(p, 880, 80, 26, 300);
             tw::sea(p, 280, 330, 880);
             tw::deck(p, 330, "#6a6050", "#2a241c");
             tw::hullOnStocks(p, 240, 420, 560);
             p.lampPost(120, 440, 180);
             tw::crate(p, 860, 330, 120, 90, "#8a6a4a");
             // Rests on the larger crate: 270 + 60 = 330 is its top, and both have their middle at
             // x 920.
             tw::crate(p, 880, 270, 80, 60, "#7a5a3a");
             for (int i = 0; i < 4; ++i)  // a stack of planks
                 p.rect(40, 330.0 - i * 12, 150, 12, vertical({"#8a6a40", "#4a3420"}));
             // The top of the stack. Four planks of 12 units are laid upwards from 330, and the
             // last starts at 330 - 36 = 294. The ledge is four units shorter than the planks at
             // each end. Another plank would need the ledge raised by 12.
             p.ledge(44, 186, 294);
         },
         330,
         {sacksL("#c8b898")}},
        {"Weather station",
         {"weather_room"},
         {"weather_room"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#2a4a5a", "#1a2e3a");
             tw::window(p, 360, 60, 300, 190, true);
             tw::shelf(p, 40, 100, 280, 3, 100, wood);
             tw::lifebuoy(p, 100, 366, 32);  // under the shelves a buoy and the tide table
             tw::weatherChart(p, 170, 322, 130, 78);
             p.windVane(600, 258, 150);
             p.barometer(860, 50, 210);
             tw::weatherChart(p, 700, 80, 130, 100);
             tw::seaChest(p, 700, 310, 280, 110, "#3a5a6a");
             tw::chartTable(p, 340, 330, 300, 90, wood);
             tw::lantern(p, 200, 0, 0);
             // Drawn last because the furniture stops at the deck line: table 330 + 90 and chest
             // 310 + 110 both give 420.
             tw::deck(p, 420, "#5a5a62", "#26262c");
         },
         420,
         {tableFront("#5a4a3a"), chairR("#1b998b")}},
        {"Chart room",
         {"chart_room"},
         {"chart_room"},
         [=](P& p) {
             tw::cabinWall(p, 420, "#2a2a3a", "#1a1a26");
             tw::bookcase(p, 40, 60, 300, 350, wood);
             tw::seaChart(p, 400, 70, 240, 170);
             tw::shelf(p, 390, 300, 260, 1, 0, wood);
             tw::bookcase(p, 720, 60, 280, 350, wood);
             tw::chartRolls(p, 380, 420, 70, 70);
             tw::planChest(p, 470, 356, 230, 64, wood, 30);
             tw::lantern(p, 520, 0, 10);
             tw::deck(p, 420, "#6a4a30", "#2a1a10");
         },
         420,
         {tableFront("#5a3a2a")}},
    };
}

// ---- Ossenby: a sunny comic village; bright flat colours with thick outlines

std::vector<Theme> ossenby() {
    namespace O = oss;
    using OW = oss::Wall;
    using OG = oss::Ground;
    const std::string wood = "#d89a5a", red = "#e63946", sky = "#7ec8f0";
    // Shared by the classroom and the village fair; each of their drawing functions holds its own
    // copy of the whole list.
    const std::vector<std::string> flags{"#e63946", "#ffd23f", "#3b82c4", "#6cc551", "#ff8fa3"};
    return {
        {"Farmyard",
         {"farmyard", "vegetables", "fruit"},
         {"farmyard", "vegetables"},
         [=](P& p) {
             O::sky(p, sky, "#e4f6ff");
             O::sun(p, 110, 78, 34);
             // Clouds, hills and meadow get the same final number within a scene, here 1, and
             // another in each of the other outdoor scenes. They are laid from far to near, so the
             // meadow covers the foot of the hills.
             O::clouds(p, 4, 90, 1);
             O::hills(p, 250, "#9ad872", 40, 1);
             O::meadow(p, 320, "#8fd16a", "#5aa83d", 1);
             O::path(p, 700, 90, 340, 320, "#ecd6a4");
             p.barn(590, 100, 300, 240, red);
             O::henHouse(p, 910, 350, 100, 120);
             O::fence(p, 0, 575, 350, 62, "#ffffff");
             O::tree(p, 70, 370, 260, "#4fa83d", true);
             p.haystack(300, 440, 180, 120);
             O::hayBale(p, 140, 478, 130, 58);
             // For a bale y is the foot, not the top. The lower bale stands at 478 and is 58 high,
             // so its top is at 420, which is where this one stands. Read as tops, the numbers
             // would seem to leave the bales overlapping.
             O::hayBale(p, 160, 420, 90, 46);
             p.trough(640, 480, 170);
             O::pond(p, 850, 410, 150, 44);
             p.keepClear(850, 1000, 400, 460);
             O::cart(p, 470, 330, 110, 130, "#3b82c4", "#ffffff");
         },
         320,
         {}},
        {"Classroom",
         {"classroom", "numbers", "stationery"},
         {"stationery"},
         [=](P& p) {
             O::room(p, "#fff1b8", "#ffe08a", OW::Stripes, 410, "#e8aa68", "#b8783a", OG::Boards);
             // Continues the window: same x and width, starting at its lower edge (80 + 170 = 250)
             // and ending on the floor line at 410. It goes down before the furniture so that the
             // light falls behind the desks.
             O::sunbeam(p, 40, 250, 150, 410);
             O::window(p, 40, 80, 150, 170, "#ffffff", "#3b82c4");
             O::chalkboard(p, 330, 70, 380, 160, 0);
             O::bunting(p, 0, 1024, 8, 26, flags);
             O::shelf(p, 770, 100, 230, 2, 100, wood);
             O::picture(p, 258, 110, 46, 56, "#ff7f11", 2);
             O::picture(p, 258, 214, 46, 46, "#6cc551", 3);
             O::desk(p, 50, 330, 270, 80, wood);
             O::desk(p, 700, 336, 300, 74, wood);
             // a globe on the teacher's desk
             p.rect(836, 320, 10, 16, solid("#3b1f5c"));
             // The ball is centred on the stand, 836 + 5 = 841, and reaches down to 322, two units
             // over the stand's top. The stand ends at 336 on the desk. The box set aside after it
             // adds seven units at each side and eight above.
             p.circle(841, 296, 26, solid("#3b82c4"));
             p.ellipse(826, 284, 22, 16, solid("#6cc551"));
             p.ellipse(844, 300, 14, 12, solid("#6cc551"));
             p.keepClear(808, 874, 262, 336);
             O::plant(p, 360, 410, 80);
             O::rug(p, 360, 444, 320, 44, "#3b82c4", "#ffd23f");
         },
         410,
         {{"table", 60, 432, 900, 68, "#3b82c4"}}},
        {"Village bakery",
         {"bakery", "kitchen", "baker"},
         {"bakery"},
         [=](P& p) {
             O::room(p, "#ffe4ec", "#ffc8d6", OW::Checks, 410, "#f4c898", "#c89060", OG::Checks);
             O::sunbeam(p, 500, 230, 170, 410);
             O::shelf(p, 40, 100, 380, 3, 96, wood);
             O::window(p, 500, 80, 170, 150, "#ffffff", "#ff8fa3");
             O::pegRail(p, 450, 300, 290, wood, {"apron", "pan", "#ff7f11", "pan", "apron"});
             O::breadOven(p, 770, 410, 230, 300);
             O::lamp(p, 440, 30, "#ff7f11", 300);
             O::sack(p, 260, 340, 70, 70);
             O::sack(p, 330, 350, 60, 60);
         },
         410,
         {{"counter", 150, 420, 720, 80, "#ff8fa3"}, sacksL("#f6e6c0")}},
        {"Playground",
         {"sport", "games", "critters"},
         {"sport", "garden"},
         [=](P& p) {
             O::sky(p, sky, "#e4f6ff");
             O::sun(p, 900, 80, 34);
             O::clouds(p, 4, 110, 4);
             O::hills(p, 290, "#9ad872", 36, 4);
             O::cottage(p, 560, 200, 110, 90, "#fff1c8", red);
             O::cottage(p, 700, 214, 90, 76, "#ffe0e8", "#3b82c4");
             O::meadow(p, 320, "#8fd16a", "#5aa83d", 4);
             O::path(p, 440, 60, 320, 260, "#ecd6a4");
             O::tree(p, 500, 350, 210, "#4fa83d", false);
             O::swing(p, 60, 440, 250, 250, "#ff7f11");
             O::slide(p, 600, 440, 300, 220, "#3b82c4");
             O::sandpit(p, 330, 455, 200, 36);
             O::bench(p, 318, 410, 118, "#e63946");
             O::hedge(p, 0, 330, 160, 50, "#4fa83d");
         },
         320,
         {bushR("#4fa83d")}},
        {"Post office",
         {"post", "stationery", "gadgets"},
         {"stationery"},
         [=](P& p) {
             O::room(p, "#cfeaff", "#a8d8f8", OW::Stripes, 410, "#e0a060", "#b07040", OG::Boards);
             O::shelf(p, 40, 100, 290, 3, 100, wood);
             O::clock(p, 410, 90, 36, "#e63946");
             O::picture(p, 470, 170, 60, 60, "#ff7f11", 0);
             O::picture(p, 556, 170, 60, 60, "#6cc551", 1);
             O::rug(p, 240, 440, 440, 50, "#ffd23f", "#3b82c4");
             p.pigeonholes(660, 110, 320, 160, wood);
             O::shelf(p, 660, 320, 320, 1, 0, wood);
             O::lamp(p, 590, 20, "#3b82c4", 300);
             O::counter(p, 360, 320, 240, 90, "#3b82c4", "#ffffff");
             // Placed 16 units above the counter's top at 320, the same offset the greengrocer's
             // scales have from their counter at 350. Move a counter and its scales need the same
             // shift.
             O::scales(p, 376, 304, 56);
             p.postbox(640, 410, 130);
             O::parcel(p, 890, 356, 110, 54);
             O::parcel(p, 910, 300, 76, 40);
             O::sack(p, 300, 350, 60, 60);
             // Keeps more than the scales themselves: ten units to each side of 376 to 432, and a
             // tall column from y 180 down to 306, so the space above them is included.
             p.keepClear(366, 442, 180, 306);
             O::bench(p, 60, 480, 160, "#3b82c4");
             O::openSack(p, 730, 482, 72, 70, "#ffffff");
             p.keepClear(816, 904, 436, 486);
             O::parcel(p, 820, 444, 84, 38);
         },
         410,
         {counterF("#ffb347")}},
        {"Toy workshop",
         {"toymaker", "games", "sport"},
         {"toymaker", "games"},
         [=](P& p) {
             O::room(p, "#dff4c8", "#c0e6a8", OW::Boards, 410, "#e8aa68", "#b8783a", OG::Boards);
             O::shelf(p, 40, 80, 940, 2, 106, wood);
             // Belongs to the second row of the shelf above: 80 + 106 = 186. If the shelf's start
             // or spacing changes, this y must be worked out again.
             O::halfToys(p, 330, 186, 190);
             O::sunbeam(p, 430, 370, 150, 410);
             O::window(p, 430, 240, 150, 110, "#ffffff", "#ff7f11");
             O::dresser(p, 60, 296, 230, 114, "#ff7f11");
             O::toolBoard(p, 690, 196, 230, 70, "#fff1c8");
             O::toyBench(p, 650, 410, 330, wood);
             O::rockingHorse(p, 300, 428, 100, "#ffffff");
             O::trainTrack(p, 444, 414, 190, 18);
         },
         410,
         {tableFront("#6cc551")}},
        {"Greengrocer",
         {"fruit", "vegetables", "greengrocer"},
         {"fruit", "vegetables"},
         [=](P& p) {
             O::room(p, "#fff4c8", "#ffe6a0", OW::Stripes, 410, "#d0d0d8", "#a0a0b0", OG::Checks);
             O::awning(p, 40, "#6cc551", "#ffffff");
             O::chalkboard(p, 40, 110, 170, 120, 1);
             // a wall shelf of crates, each heaped with its own produce
             p.rect(250, 172, 760, 14, solid("#a86b35"));
             for (int i = 0; i < 4; ++i) {
                 static const char* heaps[] = {"#e63946", "#ff9f1c", "#6cc551", "#ffd23f"};
                 // The crates start at x 260, 445, 630 and 815. The last ends at 985, inside the
                 // board's right end at 1010, and each stands on the board because 108 + 64 = 172.
                 // A fifth would need a longer board and another colour in the list.
                 const double cx = 260 + i * 185;
                 for (int k = 0; k < 6; ++k)
                     p.circle(cx + 20 + k * 26, 104 + (k % 2) * 4, 14, solid(heaps[i]));
                 // The crate follows its produce on purpose. The balls are centred at 104 or 108
                 // with a radius of 14, and the crate begins at 108, so it hides their lower
                 // halves and they look heaped inside.
                 O::crate(p, cx, 108, 170, 64, "#e0a860");
             }
             O::produceStand(p, 250, 410, 470,
                             {"#b57edc", "#ff7f11", "#8fd16a", "#e63946", "#ffd23f", "#6cc551"});
             O::openSack(p, 726, 412, 64, 78, "#c98a4a");
             O::counter(p, 800, 350, 200, 60, "#6cc551", "#ffffff");
             O::scales(p, 820, 334, 60);
             p.keepClear(800, 890, 200, 340);
             O::priceBoard(p, 236, 446, 70, 84);
             O::fullBasket(p, 560, 458, 100, "#ff7f11");
             O::fullBasket(p, 860, 470, 120, "#6cc551");
         },
         410,
         {cratesL("#e0a860"), cratesR("#e0a860")}},
        {"Picnic meadow",
         {"picnic_day", "fruit", "critters"},
         {"wildflowers", "critters"},
         [=](P& p) {
             O::sky(p, sky, "#e4f6ff");
             O::sun(p, 880, 70, 36);
             O::clouds(p, 5, 100, 8);
             O::hills(p, 240, "#9ad872", 50, 8);
             O::pine(p, 620, 250, 110, "#3f8f3a");
             O::pine(p, 680, 256, 90, "#4fa83d");
             O::meadow(p, 270, "#8fd16a", "#5aa83d", 8);
             O::pond(p, 700, 290, 230, 52);
             p.keepClear(700, 930, 280, 346);
             O::tree(p, 120, 340, 280, "#4fa83d", true);
             O::tree(p, 960, 330, 230, "#6cc551", false);
             // a gingham blanket on the grass
             p.poly({260, 340, 780, 340, 860, 480, 180, 480}, solid("#ffffff"));
             for (int k = 0; k < 7; ++k) {
                 // Each stripe takes the first half of one seventh of the blanket. The same
                 // fractions are applied to the top edge, 520 wide, and the bottom edge, 680 wide,
                 // so the stripes fan out with it: the first covers 260 to 297 above and 180 to
                 // about 229 below. The 7.0 matters, as whole-number division would give 0 for
                 // each k.
                 const double t0 = k / 7.0, t1 = (k + 0.5) / 7.0;
                 p.poly({260 + 520 * t0, 340, 260 + 520 * t1, 340, 180 + 680 * t1, 480,
                         180 + 680 * t0, 480},
                        solid(red, 0.45), false);
             }
             // Five bands, from y 350 to 454. The blanket widens by 80 units a side over 140 of
             // height, about 0.57 per unit, and by twice that in all; at 454 a band starts near x
             // 195 and is about 650 wide. Where bands and stripes cross, the two translucent reds
             // add up to the darker squares of the pattern.
             for (double y = 350; y < 480; y += 26)
                 p.rect(260 - (y - 340) * 0.57, y, 520 + (y - 340) * 1.14, 12, solid(red, 0.45),
                        false);
             // The blanket's four corners once more, without a fill. Coming after the stripes, it
             // puts the edge back on top of them; the corners must match those of the white shape.
             p.poly({260, 340, 780, 340, 860, 480, 180, 480}, nullptr);
             O::basket(p, 420, 330, 110, 50);
             O::bench(p, 760, 400, 170, "#ff7f11");
             O::basket(p, 600, 430, 90, 40);
         },
         270,
         {bushL("#4fa83d")}},
        {"Fire station",
         {"firefighter", "transport"},
         {"firefighter"},
         [=](P& p) {
             O::room(p, "#ffd8c8", "#f8b8a0", OW::Bricks, 410, "#c8c8d0", "#9090a0", OG::Cobbles);
             // the big arched garage door with its engine
             p.round(320, 120, 380, 300, 150, solid("#ffffff"));
             // The dark opening is the white frame moved in by 16 units at the left, right and
             // top. Both end at 420 (120 + 300 and 136 + 284), so the frame has no bar along the
             // ground that the engine would have to cross.
             p.round(336, 136, 348, 284, 140, vertical({"#4a2a6a", "#2a1a40"}));
             p.rect(336, 300, 348, 110, solid("#2a1a40"), false);
             O::fireEngine(p, 370, 410, 280);
             O::lamp(p, 510, 20, "#e63946", 420);
             O::pegRail(p, 30, 90, 270, wood, {"helmet", "coat", "helmet", "coat"});
             O::lockers(p, 30, 270, 270, 140, 4, "#3b82c4");
             O::shelf(p, 740, 110, 260, 2, 110, wood);
             O::pegRail(p, 740, 290, 140, wood, {"hose"});
             p.line({718, 0, 718, 410}, 10, "#c8d0dc");
             // A thin highlight left of centre on the ten-unit pole at x 718. It must follow the
             // pole or it would be covered. The box after it spans the full drop from 0 to 420,
             // since the pole can be hidden at any height.
             p.line({714, 0, 714, 410}, 3, "#ffffff", 0.7);
             p.keepClear(710, 726, 0, 420);
             O::bench(p, 70, 482, 180, "#e63946");
             p.keepClear(276, 348, 388, 466);
             O::barrel(p, 280, 396, 64, 66, "#e63946");
         },
         410,
         {cratesR("#e0a860")}},
        {"Flower shop",
         {"florist", "garden"},
         {"garden"},
         [=](P& p) {
             O::room(p, "#eedcff", "#d6bff8", OW::Flowers, 410, "#e0a060", "#b07040", OG::Boards);
             O::sunbeam(p, 420, 250, 180, 410);
             O::window(p, 420, 80, 180, 170, "#ffffff", "#b57edc");
             O::shelf(p, 40, 110, 300, 3, 100, wood);
             O::shelf(p, 700, 110, 290, 3, 100, wood);
             O::lamp(p, 512, 4, "#ff8fa3", 330);
             O::hangingBasket(p, 376, 16);
             O::hangingBasket(p, 646, 16);
             O::rug(p, 300, 444, 420, 46, "#b57edc", "#ffd23f");
             // The list holds seven flower glyphs for four buckets: tulip, rose, sunflower,
             // blossom, hibiscus, cherry blossom and bouquet.
             p.flowerBuckets(352, 350, 4,
                             {"\U0001F337", "\U0001F339", "\U0001F33B", "\U0001F33C", "\U0001F33A",
                              "\U0001F338", "\U0001F490"});
         },
         410,
         {leavesL("#4fa83d"), counterF("#ffb347")}},
        {"Ice-cream café",
         {"sweets", "drinks", "fruit"},
         {"sweets", "fruit"},
         [=](P& p) {
             O::room(p, "#d4f8f2", "#a8ece2", OW::Stripes, 410, "#ffb0c4", "#e0708a", OG::Checks);
             O::awning(p, 36, "#ff8fa3", "#ffffff");
             O::shelf(p, 40, 110, 380, 2, 120, wood);
             O::window(p, 560, 90, 200, 150, "#ffffff", "#3b82c4");
             O::chalkboard(p, 820, 100, 170, 130, 1);
             O::lamp(p, 500, 40, "#ff7f11", 300);
             O::table(p, 60, 330, 230, 80, "#3b82c4");
             p.freezerCounter(370, 410, 290);
             O::table(p, 730, 330, 250, 80, "#ff7f11");
             // A stool's y is its foot, 470 here, which puts it in front of the tables and the
             // freezer counter, whose feet are on the floor line at 410. The scene lists no
             // foreground pieces, so nothing stands before the stools.
             O::stool(p, 300, 470, 50, 60, red);
             O::stool(p, 670, 470, 50, 60, "#ffd23f");
         },
         410,
         {}},
        {"Village fair",
         {"fairground"},
         {"fairground", "wildflowers"},
         [=](P& p) {
             O::sky(p, sky, "#e4f6ff");
             O::clouds(p, 3, 80, 12);
             O::sun(p, 100, 78, 34);
             O::hills(p, 290, "#9ad872", 36, 12);
             O::ferrisWheel(p, 830, 170, 120);
             O::meadow(p, 320, "#8fd16a", "#5aa83d", 12);
             O::tent(p, 350, 340, 300, 250, red, "#ffffff");
             O::cart(p, 40, 190, 260, 170, "#3b82c4", "#ffffff");
             O::balloons(p, 680, 300, 5);
             O::bunting(p, 0, 1024, 10, 40, flags);
             O::stoneWall(p, 20, 446, 170, 54);
             p.keepClear(230, 326, 350, 410);
             O::crate(p, 236, 354, 84, 52, "#e0a860");
             O::blanket(p, 380, 384, 220, 48, "#3b82c4");
             O::hayBale(p, 720, 414, 136, 52);
             // Stands on the bale before it, whose foot at 414 less its height of 52 gives 362.
             // Its span of 784 to 864 overhangs the lower bale's right end at 856 a little.
             O::hayBale(p, 784, 362, 80, 44);
             O::bench(p, 610, 446, 100, "#ff7f11");
             O::stump(p, 900, 444, 76);
         },
         320,
         {{"fence", 0, 440, 1024, 60, "#ffffff"}}},
        {"Camping site",
         {"camping", "critters", "woodland"},
         {"woodland", "wildflowers"},
         [=](P& p) {
             O::sky(p, "#ffb347", "#fff0c0");
             // With its centre at 226 and radius 46 the sun reaches 272, lower than the 260 given
             // to the hills. The hills come later and can cover its edge, which makes it a setting
             // sun.
             O::sun(p, 615, 226, 46);
             O::clouds(p, 3, 70, 13);
             for (int i = 0; i < 4; ++i) {  // birds flying home
                 // The centre of one bird; the wing tips lie 12 units to either side and six
                 // higher, which gives a shallow V. The birds alternate between y 120 and 142.
                 const double bx = 640 + i * 46, by = 120 + (i % 2) * 22;
                 p.line({bx - 12, by - 6, bx, by, bx + 12, by - 6}, 3, "#3b1f5c");
             }
             O::hills(p, 260, "#6cc551", 60, 13);
             // Five pines from x 40 to 960, with heights of 130 and 160 in turn. They stand at
             // 300, ten units below the start of the meadow, which is drawn next and hides their
             // feet.
             for (int i = 0; i < 5; ++i)
                 O::pine(p, 40 + i * 230, 300, 130 + (i % 2) * 30, "#2f7a2f");
             O::meadow(p, 290, "#8fd16a", "#5aa83d", 13);
             O::tent(p, 60, 410, 320, 210, "#3b82c4", "#ffd23f");
             O::tent(p, 650, 390, 260, 170, red, "#ffd23f");
             O::campfire(p, 450, 420, 70);
             O::logPile(p, 930, 400, 90);
             O::bench(p, 540, 350, 100, "#a86b35");
             O::stump(p, 378, 410, 64);
             p.keepClear(562, 650, 366, 420);
             O::crate(p, 568, 372, 76, 44, "#e0a860");
         },
         290,
         {rocksF("#b8a8d0")}},
        {"Living room",
         {"parlour", "games", "music"},
         {"parlour", "games"},
         [=](P& p) {
             O::room(p, "#ffe4cc", "#ffcca8", OW::Flowers, 410, "#e0a060", "#b07040", OG::Boards);
             O::sunbeam(p, 70, 250, 200, 410);
             O::window(p, 70, 80, 200, 170, "#ffffff", "#6cc551");
             // Ten units wider than the window on each side and drawn after it, so the cloth
             // frames the glass. It hangs from 50 to 310, beyond the window's 80 to 250.
             O::curtains(p, 60, 50, 220, 260, red);
             O::bookcase(p, 370, 110, 200, 300, "#3b82c4");
             O::picture(p, 602, 150, 66, 56, "#ffd23f", 3);
             O::fireplace(p, 720, 230, 260, 180, "#e08a5a");
             O::clock(p, 850, 120, 38, "#3b82c4");
             O::lamp(p, 700, 10, "#ffd23f", 420);
             O::plant(p, 640, 410, 90);
             O::rug(p, 270, 444, 480, 50, "#3b82c4", "#ffd23f");
             // Four units of space all round the toy crate, which covers 40 to 160 by 380 to 454.
             // As with the other boxes, the order is left, right, top, bottom.
             p.keepClear(36, 164, 376, 458);
             O::crate(p, 40, 380, 120, 74, "#ff8fa3");
             O::table(p, 430, 404, 170, 46, "#6cc551");
             // The stool's y of 476 is its foot, so with a height of 36 it begins at 440. The box
             // from 436 to 480 therefore leaves four units above and below, and ten at each side.
             p.keepClear(210, 294, 436, 480);
             O::stool(p, 220, 476, 64, 36, "#ffd23f");
             O::fullBasket(p, 640, 488, 84, "#b57edc");
         },
         410,
         {chairR("#3b82c4")}},
    };
}

}  // namespace

// Looks the list up by exact, case-sensitive name. A name other than "tarrowind" or "ossenby",
// including an empty or misspelt one, gets the Velmora list without any warning.
const std::vector<Theme>& themesOf(const std::string& game) {
    // All three lists are built on the first call, whichever game is asked for, and kept until the
    // program ends. That lets callers hold on to the returned reference, and C++ guarantees that
    // the setup runs once even if several threads arrive together.
    static const std::vector<Theme> a = velmora(), b = tarrowind(), c = ossenby();
    return game == "tarrowind" ? b : game == "ossenby" ? c : a;
}

// Asks just the drawer that matches the painter's look, and takes true to mean that the piece was
// drawn. There is no second try with another game's drawer: a kind it refuses is reported on
// stderr and the function returns normally, so the caller cannot tell that the piece is missing.
void drawPiece(Painter& p, const Piece& s) {
    // Each game draws its own foreground pieces.
    const Style::Look look = p.style().look;
    if (look == Style::Look::Nautical && tw::drawPiece(p, s)) return;
    // Unlike the other two drawers, this one receives the kind, size and colour but not x and y,
    // so a comic piece cannot depend on where it stands in the scene.
    if (look == Style::Look::Comic && oss::piece(p, s.kind, s.w, s.h, s.colour)) return;
    if (look == Style::Look::Carved && carved::piece(p, s)) return;
    std::fprintf(stderr, "no foreground piece \"%s\" in this game's style\n", s.kind.c_str());
}

}  // namespace gameart
