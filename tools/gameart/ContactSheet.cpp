/*
 * Tiles the scenes of one game into a sheet per search type and frames the items of that type. The
 * scene tables are read from the generated XML, and each scene is measured and drawn once; the
 * sheets then reuse those shots and differ in their frames and labels. The three vectors run in
 * step, with scene n at index n - 1.
 */
#include "gameart/ContactSheet.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/SceneTable.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/render/Surface.h"
#include "testing/engine/SceneCoverage.h"

namespace gameart {

namespace {

constexpr int kColumns = 4;
constexpr double kScale = 0.5;  // each scene at half size
// At half scale a cell holds a 1024 x 600 scene; the label strip comes on top of the cell height.
constexpr int kCellW = 512, kCellH = 300, kLabel = 22;

std::vector<engine::AssetEntry> tableOf(const std::filesystem::path& scenes, int art) {
    std::ifstream in(scenes / ("SceneHO_" + std::to_string(art) + ".xml"));
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    engine::loadSceneTable(doc, xml);
    std::vector<engine::AssetEntry> entries;
    for (const auto& n : engine::assetNodes(doc)) entries.push_back(engine::readAssetEntry(n));
    return entries;
}

}  // namespace

bool writeContactSheets(const std::filesystem::path& games, const std::string& game,
                        const std::filesystem::path& out) {
    const auto generated = games / game / "generated";
    auto lib = runtime::SymbolLibrary::fromManifest(generated / "art" / "manifest.json");
    int scenes = 0;
    // Counts upwards from 1 and stops at the first number without a file, so a gap in the
    // numbering hides the scenes after it.
    while (std::filesystem::exists(generated / "scenes" /
                                   ("SceneHO_" + std::to_string(scenes + 1) + ".xml")))
        ++scenes;
    // The pools of the search types: consecutive runs of items, game B's anagrams from the
    // pictures' pool.
    const int pool = game == "tarrowind" ? 12 : 9;
    struct Type {
        const char* name;
        int first;
    };
    // With a pool of 12, images are items 0 to 11, shapes 12 to 23 and words 24 to 35; anagrams
    // take 0 to 11 again.
    std::vector<Type> types{{"images", 0}, {"shapes", pool}, {"words", 2 * pool}};
    if (game == "tarrowind") types.push_back({"anagram", 0});
    std::vector<std::vector<engine::AssetEntry>> tables;
    std::vector<std::vector<engine::testing::ItemCoverage>> covers;
    std::vector<runtime::Surface> shots;
    for (int art = 1; art <= scenes; ++art) {
        tables.push_back(tableOf(generated / "scenes", art));
        covers.push_back(engine::testing::measureCoverage(*lib, tables.back()));
        shots.push_back(engine::testing::drawTable(*lib, tables.back()));
    }
    std::filesystem::create_directories(out);
    // Rounds up, so that a part-filled last row still gets its space: 19 scenes in 4 columns need
    // 22 / 4 = 5 rows.
    const int rows = (scenes + kColumns - 1) / kColumns;
    bool ok = true;
    for (const Type& t : types) {
        runtime::Surface sheet(kColumns * kCellW, rows * (kCellH + kLabel));
        sheet.clear(0xFF202020);
        cairo_t* cr = cairo_create(sheet.cairo());
        for (int i = 0; i < scenes; ++i) {
            const double x = (i % kColumns) * kCellW, y = (i / kColumns) * (kCellH + kLabel);
            // The shift and scale hold for the scene and its frames, whose bounds are in full-size
            // scene coordinates. Restoring them puts the label back in sheet coordinates and keeps
            // the shifts from adding up over the cells.
            cairo_save(cr);
            cairo_translate(cr, x, y + kLabel);
            cairo_scale(cr, kScale, kScale);
            cairo_set_source_surface(cr, shots[static_cast<std::size_t>(i)].cairo(), 0, 0);
            cairo_paint(cr);
            // Scaled with the scene, so the frames come out 1.5 pixels wide.
            cairo_set_line_width(cr, 3);
            for (const auto& c : covers[static_cast<std::size_t>(i)]) {
                if (c.item < t.first || c.item >= t.first + pool) continue;
                cairo_set_source_rgba(cr, 1, 0.85, 0.1, 0.9);
                cairo_rectangle(cr, c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 15);
            cairo_move_to(cr, x + 6, y + 16);
            const std::string label = game + " " + std::to_string(i + 1) + " - " + t.name;
            cairo_show_text(cr, label.c_str());
        }
        cairo_destroy(cr);
        sheet.flush();
        const auto file = out / (game + "_" + t.name + ".png");
        // The write stands before the && so that the remaining sheets are still written after one
        // has failed.
        ok = sheet.writePng(file) && ok;
        std::printf("wrote %s\n", file.c_str());
    }
    return ok;
}

}  // namespace gameart
