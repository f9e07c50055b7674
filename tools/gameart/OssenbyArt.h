#pragma once
// Ossenby's own furniture, buildings and light: a bright village for children in flat paint,
// thick outlines, a cel-shaded side and a white shine on everything round.
#include <string>
#include <vector>

#include "gameart/Painter.h"

namespace gameart::oss {

// Walls and floors.
enum class Wall { Flowers, Stripes, Checks, Bricks, Boards };
enum class Ground { Boards, Checks, Cobbles };
// A room: the wall with a panelled dado below, the skirting and the floor (recorded as a surface).
void room(Painter& p, const std::string& top, const std::string& bottom, Wall wall, double floorY,
          const std::string& floorA, const std::string& floorB, Ground floor);
// Outdoors: a sky, a smiling sun, outlined clouds, rolling hills and a meadow (a surface).
void sky(Painter& p, const std::string& top, const std::string& bottom);
void sun(Painter& p, double x, double y, double r);
void clouds(Painter& p, int count, double maxY, int seed);
void hills(Painter& p, double y, const std::string& colour, double amp, int seed);
void meadow(Painter& p, double y, const std::string& a, const std::string& b, int seed);
void path(Painter& p, double topX, double topW, double y, double bottomW, const std::string& c);
void pond(Painter& p, double x, double y, double w, double h);

// Light: a beam from a window down to the floor, a lamp with its pool of light.
void sunbeam(Painter& p, double x, double y, double w, double floorY);
// A striped awning with scalloped edge along the top of a shop.
void awning(Painter& p, double h, const std::string& a, const std::string& b);
void lamp(Painter& p, double x, double len, const std::string& shade, double poolY);

// Furniture; each records the surfaces it has.
void window(Painter& p, double x, double y, double w, double h, const std::string& frame,
            const std::string& shutters);
void curtains(Painter& p, double x, double y, double w, double h, const std::string& colour);
void shelf(Painter& p, double x, double y, double w, int rows, double gap, const std::string& wood);
void dresser(Painter& p, double x, double y, double w, double h, const std::string& paint);
void table(Painter& p, double x, double y, double w, double h, const std::string& cloth);
void desk(Painter& p, double x, double y, double w, double h, const std::string& wood);
void counter(Painter& p, double x, double y, double w, double h, const std::string& front,
             const std::string& stripe);
void crate(Painter& p, double x, double y, double w, double h, const std::string& wood);
void parcel(Painter& p, double x, double y, double w, double h);
void barrel(Painter& p, double x, double y, double w, double h, const std::string& hoops);
void basket(Painter& p, double x, double y, double w, double h);
void sack(Painter& p, double x, double y, double w, double h);
void bookcase(Painter& p, double x, double y, double w, double h, const std::string& paint);
void fireplace(Painter& p, double x, double y, double w, double h, const std::string& brick);
void breadOven(Painter& p, double x, double floorY, double w, double h);
void picture(Painter& p, double x, double y, double w, double h, const std::string& frame,
             int subject);
void clock(Painter& p, double x, double y, double r, const std::string& colour);
void rug(Painter& p, double x, double y, double w, double h, const std::string& a,
         const std::string& b);
void bunting(Painter& p, double x0, double x1, double y, double sag,
             const std::vector<std::string>& colours);
void pegRail(Painter& p, double x, double y, double w, const std::string& wood,
             const std::vector<std::string>& things);
// A pegboard of hand tools.
void toolBoard(Painter& p, double x, double y, double w, double h, const std::string& paint);
void plant(Painter& p, double x, double floorY, double h);
void fireEngine(Painter& p, double x, double floorY, double w);
void hangingBasket(Painter& p, double x, double len);
void stool(Painter& p, double x, double floorY, double w, double h, const std::string& seat);
void chalkboard(Painter& p, double x, double y, double w, double h, int drawing);
void door(Painter& p, double x, double y, double w, double h, const std::string& paint);
void bench(Painter& p, double x, double floorY, double w, const std::string& paint);
void lockers(Painter& p, double x, double y, double w, double h, int count,
             const std::string& paint);
void scales(Painter& p, double x, double y, double w);
// A greengrocer's stand of two steps, each with a row of crates heaped with produce; `heaps`
// colours the crates from the back row to the front.
void produceStand(Painter& p, double x, double floorY, double w,
                  const std::vector<std::string>& heaps);
// An open sack with its rim rolled down over what it holds.
void openSack(Painter& p, double x, double floorY, double w, double h, const std::string& spill);
// A low basket heaped with round things (fruit, balls of wool), things standing in it.
void fullBasket(Painter& p, double x, double floorY, double w, const std::string& fruit);
// A folding chalk board of prices standing on the floor.
void priceBoard(Painter& p, double x, double floorY, double w, double h);
// A toy maker's bench: a vice at each end, a shelf of paint pots under its top.
void toyBench(Painter& p, double x, double floorY, double w, const std::string& wood);
// A loop of toy train track on the floor with an engine and a wagon.
void trainTrack(Painter& p, double x, double y, double w, double h);
void rockingHorse(Painter& p, double x, double floorY, double w, const std::string& paint);
// Toys half made on a shelf: a doll without paint, a cart without wheels, a boat's hull.
void halfToys(Painter& p, double x, double y, double w);

// Buildings and the open air.
void cottage(Painter& p, double x, double y, double w, double h, const std::string& wall,
             const std::string& roof);
void tree(Painter& p, double x, double y, double h, const std::string& leaves, bool fruit);
void pine(Painter& p, double x, double y, double h, const std::string& leaves);
void hedge(Painter& p, double x, double y, double w, double h, const std::string& leaves);
void fence(Painter& p, double x0, double x1, double y, double h, const std::string& paint);
void cart(Painter& p, double x, double y, double w, double h, const std::string& a,
          const std::string& b);
void tent(Painter& p, double x, double y, double w, double h, const std::string& a,
          const std::string& b);
void hayBale(Painter& p, double x, double y, double w, double h);
void logPile(Painter& p, double x, double y, double w);
void campfire(Painter& p, double x, double y, double w);
void swing(Painter& p, double x, double y, double w, double h, const std::string& paint);
void slide(Painter& p, double x, double y, double w, double h, const std::string& paint);
void sandpit(Painter& p, double x, double y, double w, double h);
void ferrisWheel(Painter& p, double cx, double cy, double r);
void balloons(Painter& p, double x, double y, int count);
void henHouse(Painter& p, double x, double y, double w, double h);
void stump(Painter& p, double x, double floorY, double w);
// A low wall of round field stones with flat capstones on top.
void stoneWall(Painter& p, double x, double floorY, double w, double h);
// A checked blanket spread on the grass, seen from above and in front.
void blanket(Painter& p, double x, double y, double w, double h, const std::string& colour);

// Foreground pieces in Ossenby's own drawing; false for a kind it has no version of.
bool piece(Painter& p, const std::string& kind, double w, double h, const std::string& colour);

}  // namespace gameart::oss
