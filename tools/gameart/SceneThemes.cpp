#include "gameart/SceneThemes.h"

#include <cmath>
#include <utility>

#include "gameart/Recipe.h"
#include "gameart/VelmoraArt.h"

namespace gameart {

namespace {

using P = Painter;
using W = Painter::Wall;
using F = Painter::Floor;

// Foreground boxes used by many scenes.
Piece tableFront(const std::string& c) {
    return {"table", 90, 430, 840, 70, c};
}
Piece curtainL(const std::string& c) {
    return {"curtain_left", 0, 0, 150, 500, c};
}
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
Piece railF(const std::string& c) {
    return {"railing", 0, 410, 1024, 90, c};
}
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
    const std::string wood = "#7a4a2a", dark = "#4a2a18", gold = "#b8862b", wine = "#8e2a37";
    return {
        {"Attic",
         {"attic", "games", "sewing", "accessories"},
         {"household", "games", "stationery"},
         [=](P& p) {
             C::room(p, "#4a2e20", "#7a5034", CW::Timber, 420, "#6a4226", "#3a2214", CF::Boards);
             // the slope of the roof, its rafters dark against the lamp
             p.poly({0, 0, 380, 0, 0, 300}, vertical({"#24140c", "#3a2214"}), false);
             p.poly({1024, 0, 644, 0, 1024, 300}, vertical({"#24140c", "#3a2214"}), false);
             for (int i = 0; i < 4; ++i) {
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
             C::window(p, 760, 70, 180, 150, "garden", "#6a4226", 410);
             C::cabinet(p, 720, 300, 260, 110, wood);
             C::basket(p, 560, 376, 90, 34);
             C::lantern(p, 520, 40, 40);
         },
         410,
         {tableFront("#8b5a2b"), leavesL("#5a8a3a")}},
        {"Library",
         {"stationery", "science", "gadgets"},
         {"stationery", "science"},
         [=](P& p) {
             C::room(p, "#3a2030", "#5a3040", CW::Damask, 420, "#5a2a2a", "#2a1010", CF::Parquet);
             C::bookcase(p, 30, 70, 300, 330, wood);
             C::bookcase(p, 694, 70, 300, 330, wood);
             C::window(p, 420, 70, 180, 190, "town", dark, 420);
             C::drapes(p, 420, 50, 180, 250, wine);
             C::table(p, 380, 340, 260, 80, wood, "#4e0f19");
             C::sconce(p, 370, 150);
             C::sconce(p, 654, 150);
             C::rug(p, 250, 440, 520, 50, "#4e0f19", gold);
         },
         420,
         {chairR(wine), tableFront("#6a3a1a")}},
        {"Laboratory",
         {"science", "tools", "critters"},
         {"science", "tools"},
         [=](P& p) {
             C::room(p, "#3a3a4a", "#5a5060", CW::Ashlar, 420, "#4a4040", "#2a2428", CF::Flags);
             C::shelves(p, 40, 110, 330, 3, 100, wood);
             C::table(p, 380, 330, 260, 90, wood);
             C::alembic(p, 390, 330);
             C::fireplace(p, 660, 260, 180, 160, "#6a6070");
             C::shelves(p, 870, 150, 140, 2, 120, wood);
             C::lantern(p, 520, 0, 60);
             C::wallClock(p, 750, 140, 36);
         },
         420,
         {tableFront("#5a3a2a"), cratesL("#8a6a4a")}},
        {"Wine cellar",
         {"drinks", "kitchen", "tools", "critters"},
         {"drinks", "kitchen"},
         [=](P& p) {
             C::room(p, "#3a2418", "#6a3a28", CW::Brick, 430, "#4a3a30", "#2a201a", CF::Flags);
             C::archway(p, 400, 120, 220, 310, "#6a5040");
             C::lantern(p, 510, 0, 70);
             for (int i = 0; i < 3; ++i) C::cask(p, 40 + i * 110, 320, 96, 110);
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
                 std::vector<double> hill{0, 420};
                 for (double x = 0; x <= 1024; x += 64)
                     hill.insert(hill.end(), {x, top + 30 * std::sin(x / 170 + top)});
                 hill.insert(hill.end(), {1024, 420});
                 p.poly(hill, solid(colour), false);
             }
             for (int i = 0; i < 6; ++i)
                 C::tree(p, 80 + i * 180, 412, 170 + (i % 2) * 40, "#4a7a3a");
             C::townHouse(p, 880, 330, 90, 80, "#c0906a", "#6a2a2a");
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
             for (int i = 0; i < 6; ++i)
                 C::townHouse(p, i * 176 - 20, 140 + (i % 3) * 14, 170, 200 - (i % 3) * 14,
                              walls[i], "#3a1418");
             C::cobbles(p, 330, 600, "#8a7a6a", "#4a3a34");
             C::stall(p, 60, 240, 380, 180, wine, "#e8c15a");
             C::stall(p, 580, 240, 380, 180, "#1b5a6b", "#e8c15a");
             C::streetLamp(p, 505, 420, 210);
             C::bunting(p, 0, 1024, 120, 50);
         },
         330,
         {cratesL("#9a6a3a"), sacksL("#c8a878")}},
        {"Music room",
         {"music", "gadgets", "stationery"},
         {"music", "stationery"},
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
         {"harbour", "sea", "tools"},
         {"sea", "tools"},
         [=](P& p) {
             C::duskSky(p, "#1e1030", "#b0607a", 280);
             p.moon(180, 90, 26);
             p.stars(40, 200);
             C::townHouse(p, 600, 160, 150, 130, "#6a4a5a", "#3a1e2a");
             C::townHouse(p, 760, 140, 130, 150, "#7a5060", "#3a1e2a");
             C::townHouse(p, 900, 150, 140, 140, "#6a4050", "#3a1e2a");
             p.sea(280, 400, "#4a3a6a", "#101028");
             for (int i = 0; i < 6; ++i)  // the lamps' reflections on the water
                 p.line({630.0 + i * 70, 300, 640.0 + i * 70, 370}, 3, "#ffcf6b", 0.25);
             C::boat(p, 80, 350, 220, "#6a2a2a");
             C::quay(p, 0, 1024, 390, 110);
             C::cobbles(p, 396, 600, "#7a6a70", "#4a3a44");
             C::streetLamp(p, 700, 420, 190);
             C::cask(p, 420, 336, 70, 64);
             C::chest(p, 860, 340, 100, 60, "#8a6a4a");
         },
         390,
         {cratesR("#7a5a3a")}},
        {"Forge",
         {"tools", "smithy"},
         {"tools"},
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
             p.line({270, 0, 270, 22}, 2, "#3a2414");
             p.round(80, 20, 220, 76, 12, vertical({"#9a6a3a", "#5a3a1e"}), false);
             p.round(88, 28, 204, 60, 8, nullptr, false);
             p.commands().back()["line"] = stroke(2, "#e8c15a", 0.8);
             p.ellipse(130, 36, 120, 44, vertical({"#f0c070", "#a8602a"}));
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
         {"mine", "tools"},
         {"tools", "science"},
         [=](P& p) {
             C::room(p, "#2a2420", "#4a3a30", CW::Rock, 440, "#3a3028", "#1a1410", CF::Flags);
             p.ellipse(380, 150, 260, 300, vertical({"#0a0806", "#1a1410"}));
             p.pitProps(300, 440, "#6a4a2a");
             p.rails(452, 492, "#8a8a90");
             p.mineCart(560, 470, 200);
             C::shelves(p, 60, 250, 220, 1, 0, "#6a4a2a");
             C::shelves(p, 760, 230, 220, 2, 100, "#6a4a2a");
             C::chest(p, 120, 360, 120, 80, "#7a5a3a");
             C::cask(p, 860, 380, 70, 60);
             C::lantern(p, 240, 40, 60);
             C::lantern(p, 840, 40, 60);
         },
         440,
         {}},
        {"Castle hall",
         {"castle", "festive", "music"},
         {"accessories", "festive"},
         [=](P& p) {
             C::room(p, "#4a4050", "#6a6070", CW::Ashlar, 430, "#5a2a2a", "#2a1414", CF::Carpet);
             for (int i = 0; i < 3; ++i)
                 C::banner(p, 120 + i * 360, 40, 90, 190, i == 1 ? "#1b5a6b" : wine);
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
         {"clockmaker", "gadgets", "tools"},
         {"gadgets", "tools"},
         [=](P& p) {
             C::room(p, "#5a4a3a", "#7a6048", CW::Panelled, 420, "#6a4a30", "#3a2818", CF::Boards);
             for (int i = 0; i < 5; ++i) C::wallClock(p, 100 + i * 205, 100 + (i % 2) * 40, 34);
             C::shelves(p, 40, 220, 940, 1, 0, wood);
             C::cabinet(p, 60, 300, 220, 120, wood);
             C::cabinet(p, 740, 300, 240, 120, wood);
             C::longcaseClock(p, 372, 430, 300, "#5a3220");
             C::longcaseClock(p, 572, 430, 260, "#7a4a2a");
             C::lantern(p, 512, 0, 30);
         },
         420,
         {{"leaves_left", 0, 290, 1024, 210, "#4a7a3a"},
          {"leaves_right", 0, 290, 1024, 210, "#3f6f33"}}},
        {"Forest at night",
         {"critters", "woodland", "forest"},
         {"woodland", "critters"},
         [=](P& p) {
             p.sky("#0a0a20", "#2a3050", 320);
             p.moon(820, 90, 30);
             p.stars(60, 260);
             p.hills(320, "#1a2a20", 60);
             for (int i = 0; i < 7; ++i)
                 C::tree(p, 70 + i * 150, 360 + (i % 2) * 20, 260, "#2a4a2a");
             C::forestFloor(p, 360, "#2a3a24", "#141c10");
             C::boulders(p, 360, 430, 200, "#5a5a60");
             p.fallenLog(200, 450, 280);
             p.stump(640, 455, 90);
             p.stump(330, 400, 70);
             p.line({700, 190, 650, 226, 600, 246}, 6, "#2a1a14");  // a branch the lantern hangs on
             C::lantern(p, 600, 244, 6);
         },
         360,
         {{"bush_left", 0, 390, 180, 110, "#1f3a1f"},
          {"bush_right", 844, 390, 180, 110, "#1f3a1f"}}},
        {"Theatre backstage",
         {"music", "sewing", "accessories", "festive"},
         {"sewing", "music"},
         [=](P& p) {
             C::room(p, "#2a1a2a", "#4a2a3a", CW::Timber, 430, "#5a3a2a", "#2a1a10", CF::Boards);
             C::painting(p, 400, 90, 220, 230, "hills");  // a painted backdrop between the drapes
             C::drapes(p, 330, 20, 360, 410, wine);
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
         {"science", "stationery", "weather"},
         {"science", "stationery"},
         [=](P& p) {
             C::room(p, "#1a1a3a", "#2a2a5a", CW::Panelled, 420, "#4a3a3a", "#201818", CF::Parquet);
             C::domeSlit(p, 400, 220, 290);
             C::bookcase(p, 40, 100, 280, 320, wood);
             C::shelves(p, 720, 120, 280, 3, 100, wood);
             C::starChart(p, 668, 80, 30);
             C::table(p, 420, 340, 180, 80, wood, "#1b3a5b");
         },
         420,
         {tableFront("#6a3a1a")}},
    };
}

// ---- Tarrowind: a windy coast at night; navy and teal, lamp glow, thin outlines

std::vector<Theme> tarrowind() {
    const std::string wood = "#5a4030", teal = "#1b998b", navy = "#13315c";
    return {
        {"Lighthouse lamp room",
         {"sea", "tools", "household"},
         {"sea", "tools"},
         [=](P& p) {
             p.room("#13315c", "#1e4a7a", W::Planks, 420, "#4a3a30", "#2a2018", F::Boards);
             for (int i = 0; i < 3; i += 2) p.window(60 + i * 340, 60, 220, 200, "sea", "#c1121f");
             p.fresnelLens(512, 90, 150, 420);
             p.shelves(40, 320, 300, 1, 0, wood);
             p.cabinet(740, 300, 240, 120, wood);
         },
         420,
         {railF("#c1121f")}},
        {"Harbour dock",
         {"sea", "tools", "household"},
         {"sea", "tools"},
         [=](P& p) {
             p.sky("#0b2545", "#3a5a8a", 260);
             p.moon(150, 80, 28);
             p.stars(40, 200);
             p.sea(260, 600, "#1b4f72", "#0b2545");
             p.boat(520, 250, 220, "#c1121f");
             p.boat(800, 270, 160, "#1b998b");
             p.ground(340, "#7a5a40", "#4a3424", F::Boards);
             for (double bx = 90; bx < 1024; bx += 300)
                 p.round(bx, 318, 26, 30, 8, solid("#2a2a30"));
             for (int i = 0; i < 3; ++i) p.crate(60 + i * 130, 280, 110, 80, "#8a6a4a");
             p.lampPost(700, 360, 160);
         },
         340,
         {cratesR("#7a5a3a")}},
        {"Fish market",
         {"sea", "meals", "kitchen"},
         {"sea", "kitchen"},
         [=](P& p) {
             p.room("#1e4a7a", "#2a5a8a", W::Tiles, 410, "#4a5a6a", "#2a3440", F::Tiles);
             p.stall(40, 120, 440, 290, teal, "#eef4ed");
             p.stall(540, 120, 440, 290, "#c1121f", "#eef4ed");
             p.hangingLamp(512, 0, 60);
         },
         410,
         {counterF("#3a5a7a")}},
        {"Captain's cabin",
         {"science", "stationery", "drinks", "household"},
         {"stationery", "science"},
         [=](P& p) {
             p.room("#3a2a20", "#5a4030", W::Planks, 420, "#4a3020", "#2a1a10", F::Boards);
             p.circle(200, 160, 70, solid("#8a6a3a"));
             p.circle(200, 160, 56, vertical({"#0b2545", "#3a6a9a"}), false);
             p.circle(820, 160, 70, solid("#8a6a3a"));
             p.circle(820, 160, 56, vertical({"#0b2545", "#3a6a9a"}), false);
             p.table(340, 320, 340, 100, wood);
             p.bookcase(420, 60, 180, 200, wood);
             p.hangingLamp(700, 0, 60);
             p.shipWheel(200, 330, 60);
         },
         420,
         {chairR("#1b5a6b"), tableFront("#6a4a2a")}},
        {"Sandy beach",
         {"sea", "sport", "accessories", "fruit"},
         {"sea", "sport"},
         [=](P& p) {
             p.sky("#13315c", "#8da9c4", 230);
             p.moon(860, 80, 30);
             p.sea(230, 330, "#1b6f8a", "#134074");
             p.ground(330, "#d8c090", "#a89060", F::Plain);
             p.rocks(40, 340, 180, "#5a6a7a");
             p.tent(600, 340, 200, 120, "#c1121f", "#eef4ed");
             p.boat(180, 440, 260, "#1b998b");
             p.rocks(820, 450, 160, "#5a6a7a");
         },
         330,
         {leavesR("#2a7a5a")}},
        {"Seaside tavern",
         {"drinks", "meals", "music"},
         {"drinks", "meals"},
         [=](P& p) {
             p.room("#3a2a1e", "#5a4030", W::Planks, 420, "#4a3424", "#2a1c12", F::Boards);
             p.shelves(360, 90, 620, 2, 110, wood);
             for (int i = 0; i < 3; ++i) p.barrel(40 + i * 100, 310, 90, 110);
             p.fireplace(700, 270, 260, 150, "#5a5a6a");
             p.hangingLamp(300, 0, 70);
         },
         420,
         {counterF("#6a4a30")}},
        {"Boathouse",
         {"sea", "tools", "sport"},
         {"sea", "tools"},
         [=](P& p) {
             p.room("#2a3a4a", "#3a4a5a", W::Planks, 400, "#1b4f72", "#0b2545", F::Carpet);
             p.sea(400, 600, "#1b4f72", "#0b2545");
             p.boat(300, 420, 420, "#c1121f");
             p.shelves(40, 120, 300, 2, 110, wood);
             p.shelves(700, 120, 300, 2, 110, wood);
             p.shelves(380, 110, 260, 1, 0, wood);
             p.pier(0, 240, 420, wood);
             p.pier(760, 1024, 420, wood);
         },
         400,
         {cratesL("#7a5a3a")}},
        {"Cottage kitchen",
         {"kitchen", "bakery", "fruit", "vegetables"},
         {"kitchen", "fruit"},
         [=](P& p) {
             p.room("#cfe0ef", "#9ab8d0", W::Tiles, 410, "#6a5040", "#3a2a20", F::Tiles);
             p.stove(60, 250, 180, 160);
             p.window(420, 70, 200, 160, "sea", "#eef4ed");
             p.shelves(660, 100, 320, 3, 95, wood);
             p.cabinet(300, 300, 340, 110, "#3a6a8a");
         },
         410,
         {tableFront("#6a4a30")}},
        {"Rock pools",
         {"sea", "critters", "weather"},
         {"sea"},
         [=](P& p) {
             p.sky("#13315c", "#6a8aac", 220);
             p.moon(120, 70, 24);
             p.sea(220, 330, "#1b6f8a", "#134074");
             p.ground(320, "#6a6a70", "#3a3a44", F::Stone);
             p.ellipse(200, 400, 260, 80, vertical({"#2a8aaa", "#134074"}));
             p.ellipse(600, 360, 300, 90, vertical({"#2a8aaa", "#134074"}));
             p.rocks(820, 330, 200, "#5a5a66");
         },
         320,
         {rocksF("#4a4a58")}},
        {"Cliff-top garden",
         {"garden", "critters", "household"},
         {"garden"},
         [=](P& p) {
             p.sky("#0b2545", "#4a6a9a", 260);
             p.stars(40, 200);
             p.sea(200, 300, "#1b4f72", "#0b2545");
             p.lighthouse(900, 260, 200);
             p.ground(300, "#3a6a4a", "#1f3a2a", F::Plain);
             p.house(60, 150, 220, 160, "#eef4ed", navy);
             p.fence(300, 1024, 330, 50, "#c8c0b0");
         },
         300,
         {bushL("#2a5a3a"), fenceF("#d8d0c0")}},
        {"Lifeboat station",
         {"tools", "sea", "accessories"},
         {"tools", "sea"},
         [=](P& p) {
             p.room("#2a3a4a", "#4a5a6a", W::Planks, 420, "#5a5a60", "#2a2a30", F::Stone);
             p.slipway(300, 420, 400, "#f37012");
             p.shelves(40, 110, 240, 3, 100, wood);
             p.door(780, 180, 180, 240, "#c1121f");
         },
         420,
         {cratesR("#6a5a3a")}},
        {"Sea cave",
         {"sea", "accessories", "tools"},
         {"sea", "tools"},
         [=](P& p) {
             p.room("#1a2430", "#2a3440", W::Plain, 380, "#2a3440", "#10161e", F::Plain);
             p.cave(380, "#2a3440", "#1b4f72");
             p.rockShelf(30, 190, 240, "#3a4a5a");
             p.rockShelf(760, 170, 230, "#3a4a5a");
             p.rockShelf(720, 290, 280, "#34424f");
             for (int i = 0; i < 2; ++i) p.crate(60 + i * 150, 340, 130, 90, "#6a4a2a");
             p.barrel(800, 320, 100, 110);
         },
         380,
         {rocksF("#2a3440")}},
        {"Pier fair",
         {"games", "meals", "festive"},
         {"games", "festive"},
         [=](P& p) {
             p.sky("#0b1a3a", "#3a2a6a", 300);
             p.stars(50, 240);
             p.scenery("\U0001F3A1", 780, 170, 260, 0.1);
             p.scenery("\U0001F3AA", 240, 200, 220, 0.1);
             p.sea(300, 360, "#1b4f72", "#0b2545");
             p.ground(350, "#7a5a40", "#4a3424", F::Boards);
             p.stall(380, 200, 280, 160, "#c1121f", "#f4d35e");
         },
         350,
         {railF("#eef4ed")}},
        {"Shipyard",
         {"tools", "sea", "household"},
         {"tools"},
         [=](P& p) {
             p.sky("#0b2545", "#5a7a9a", 300);
             p.moon(880, 80, 26);
             p.ground(330, "#6a6050", "#3a3428", F::Boards);
             p.stocks(200, 420, 620, "#6a4a30");
             p.lampPost(120, 440, 180);
             p.crate(860, 330, 120, 90, "#8a6a4a");
         },
         330,
         {sacksL("#c8b898")}},
        {"Weather station",
         {"weather", "gadgets", "science"},
         {"gadgets", "weather"},
         [=](P& p) {
             p.room("#2a4a5a", "#3a5a6a", W::Planks, 420, "#4a4a50", "#2a2a30", F::Boards);
             p.window(360, 60, 300, 200, "sea", "#eef4ed");
             p.shelves(40, 100, 280, 3, 100, wood);
             p.windVane(600, 258, 150);
             p.barometer(860, 50, 210);
             p.cabinet(700, 280, 280, 140, "#3a5a6a");
         },
         420,
         {tableFront("#5a4a3a"), chairR("#1b998b")}},
        {"Chart room",
         {"stationery", "gadgets", "science"},
         {"stationery"},
         [=](P& p) {
             p.room("#2a2a3a", "#3a3a5a", W::Paper, 420, "#4a3020", "#2a1a10", F::Boards);
             p.bookcase(40, 60, 300, 350, wood);
             p.rect(400, 70, 260, 180, solid("#e8dcc0"));
             p.line({420, 100, 500, 150, 560, 120, 640, 200}, 3, "#8a6a4a");
             p.bookcase(720, 60, 280, 350, wood);
         },
         420,
         {tableFront("#5a3a2a")}},
    };
}

// ---- Ossenby: a sunny comic village; bright flat colours with thick outlines

std::vector<Theme> ossenby() {
    const std::string wood = "#c98a4a", red = "#e63946", sky = "#7ec8f0";
    return {
        {"Farmyard",
         {"farm", "vegetables", "tools"},
         {"farm", "vegetables"},
         [=](P& p) {
             p.sky(sky, "#c9ecff", 260);
             p.sun(120, 80, 40);
             p.clouds(4, 150, "#ffffff");
             p.hills(280, "#6cc551", 40);
             p.ground(330, "#8fd16a", "#5aa83d", F::Plain);
             p.barn(560, 110, 320, 240, red);
             p.fence(0, 540, 350, 60, "#ffffff");
             p.tree(120, 360, 240, "#4fa83d");
             p.haystack(290, 440, 200, 130);
             p.trough(640, 480, 180);
         },
         330,
         {}},
        {"Classroom",
         {"stationery", "numbers", "games"},
         {"stationery"},
         [=](P& p) {
             p.room("#ffe9a8", "#ffd67a", W::Stripes, 410, "#c98a4a", "#a06a34", F::Boards);
             p.blackboard(300, 60, 420, 180);
             p.window(60, 70, 180, 160, "garden", "#ffffff");
             p.shelves(780, 80, 200, 3, 100, wood);
             p.table(60, 320, 300, 90, wood);
             p.table(660, 320, 300, 90, wood);
         },
         410,
         {tableFront(wood)}},
        {"Village bakery",
         {"bakery", "kitchen", "drinks"},
         {"bakery"},
         [=](P& p) {
             p.room("#ffd1dc", "#ffb6c8", W::Paper, 410, "#d8a878", "#b07848", F::Tiles);
             p.shelves(40, 90, 440, 3, 100, wood);
             p.window(560, 70, 220, 160, "garden", "#ffffff");
             p.stove(820, 240, 170, 170);
         },
         410,
         {counterF("#ff9fb6"), leavesL("#6cc551")}},
        {"Playground",
         {"sport", "games", "critters"},
         {"sport", "garden"},
         [=](P& p) {
             p.sky(sky, "#c9ecff", 270);
             p.sun(900, 80, 40);
             p.clouds(4, 160, "#ffffff");
             p.hills(300, "#6cc551", 30);
             p.ground(320, "#8fd16a", "#5aa83d", F::Plain);
             p.poly({100, 420, 160, 160, 180, 160, 120, 420}, solid("#ff7f11"));
             p.poly({300, 420, 240, 160, 260, 160, 320, 420}, solid("#ff7f11"));
             p.rect(140, 150, 140, 16, solid("#ff7f11"));
             p.line({190, 166, 190, 330}, 3, "#3b1f5c");
             p.rect(170, 330, 40, 10, solid(red));
             p.poly({600, 420, 860, 420, 860, 220, 820, 220}, solid("#ffd23f"));
             p.rect(860, 200, 20, 220, solid("#3b82c4"));
             p.tree(480, 340, 200, "#4fa83d");
         },
         320,
         {bushR("#4fa83d")}},
        {"Post office",
         {"stationery", "gadgets", "household"},
         {"stationery"},
         [=](P& p) {
             p.room("#bfe3ff", "#9fd0f5", W::Stripes, 410, "#c98a4a", "#a06a34", F::Boards);
             p.shelves(40, 90, 360, 3, 100, wood);
             p.painting(460, 70, 140, 110, "#ff7f11");
             p.pigeonholes(660, 110, 320, 160, wood);
             p.shelves(660, 330, 320, 1, 0, wood);
             p.door(460, 220, 140, 190, red);
             p.postbox(620, 410, 130);
         },
         410,
         {counterF("#ffb347")}},
        {"Toy workshop",
         {"games", "tools", "sport"},
         {"games", "tools"},
         [=](P& p) {
             p.room("#d5f0c8", "#b8e0a8", W::Planks, 410, "#c98a4a", "#a06a34", F::Boards);
             p.shelves(40, 80, 940, 2, 110, wood);
             p.window(420, 250, 180, 120, "garden", "#ffffff");
             p.cabinet(60, 300, 240, 110, "#ff7f11");
             p.workbench(640, 410, 320, wood);
         },
         410,
         {tableFront(wood)}},
        {"Greengrocer",
         {"fruit", "vegetables", "meals"},
         {"fruit", "vegetables"},
         [=](P& p) {
             p.room("#fff0c8", "#ffe0a0", W::Stripes, 410, "#b0b0b0", "#8a8a8a", F::Tiles);
             for (int r = 0; r < 2; ++r)
                 for (int i = 0; i < 4; ++i)
                     p.crate(40 + i * 250, 140 + r * 140, 200, 90, "#d8a060");
             p.rect(0, 0, 1024, 50, solid("#6cc551"));
         },
         410,
         {cratesL("#d8a060"), cratesR("#d8a060")}},
        {"Picnic meadow",
         {"meals", "garden", "critters", "fruit"},
         {"garden", "critters"},
         [=](P& p) {
             p.sky(sky, "#c9ecff", 230);
             p.sun(880, 70, 44);
             p.clouds(5, 140, "#ffffff");
             p.hills(250, "#6cc551", 50);
             p.ground(270, "#8fd16a", "#5aa83d", F::Plain);
             p.rug(200, 330, 620, 150, red, "#ffffff");
             p.tree(100, 330, 260, "#4fa83d");
             p.tree(940, 320, 240, "#4fa83d");
         },
         270,
         {bushL("#4fa83d")}},
        {"Fire station",
         {"transport", "tools", "household"},
         {"tools"},
         [=](P& p) {
             p.room("#ffd8c8", "#ffc0a8", W::Bricks, 410, "#b0b0b0", "#8a8a8a", F::Stone);
             p.rect(330, 150, 360, 260, solid("#3b1f5c"));
             p.scenery("\U0001F692", 510, 320, 220, 0);
             p.shelves(40, 110, 240, 3, 100, wood);
             p.shelves(740, 110, 260, 3, 100, wood);
         },
         410,
         {cratesR("#d8a060")}},
        {"Flower shop",
         {"garden", "household", "festive"},
         {"garden"},
         [=](P& p) {
             p.room("#e8d5ff", "#d0b8f5", W::Paper, 410, "#c98a4a", "#a06a34", F::Boards);
             p.window(380, 70, 260, 180, "garden", "#ffffff");
             p.shelves(40, 110, 280, 3, 100, wood);
             p.shelves(700, 110, 280, 3, 100, wood);
             p.flowerBuckets(352, 350, 4,
                             {"\U0001F337", "\U0001F339", "\U0001F33B", "\U0001F33C", "\U0001F33A",
                              "\U0001F338", "\U0001F490"});
         },
         410,
         {leavesL("#4fa83d"), counterF("#ffb347")}},
        {"Ice-cream café",
         {"meals", "drinks", "bakery"},
         {"meals", "drinks"},
         [=](P& p) {
             p.room("#c8f5f0", "#a0e8e0", W::Stripes, 410, "#ff9fb6", "#e0708a", F::Tiles);
             p.shelves(40, 90, 400, 2, 120, wood);
             p.window(520, 70, 240, 170, "garden", "#ffffff");
             p.table(80, 330, 240, 80, "#ffffff");
             p.freezerCounter(360, 410, 300);
             p.table(700, 330, 260, 80, "#ffffff");
         },
         410,
         {}},
        {"Village fair",
         {"games", "festive", "meals"},
         {"games", "festive"},
         [=](P& p) {
             p.sky(sky, "#c9ecff", 280);
             p.sun(100, 80, 40);
             p.scenery("\U0001F3A0", 820, 190, 220, 0);
             p.tent(340, 320, 300, 220, red, "#ffffff");
             p.ground(320, "#8fd16a", "#5aa83d", F::Plain);
             p.stall(40, 180, 260, 160, "#3b82c4", "#ffffff");
         },
         320,
         {fenceF("#ffffff")}},
        {"Camping site",
         {"sport", "tools", "woodland"},
         {"woodland", "garden"},
         [=](P& p) {
             p.sky("#ffb347", "#ffe8a8", 250);
             p.sun(520, 230, 60);
             p.hills(270, "#4fa83d", 60);
             p.ground(290, "#8fd16a", "#5aa83d", F::Plain);
             p.tent(80, 400, 320, 200, "#3b82c4", "#ffd23f");
             p.tent(640, 380, 260, 160, red, "#ffd23f");
             p.tree(960, 330, 260, "#2f7a2f");
         },
         290,
         {rocksF("#9e8fb2")}},
        {"Living room",
         {"household", "gadgets", "games"},
         {"household", "gadgets"},
         [=](P& p) {
             p.room("#ffe0c8", "#ffc8a0", W::Paper, 410, "#c98a4a", "#a06a34", F::Boards);
             p.window(60, 70, 220, 180, "garden", "#ffffff");
             p.curtains(60, 60, 220, 210, red);
             p.shelves(360, 90, 300, 2, 110, wood);
             p.fireplace(720, 220, 260, 190, "#e0a070");
             p.rug(280, 450, 460, 100, "#3b82c4", "#ffd23f");
         },
         410,
         {chairR("#3b82c4")}},
    };
}

void leaves(Painter& p, const Piece& s, bool left) {
    const double cx = left ? 0 : s.w, cy = s.h;
    for (int i = 0; i < 9; ++i) {
        const double a = (-85 + i * 10) * 3.14159265358979 / 180;  // from upright to flat
        const double dx = std::cos(a) * (left ? 1 : -1), dy = std::sin(a);
        const double len = s.h * (0.75 + 0.25 * ((i * 37) % 5) / 4.0);
        const double tx = cx + dx * len, ty = cy + dy * len;
        const double nx = -dy * 20 * (left ? 1 : -1), ny = dx * 20 * (left ? 1 : -1);
        p.poly({cx, cy, cx + dx * len * 0.5 + nx, cy + dy * len * 0.5 + ny, tx, ty,
                cx + dx * len * 0.5 - nx, cy + dy * len * 0.5 - ny},
               solid(mix(s.colour, "#000000", 0.06 * (i % 3))));
    }
}

}  // namespace

const std::vector<Theme>& themesOf(const std::string& game) {
    static const std::vector<Theme> a = velmora(), b = tarrowind(), c = ossenby();
    return game == "tarrowind" ? b : game == "ossenby" ? c : a;
}

void drawPiece(Painter& p, const Piece& s) {
    const double w = s.w, h = s.h;
    const Style::Look look = p.style().look;
    const std::string dark = mix(s.colour, "#000000", 0.35);
    const std::string pale = mix(s.colour, "#ffffff", 0.2);
    if (look == Style::Look::Carved && carved::piece(p, s)) return;  // Velmora's own pieces
    if (s.kind == "table" || s.kind == "counter") {
        p.rect(0, 0, w, 18, vertical({pale, s.colour}));
        p.finish(0, 0, w, 18, s.colour);
        p.rect(10, 18, w - 20, h - 18, vertical({s.colour, dark}));
        if (look == Style::Look::Nautical) {  // planks, nailed
            for (double y = 30; y < h; y += 16) p.line({10, y, w - 10, y}, 1.5, dark, 0.6);
            p.woodGrain(10, 18, w - 20, h - 18, s.colour);
        } else if (look == Style::Look::Comic) {  // painted panels with polka dots
            for (double x = 40; x + 80 < w; x += 140) {
                p.round(x, 28, 100, h - 36, 12, solid(pale));
                for (int d = 0; d < 3; ++d)
                    p.circle(x + 25 + d * 25, 28 + (h - 36) / 2, 5, solid(dark, 0.5), false);
            }
        } else {  // carved panels with gold beading
            for (double x = 40; x + 80 < w; x += 140) {
                p.round(x, 28, 100, h - 36, 6, solid(dark, 0.35));
                p.line({x + 6, 32, x + 94, 32}, 1.5, "#e8c15a", 0.6);
            }
            p.woodGrain(10, 18, w - 20, h - 18, s.colour);
        }
    } else if (s.kind == "curtain_left" || s.kind == "curtain_right") {
        const bool left = s.kind == "curtain_left";
        const double x0 = left ? 0 : w, d = left ? 1 : -1;
        p.poly({x0, 0, x0 + d * w, 0, x0 + d * w * 0.55, h * 0.45, x0 + d * w * 0.8, h, x0, h},
               vertical({s.colour, dark}));
        for (int f = 1; f < 5; ++f) p.line({x0 + d * f * 22, 0, x0 + d * f * 16, h}, 3, dark, 0.5);
        p.rect(left ? 0 : w - 40, h * 0.45, 40, 14, solid("#e8c15a"));
    } else if ((s.kind == "leaves_left" || s.kind == "leaves_right") &&
               look == Style::Look::Nautical) {  // marram grass bent by the wind
        const bool left = s.kind == "leaves_left";
        for (int i = 0; i < 34; ++i) {
            const double bx = (left ? 0 : w) + (left ? 1 : -1) * (i % 12) * w / 14;
            const double len = h * (0.5 + 0.5 * ((i * 37) % 11) / 10.0);
            const double lean = (left ? 1 : -1) * (20 + (i * 13) % 40);
            p.poly({bx - 4, h, bx + 4, h, bx + lean, h - len},
                   solid(mix(s.colour, "#c8b870", (i % 4) * 0.15)));
        }
    } else if ((s.kind == "leaves_left" || s.kind == "leaves_right") &&
               look == Style::Look::Comic) {  // big round cartoon leaves on stalks
        const bool left = s.kind == "leaves_left";
        for (int i = 0; i < 7; ++i) {
            const double a = (-80 + i * 12) * 3.14159265358979 / 180;
            const double len = h * (0.55 + 0.1 * (i % 3));
            const double cx = left ? 0 : w, tx = cx + std::cos(a) * len * (left ? 1 : -1),
                         ty = h + std::sin(a) * len;
            p.line({cx, h, tx, ty}, 5, mix(s.colour, "#000000", 0.3));
            p.ellipse(tx - 34, ty - 24, 68, 48, solid(mix(s.colour, "#ffffff", 0.08 * (i % 3))));
            p.line({tx - 24, ty, tx + 24, ty}, 2.5, mix(s.colour, "#000000", 0.25));
        }
    } else if (s.kind == "leaves_left" || s.kind == "leaves_right") {
        leaves(p, s, s.kind == "leaves_left");
    } else if (s.kind == "bush_left" || s.kind == "bush_right") {
        for (int i = 0; i < 6; ++i)
            p.circle(w * (0.15 + 0.14 * i), h * (0.55 + 0.12 * (i % 2)), h * 0.4,
                     solid(mix(s.colour, "#000000", 0.06 * (i % 3))));
        for (int i = 0; i < 5; ++i)
            p.circle(w * (0.2 + 0.15 * i), h * 0.85, h * 0.3, solid(mix(s.colour, "#000000", 0.1)),
                     false);
    } else if (s.kind == "crates_left" || s.kind == "crates_right") {
        p.crate(0, h * 0.45, w * 0.55, h * 0.55, s.colour);
        p.crate(w * 0.5, h * 0.5, w * 0.5, h * 0.5, mix(s.colour, "#000000", 0.1));
        p.crate(w * 0.15, 0, w * 0.5, h * 0.45, mix(s.colour, "#ffffff", 0.1));
    } else if (s.kind == "barrels_right") {
        p.barrel(0, h * 0.3, w * 0.48, h * 0.7);
        p.barrel(w * 0.5, h * 0.25, w * 0.48, h * 0.75);
    } else if (s.kind == "sacks") {
        for (int i = 0; i < 3; ++i)
            p.round(i * w * 0.3, h * (i == 1 ? 0.1 : 0.35), w * 0.42, h * (i == 1 ? 0.9 : 0.65), 30,
                    solid(mix(s.colour, "#000000", 0.08 * i)));
    } else if (s.kind == "armchair" && look == Style::Look::Carved) {  // a buttoned wing chair
        p.poly({w * 0.1, h * 0.8, w * 0.05, h * 0.15, w * 0.2, 0, w * 0.8, 0, w * 0.95, h * 0.15,
                w * 0.9, h * 0.8},
               vertical({s.colour, dark}));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.circle(w * (0.3 + 0.13 * c), h * (0.15 + 0.15 * r), 3, solid(dark), false);
        p.round(0, h * 0.45, w * 0.22, h * 0.45, 30, solid(dark));
        p.round(w * 0.78, h * 0.45, w * 0.22, h * 0.45, 30, solid(dark));
        p.rect(w * 0.15, h * 0.72, w * 0.7, h * 0.18, solid(s.colour));
        for (const double lx : {0.12, 0.82})
            p.poly(
                {w * lx, h * 0.9, w * (lx + 0.06), h * 0.9, w * (lx + 0.04), h, w * (lx + 0.02), h},
                solid("#c9962f"));
    } else if (s.kind == "armchair" && look == Style::Look::Nautical) {  // a riveted club chair
        p.round(w * 0.08, h * 0.1, w * 0.84, h * 0.6, 14, vertical({s.colour, dark}));
        p.round(0, h * 0.35, w * 0.24, h * 0.65, 10, vertical({pale, dark}));
        p.round(w * 0.76, h * 0.35, w * 0.24, h * 0.65, 10, vertical({pale, dark}));
        for (double x = w * 0.04; x < w * 0.22; x += 10)
            p.circle(x, h * 0.4, 2, solid("#c9962f"), false);
        for (double x = w * 0.8; x < w * 0.98; x += 10)
            p.circle(x, h * 0.4, 2, solid("#c9962f"), false);
        p.rect(w * 0.2, h * 0.66, w * 0.6, h * 0.34, vertical({s.colour, dark}));
    } else if (s.kind == "armchair") {  // a puffy comic sofa chair
        p.round(w * 0.1, 0, w * 0.8, h * 0.8, 60, vertical({pale, s.colour}));
        p.round(0, h * 0.4, w * 0.3, h * 0.6, 40, solid(s.colour));
        p.round(w * 0.7, h * 0.4, w * 0.3, h * 0.6, 40, solid(s.colour));
        p.round(w * 0.2, h * 0.7, w * 0.6, h * 0.3, 24, solid(pale));
        p.line({w * 0.3, h * 0.12, w * 0.55, h * 0.08}, 5, "#ffffff", 0.6);
    } else if (s.kind == "fence") {
        p.rect(0, h * 0.35, w, 10, solid(s.colour));
        for (double x = 0; x < w; x += 48)
            p.poly({x, h, x, 12, x + 11, 0, x + 22, 12, x + 22, h}, solid(s.colour));
    } else if (s.kind == "rocks") {
        for (double x = -20; x < w; x += 90) {
            const double r = 30 + std::fmod(x * 7.3, 24);
            p.ellipse(x, h - r * 1.5, r * 2.6, r * 1.7,
                      solid(mix(s.colour, "#000000", std::fmod(x, 3) * 0.07)));
        }
        p.rect(0, h - 14, w, 14, solid(s.colour), false);
    } else if (s.kind == "railing") {
        p.rect(0, 0, w, 14, solid(s.colour));
        p.rect(0, h - 16, w, 16, solid(s.colour));
        for (double x = 10; x < w; x += 64) p.round(x, 14, 18, h - 30, 8, solid(dark));
    } else if (s.kind == "beam") {
        p.rect(0, 0, w, h, vertical({pale, dark}));
        for (double x = 60; x < w; x += 180) p.circle(x, h / 2, 6, solid("#3a3a3a"), false);
    }
}

}  // namespace gameart
