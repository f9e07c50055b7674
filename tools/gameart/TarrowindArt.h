#pragma once
// Tarrowind's own furniture and buildings: a harbour town by the sea at night, drawn in
// nailed planks, tarred rope and brass under a cold moon beam and warm lantern light.
#include <string>

#include "gameart/Painter.h"
#include "gameart/SceneThemes.h"

namespace gameart::tw {

// Light.
json glow(const std::string& colour, double inner);
void lanternGlow(Painter& p, double cx, double cy, double r);
void moonBeam(Painter& p, double topX, double topW, double floorX, double floorW, double floorY);
void moonSky(Painter& p, double x, double y, double r, double horizon);

// Rooms: boards with grain, knots and nail heads; a deck of caulked planks.
void boards(Painter& p, double x, double y, double w, double h, const std::string& wood,
            double plank, bool upright);
void cabinWall(Painter& p, double floorY, const std::string& top, const std::string& bottom);
void deck(Painter& p, double floorY, const std::string& a, const std::string& b);
void flagstones(Painter& p, double floorY, const std::string& a, const std::string& b);
void stoneWall(Painter& p, double floorY, const std::string& top, const std::string& bottom);

// Furniture.
void window(Painter& p, double x, double y, double w, double h, bool moon);
void porthole(Painter& p, double cx, double cy, double r, bool moon);
void sailCurtains(Painter& p, double x, double y, double w, double h, const std::string& cloth);
void shelf(Painter& p, double x, double y, double w, int rows, double gap, const std::string& wood);
void seaChest(Painter& p, double x, double y, double w, double h, const std::string& wood);
void chartTable(Painter& p, double x, double y, double w, double h, const std::string& wood);
void counter(Painter& p, double x, double y, double w, double h, const std::string& wood);
void crate(Painter& p, double x, double y, double w, double h, const std::string& wood);
void barrel(Painter& p, double x, double y, double w, double h);
void bookcase(Painter& p, double x, double y, double w, double h, const std::string& wood);
void lantern(Painter& p, double x, double y, double len);
void stove(Painter& p, double x, double y, double w, double h);
void lens(Painter& p, double cx, double top, double w, double floorY);

// Walls dressed.
void net(Painter& p, double x, double y, double w, double h);
void lifebuoy(Painter& p, double cx, double cy, double r);
void ropeCoil(Painter& p, double cx, double cy, double r);
void oars(Painter& p, double x, double y, double len);
void pegRail(Painter& p, double x, double y, double w, int pegs);
void seaChart(Painter& p, double x, double y, double w, double h);
void weatherChart(Painter& p, double x, double y, double w, double h);
void hangingFish(Painter& p, double x, double y, int count);
void iceBed(Painter& p, double x, double y, double w);

// Outdoors.
void sea(Painter& p, double y, double bottom, double moonX);
void jetty(Painter& p, double x0, double x1, double y, double h, const std::string& wood);
void bollard(Painter& p, double cx, double y);
void boat(Painter& p, double x, double y, double w, const std::string& hull);
void hullOnStocks(Painter& p, double x, double floorY, double w);
void lifeboat(Painter& p, double x, double floorY, double w);
void cottage(Painter& p, double x, double y, double w, double h, const std::string& wall,
             const std::string& roof);
void pine(Painter& p, double x, double y, double h);
void stall(Painter& p, double x, double y, double w, double h, const std::string& awning);
void tent(Painter& p, double x, double y, double w, double h, const std::string& cloth);
void shingle(Painter& p, double y, const std::string& a, const std::string& b);
void boulders(Painter& p, double x, double y, double w, const std::string& rock);
void lighthouse(Painter& p, double x, double y, double h);
void stringLights(Painter& p, double x0, double x1, double y, double sag);

// The lamp room's fittings.
void brassRail(Painter& p, double x0, double x1, double y);
void galleryDoor(Painter& p, double x, double y, double w, double h);
void workbench(Painter& p, double x, double y, double w, double h, const std::string& wood);
void oilCans(Painter& p, double x, double y, int count);
void logDesk(Painter& p, double x, double y, double w, double h, const std::string& wood);
void oilDrum(Painter& p, double x, double y, double w, double h);

// The sea cave.
void strata(Painter& p, double x0, double x1, double y0, double y1, const std::string& rock);
void weed(Painter& p, double x, double y, double w);
void tidePool(Painter& p, double x, double y, double w, double h);
void ropeLadder(Painter& p, double x, double y0, double y1);
void niche(Painter& p, double x, double y, double w, double h);

// The rock-pool shore: a tall weedy boulder (its top carries things), a flat ledge whose top
// does, limpets, a line of wrack left by the tide, a bucket and a shrimping net.
void tallBoulder(Painter& p, double x, double y, double w, double h, const std::string& rock);
void rockLedge(Painter& p, double x, double y, double w, double h, const std::string& rock);
void limpets(Painter& p, double x, double y, double w, int count);
void wrack(Painter& p, double x0, double x1, double y);
void bucketAndNet(Painter& p, double x, double y);

// The chart room's store of charts.
void chartRolls(Painter& p, double x, double floorY, double w, double h);
void planChest(Painter& p, double x, double y, double w, double h, const std::string& wood,
               double room);

// Things in the open floor whose tops carry items (each keeps the floor clear behind it).
void bench(Painter& p, double x, double y, double w, double h, const std::string& wood);
void netHeap(Painter& p, double x, double y, double w, double h);
void flatRock(Painter& p, double x, double y, double w, double h, const std::string& rock);
void creel(Painter& p, double x, double y, double w, double h);
// These keep the floor in front of them clear as well, so nothing hides them.
void stool(Painter& p, double x, double y, double w, double h, const std::string& wood);
void fishBox(Painter& p, double x, double y, double w, double h);
void basket(Painter& p, double x, double y, double w, double h);
void keg(Painter& p, double x, double y, double w, double h);
void hawser(Painter& p, double cx, double y, double r, int turns);

// Tarrowind's foreground pieces; false for a kind it does not draw.
bool drawPiece(Painter& p, const Piece& piece);

}  // namespace gameart::tw
