#pragma once
// Velmora's own furniture and buildings: carved wood with gold beading, plaster and stone
// under warm lamplight, an old town at dusk. No outlines; shape comes from gradients, grain
// and the light of lamps and windows.
#include <string>

#include "gameart/Painter.h"

namespace gameart {

struct Piece;

namespace carved {

enum class Wall { Damask, Panelled, Ashlar, Brick, Timber, Tiles, Glass, Rock };
enum class Floor { Parquet, Boards, Flags, Carpet, Tiles };

// Walls (with a dado rail and skirting) and a floor in perspective; the floor is a surface.
void room(Painter& p, const std::string& top, const std::string& bottom, Wall wall, double floorY,
          const std::string& floorA, const std::string& floorB, Floor floor);
// A ceiling of dark beams with iron straps.
void ceilingBeams(Painter& p, const std::string& wood, int count, double depth);
// A pool of warm light (lamp, candle, window) falling on what is behind it.
void glow(Painter& p, double x, double y, double r, double alpha = 0.35);
// A shaft of window light falling to the floor.
void lightShaft(Painter& p, double x, double y, double w, double floorY, double spread);

// Furniture: every top, shelf and sill is recorded as a surface.
void window(Painter& p, double x, double y, double w, double h, const std::string& view,
            const std::string& frame, double floorY);
void drapes(Painter& p, double x, double y, double w, double h, const std::string& cloth);
void shelves(Painter& p, double x, double y, double w, int rows, double gap,
             const std::string& wood);
void bookcase(Painter& p, double x, double y, double w, double h, const std::string& wood);
void table(Painter& p, double x, double y, double w, double h, const std::string& wood,
           const std::string& cloth = "");
void cabinet(Painter& p, double x, double y, double w, double h, const std::string& wood);
void dresser(Painter& p, double x, double y, double w, double h, const std::string& wood);
void counter(Painter& p, double x, double y, double w, double h, const std::string& wood,
             const std::string& top);
void fireplace(Painter& p, double x, double y, double w, double h, const std::string& stone,
               bool lit = true);
void chest(Painter& p, double x, double y, double w, double h, const std::string& wood);
void cask(Painter& p, double x, double y, double w, double h);
void caskOnSide(Painter& p, double x, double y, double d);
void painting(Painter& p, double x, double y, double w, double h, const std::string& scene);
void mirror(Painter& p, double x, double y, double w, double h);
void sconce(Painter& p, double x, double y);
void chandelier(Painter& p, double x, double y, double len);
void lantern(Painter& p, double x, double y, double len);
void wallClock(Painter& p, double x, double y, double r);
// A long-case clock standing on the floor; nothing stands in front of it.
void longcaseClock(Painter& p, double x, double floorY, double h, const std::string& wood);
void rug(Painter& p, double x, double y, double w, double h, const std::string& a,
         const std::string& b);
void pegRail(Painter& p, double x, double y, double w, int pegs, const std::string& wood);
void bunting(Painter& p, double x0, double x1, double y, double sag);
void hangingHerbs(Painter& p, double x, double y, int count);
void copperPans(Painter& p, double x, double y, int count);
void basket(Painter& p, double x, double y, double w, double h);
void stove(Painter& p, double x, double y, double w, double h);
void oven(Painter& p, double x, double y, double w, double h);
void archway(Painter& p, double x, double y, double w, double h, const std::string& stone);
void banner(Painter& p, double x, double y, double w, double h, const std::string& cloth);
// A glasshouse wall of panes in iron bars (what is behind them shows through).
void conservatory(Painter& p, double x, double y, double w, double h, int cols, int rows);
void forgeHearth(Painter& p, double x, double y, double w, double h);
void toolRack(Painter& p, double x, double y, double w);
// An observatory's ribbed dome opening on the stars between x and x + w.
void domeSlit(Painter& p, double x, double w, double bottom);
void starChart(Painter& p, double cx, double cy, double r);
// A toy train of `cars` carriages and its engine on a track; y is the rail.
void toyTrain(Painter& p, double x, double y, int cars);
// Three hot-air balloons hung from a bar, under the ceiling.
void balloonMobile(Painter& p, double cx, double y, double len);
// A rail of coats and dresses on hangers; y is the rail.
void garmentRail(Painter& p, double x, double y, double w, int count);
// A copper still and its flask, standing on a table top at y.
void alembic(Painter& p, double x, double y);
void potPlant(Painter& p, double x, double floorY, double h);

// Outdoors.
void duskSky(Painter& p, const std::string& top, const std::string& bottom, double horizon);
void townHouse(Painter& p, double x, double y, double w, double h, const std::string& wall,
               const std::string& roof);
void tree(Painter& p, double x, double y, double h, const std::string& leaves);
void stall(Painter& p, double x, double y, double w, double h, const std::string& a,
           const std::string& b);
void boat(Painter& p, double x, double y, double w, const std::string& hull);
void quay(Painter& p, double x0, double x1, double y, double h);
// The floor of a wood from y (the far trees) to the front: moss, leaves and a path; a surface
// like any ground.
void forestFloor(Painter& p, double y, const std::string& a, const std::string& b);
// A raised bank of moss, its top a floor of its own.
void mossBank(Painter& p, double x, double y, double w, double h);
// An old tree in front standing at y, its roots spread on the ground.
void rootedTree(Painter& p, double x, double y, double h, const std::string& leaves);
// A trunk lying on the ground at y, and a sawn stump with a flat top.
void fallenTrunk(Painter& p, double x, double y, double w);
void flatStump(Painter& p, double x, double y, double w);
void boulders(Painter& p, double x, double y, double w, const std::string& stone);

// Underground: an earth floor from y (a surface), a set of timbers (two posts and a lintel),
// boards behind the props, a track out of a tunnel, an ore cart and heap, a washing trough,
// a rack of shovels and rope, a lantern on a hook; every top a surface.
void mineFloor(Painter& p, double y);
void timberSet(Painter& p, double x0, double x1, double top, double floorY,
               const std::string& wood);
void lagging(Painter& p, double x0, double x1, double y0, double y1, const std::string& wood);
void mineRails(Painter& p, double mouthX, double mouthY, double frontY, double gauge);
void oreCart(Painter& p, double x, double y, double w);
void oreHeap(Painter& p, double x, double y, double w);
void sluice(Painter& p, double x, double y, double w);
void minersRack(Painter& p, double x, double y, double w);
void hookedLantern(Painter& p, double x, double y);
void streetLamp(Painter& p, double x, double y, double h);
void cobbles(Painter& p, double y, double bottom, const std::string& a, const std::string& b);
void fountain(Painter& p, double cx, double floorY, double w);

// Velmora's versions of the foreground pieces; false for a kind it does not draw.
bool piece(Painter& p, const Piece& s);

}  // namespace carved
}  // namespace gameart
