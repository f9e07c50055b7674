/*
 * Finds out which picture pixels stay in view by drawing table entries one at a time and comparing
 * their opaque pixel indices. measureCoverage walks the table from the top entry down and marks
 * covered pixels as it goes, then compares the items with each other through their saved lists. An
 * index is row times scene width plus column, so lists and maps agree only for one scene size.
 * drawTable uses the same placement to draw the entries together.
 */
#include "testing/engine/SceneCoverage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"

namespace engine::testing {

namespace {

constexpr std::uint32_t kOpaque = 128;  // alpha from which a pixel hides what lies below

struct Drawn {
    std::vector<std::int32_t> pixels;  // opaque pixel indices, ascending
    runtime::Rectangle bounds;
};

std::shared_ptr<runtime::DisplayObject> build(const runtime::SymbolLibrary& library,
                                              const AssetEntry& e) {
    auto o = library.createSymbol(e.name);
    o->setPosition(e.pX, e.pY);
    o->setScaleX(e.sX);
    o->setScaleY(e.sY);
    o->setAlpha(e.alpha);
    o->setRotation(e.rot);
    return o;
}

// Draws the entry alone into the part of the scene that it covers.
Drawn draw(const runtime::SymbolLibrary& library, const AssetEntry& e, int width, int height) {
    const auto o = build(library, e);
    Drawn d;
    d.bounds = o->getBounds(nullptr);
    const runtime::Rectangle area =
        d.bounds.intersection({0, 0, static_cast<double>(width), static_cast<double>(height)});
    // An entry wholly outside the scene keeps its bounds but has no pixels.
    if (area.isEmpty()) return d;
    // Rounds outward so that partly covered edge pixels count: x from 10.4 to 20.2 gives columns
    // 10 to 20, a surface 11 wide.
    const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
    const int x1 = std::min(width, static_cast<int>(std::ceil(area.right())));
    const int y1 = std::min(height, static_cast<int>(std::ceil(area.bottom())));
    runtime::Surface s(x1 - x0, y1 - y0);
    cairo_t* cr = cairo_create(s.cairo());
    cairo_translate(cr, -x0, -y0);
    runtime::Renderer().draw(cr, *o);
    cairo_destroy(cr);
    s.flush();
    for (int y = 0; y < s.height(); ++y) {
        const std::uint32_t* row = s.row(y);
        for (int x = 0; x < s.width(); ++x)
            if ((row[x] >> 24) >= kOpaque) d.pixels.push_back((y + y0) * width + x + x0);
    }
    return d;
}

// Walks both lists once, which needs them ascending and without repeats; draw's row by row scan
// gives that. {2, 5, 9} and {5, 7, 9} share 2.
int shared(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    int n = 0;
    auto i = a.begin(), j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else
            ++n, ++i, ++j;
    }
    return n;
}

}  // namespace

runtime::Surface drawTable(const runtime::SymbolLibrary& library,
                           const std::vector<AssetEntry>& entries, int width, int height) {
    runtime::Surface s(width, height);
    s.clear(0xFF000000);
    cairo_t* cr = cairo_create(s.cairo());
    runtime::Renderer r;
    for (const AssetEntry& e : entries) r.draw(cr, *build(library, e));
    cairo_destroy(cr);
    s.flush();
    return s;
}

std::vector<ItemCoverage> measureCoverage(const runtime::SymbolLibrary& library,
                                          const std::vector<AssetEntry>& entries, int width,
                                          int height) {
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height, 0);
    std::vector<std::uint8_t> coveredByGraphic(covered.size(), 0);
    std::vector<ItemCoverage> items;
    std::vector<std::vector<std::int32_t>> masks;
    // Top to bottom, so `covered` always holds what lies above the entry at hand.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 1; --i) {
        // Never entry 0, as the loop stops above the backdrop; an empty table starts at -1 and
        // gives no items.
        const AssetEntry& e = entries[static_cast<std::size_t>(i)];
        const Drawn d = draw(library, e, width, height);
        if (e.type == "it") {
            ItemCoverage c;
            c.entry = i;
            c.name = e.name;
            c.pixels = static_cast<int>(d.pixels.size());
            c.bounds = d.bounds;
            int inView = 0;
            for (const std::int32_t p : d.pixels) {
                // The entry's own pixels are marked only after this loop, so an item does not hide
                // itself.
                inView += !covered[static_cast<std::size_t>(p)];
                c.underForeground |= coveredByGraphic[static_cast<std::size_t>(p)] != 0;
            }
            // With 200 pixels of which 50 are covered this is 0.75; a picture without pixels gets
            // 0 instead of a division by zero.
            c.visible = c.pixels ? static_cast<double>(inView) / c.pixels : 0;
            items.push_back(c);
            masks.push_back(d.pixels);
        }
        for (const std::int32_t p : d.pixels) {
            covered[static_cast<std::size_t>(p)] = 1;
            // Another item above lowers visible but does not set underForeground, since only
            // entries of other types are marked here.
            if (e.type != "it") coveredByGraphic[static_cast<std::size_t>(p)] = 1;
        }
    }
    // Both lists turn back to table order together, so that masks[a] still belongs to items[a].
    std::reverse(items.begin(), items.end());
    std::reverse(masks.begin(), masks.end());
    for (std::size_t a = 0; a < items.size(); ++a) {
        items[a].item = static_cast<int>(a);
        for (std::size_t b = 0; b < items.size(); ++b) {
            if (a == b || !items[a].bounds.intersects(items[b].bounds)) continue;
            // Measured against the smaller one, a 50 pixel item wholly inside a 400 pixel item
            // gives 1 for both.
            const int smaller = std::min(items[a].pixels, items[b].pixels);
            if (smaller == 0) continue;
            const double o = static_cast<double>(shared(masks[a], masks[b])) / smaller;
            // Strictly greater, so the earlier item wins a tie, and worstOverlapWith stays -1
            // without a shared pixel.
            if (o > items[a].worstOverlap) {
                items[a].worstOverlap = o;
                items[a].worstOverlapWith = static_cast<int>(b);
            }
        }
    }
    return items;
}

}  // namespace engine::testing
