#pragma once
// How much of each hidden item of a scene layout table a player can see, measured on the drawn
// pictures: every entry above the backdrop is drawn alone, and an item pixel counts as in view
// when no opaque pixel of a later entry lies over it. The scene tools place items with it and
// the scene checks hold every table to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneTable.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Surface.h"

namespace runtime {
class SymbolLibrary;
}

namespace engine::testing {

struct ItemCoverage {
    int entry = 0;                 // place in the table
    int item = 0;                  // place among the items, from 0
    std::string name;              // library symbol
    int pixels = 0;                // opaque pixels of its picture inside the scene
    double visible = 0;            // share of those pixels in view, 0 to 1
    bool underForeground = false;  // a graphic covers some of it
    runtime::Rectangle bounds;     // in scene coordinates
    int worstOverlapWith = -1;     // the item it overlaps most (place among the items)
    double worstOverlap = 0;       // shared pixels over the smaller item's pixels
};

// Items of `entries` (a scene table, backdrop first) drawn from `library` in a
// width x height scene.
std::vector<ItemCoverage> measureCoverage(const runtime::SymbolLibrary& library,
                                          const std::vector<AssetEntry>& entries, int width = 1024,
                                          int height = 600);

// The table drawn as the player sees it before any find (items included), for snapshots.
runtime::Surface drawTable(const runtime::SymbolLibrary& library,
                           const std::vector<AssetEntry>& entries, int width = 1024,
                           int height = 600);

}  // namespace engine::testing
