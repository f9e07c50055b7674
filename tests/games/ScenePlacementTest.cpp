// The placement rules of the scene generator, checked on the drawn pictures of every scene:
// each item stands on a surface that its backdrop drew (the backdrop lists them), at least
// 45% of it in view, none covered by another item for more than a fifth of the smaller one,
// none reaching into the item panel's strip, none too small to tap, none taller than the room
// above its shelf, none whose middle lies under another item's click pad, and no long row
// of items at one height on one floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneTableFiles.h"
#include "engine/level/BaseItem.h"
#include "ossenby/generated/TestLevelTable.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/BitmapData.h"
#include "tarrowind/generated/TestLevelTable.h"
#include "testing/engine/SceneCoverage.h"
#include "velmora/generated/TestLevelTable.h"

namespace gamestest {
namespace {

constexpr double kPanelTop = 500;
constexpr double kTappable = 30;  // an item's opaque box is at least this wide or tall

struct Surface {
    double x0, x1, y, depth;
    double room = 0;  // clear height above; 0: open
};

struct GameScenes {
    const char* name;
    int scenes;
};

class ScenePlacement : public ::testing::TestWithParam<GameScenes> {};

// The lowest opaque row of an item's picture and the middle of that row, in scene units, and
// the size of its opaque box, at the item's scale.
struct Foot {
    double x = 0, y = 0;
    double width = 0, height = 0;
    bool found = false;
};

Foot footOf(const runtime::SymbolLibrary& lib, const engine::AssetEntry& e) {
    Foot f;
    const auto pic = lib.createBitmapData(e.name);
    const auto info = lib.info(e.name);
    if (!pic || !info) return f;
    const double unit = info->width / pic->width();
    int left = pic->width(), right = -1, top = pic->height(), bottom = -1;
    for (int y = pic->height() - 1; y >= 0; --y) {
        int x0 = -1, x1 = -1;
        for (int x = 0; x < pic->width(); ++x)
            if ((pic->getPixel32(x, y) >> 24) >= 128) x1 = x, x0 = x0 < 0 ? x : x0;
        if (x1 < 0) continue;
        left = std::min(left, x0), right = std::max(right, x1), top = y;
        if (f.found) continue;
        f.found = true;
        bottom = y;
        f.x = e.pX + ((x0 + x1 + 1) / 2.0 - pic->width() / 2.0) * unit * e.sX;
        f.y = e.pY + (y + 1 - pic->height() / 2.0) * unit * e.sY;
    }
    f.width = (right + 1 - left) * unit * e.sX;
    f.height = (bottom + 1 - top) * unit * e.sY;
    return f;
}

TEST_P(ScenePlacement, EveryItemStandsOnASurfaceInView) {
    const std::string game = GetParam().name;
    const auto lib =
        runtime::SymbolLibrary::fromManifest(gameFolder(game) / "art" / "manifest.json");
    std::ifstream in(gameFolder(game) / "art" / "manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    for (int art = 1; art <= GetParam().scenes; ++art) {
        SCOPED_TRACE(game + " scene " + std::to_string(art));
        const auto table = readSceneTable(game, art);
        const auto& backdrop = manifest["symbols"][table[0].name];
        ASSERT_TRUE(backdrop.contains("surfaces"));
        std::vector<Surface> surfaces;
        for (const auto& s : backdrop["surfaces"])
            surfaces.push_back({s[0].get<double>(), s[1].get<double>(), s[2].get<double>(),
                                s[3].get<double>(), s.size() > 4 ? s[4].get<double>() : 0});
        ASSERT_FALSE(surfaces.empty());
        const auto cover = engine::testing::measureCoverage(*lib, table);
        std::vector<const engine::AssetEntry*> items;
        for (const auto& e : table)
            if (e.type == "it") items.push_back(&e);
        ASSERT_EQ(items.size(), cover.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& e = *items[i];
            const auto& c = cover[i];
            SCOPED_TRACE(e.name);
            // game C scene 14's item that stands twice at one place covers itself
            const bool twin = game == "ossenby" && art == 14 && (i == 3 || i == 20);
            if (!twin) {
                EXPECT_GE(c.visible, 0.45);
                EXPECT_LE(c.worstOverlap, 0.2) << "with item " << c.worstOverlapWith;
            }
            EXPECT_LE(c.bounds.bottom(), kPanelTop);
            const Foot f = footOf(*lib, e);
            ASSERT_TRUE(f.found);
            EXPECT_GE(std::max(f.width, f.height), kTappable);
            // items that the table turns or scales lie as they fell
            if (e.rot != 0 || e.sX != 1) continue;
            bool stands = false, fits = false;
            for (const Surface& s : surfaces) {
                const bool on =
                    f.x >= s.x0 && f.x <= s.x1 && f.y >= s.y - 4 && f.y <= s.y + s.depth + 6;
                stands |= on;
                fits |= on && (s.room <= 0 || f.height <= s.room + 2);
            }
            EXPECT_TRUE(stands) << "foot at " << f.x << ", " << f.y;
            EXPECT_TRUE(fits) << "taller (" << f.height << ") than the room over its shelf";
        }
        // Things lie about a floor over its depth, not in one row along its front or along the
        // top edge of a low piece in front of it: few feet at one height on one floor.
        std::vector<Foot> feet;
        for (const auto* e : items)
            if (e->rot == 0 && e->sX == 1) feet.push_back(footOf(*lib, *e));
        for (const Surface& s : surfaces) {
            if (s.depth <= 0) continue;
            const auto on = [&](const Foot& f) {
                return f.x >= s.x0 && f.x <= s.x1 && f.y >= s.y - 4 && f.y <= s.y + s.depth + 6;
            };
            int most = 0;
            for (const Foot& a : feet) {
                int row = 0;
                for (const Foot& b : feet) row += on(a) && on(b) && b.y >= a.y && b.y < a.y + 10;
                most = std::max(most, row);
            }
            EXPECT_LE(most, 10) << "items in a row on the floor at " << s.y;
        }
        // A tap on an item's middle finds that item, not the click pad of one beside it.
        constexpr double pad = engine::BaseItem::kClickPad / 2;
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (game == "ossenby" && art == 14 && i == 3 && j == 20) continue;
                EXPECT_FALSE(std::abs(items[i]->pX - items[j]->pX) < pad &&
                             std::abs(items[i]->pY - items[j]->pY) < pad)
                    << items[i]->name << " and " << items[j]->name << " share a click pad";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ScenePlacement,
                         ::testing::Values(GameScenes{"velmora", 19}, GameScenes{"tarrowind", 16},
                                           GameScenes{"ossenby", 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each game's test level reads as a hidden-object scene: every item on a surface of its
// backdrop, in view, apart from the others and clear of the panel; the items of a surface in
// small groups at varied spacing rather than spread evenly in a row; some partly behind the
// foreground.
struct TestLevelCase {
    const char* game;
    const char* table;
    std::size_t items;  // the whole pool, each item once, in pool order
};

class TestLevelPlacement : public ::testing::TestWithParam<TestLevelCase> {};

TEST_P(TestLevelPlacement, ItemsStandInGroupsOnTheSurfaces) {
    const std::string game = GetParam().game;
    const auto lib =
        runtime::SymbolLibrary::fromManifest(gameFolder(game) / "art" / "manifest.json");
    std::ifstream in(gameFolder(game) / "art" / "manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    pugi::xml_document doc;
    ASSERT_TRUE(engine::loadSceneTable(doc, GetParam().table));
    std::vector<engine::AssetEntry> table;
    for (const auto& n : engine::assetNodes(doc)) table.push_back(engine::readAssetEntry(n));
    const auto& backdrop = manifest["symbols"][table[0].name];
    ASSERT_TRUE(backdrop.contains("surfaces"));
    std::vector<Surface> surfaces;
    for (const auto& s : backdrop["surfaces"])
        surfaces.push_back(
            {s[0].get<double>(), s[1].get<double>(), s[2].get<double>(), s[3].get<double>()});
    const auto cover = engine::testing::measureCoverage(*lib, table);
    std::vector<const engine::AssetEntry*> items;
    for (const auto& e : table)
        if (e.type == "it") items.push_back(&e);
    ASSERT_EQ(items.size(), cover.size());
    ASSERT_EQ(items.size(), GetParam().items);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(items[i]->name.ends_with("_item_" + std::to_string(i + 1))) << items[i]->name;
    // the feet of the items on each surface
    std::vector<std::vector<Foot>> on(surfaces.size());
    int behind = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->name);
        EXPECT_GE(cover[i].visible, 0.45);
        EXPECT_LE(cover[i].worstOverlap, 0.2) << "with item " << cover[i].worstOverlapWith;
        EXPECT_LE(cover[i].bounds.bottom(), kPanelTop);
        behind += cover[i].underForeground;
        const Foot f = footOf(*lib, *items[i]);
        ASSERT_TRUE(f.found);
        EXPECT_GE(std::max(f.width, f.height), kTappable);
        bool stands = false;
        for (std::size_t k = 0; k < surfaces.size() && !stands; ++k) {
            const Surface& s = surfaces[k];
            // a slightly turned item's lowest corner lies a little off its surface
            stands = f.x >= s.x0 && f.x <= s.x1 && f.y >= s.y - 8 && f.y <= s.y + s.depth + 8;
            if (stands) on[k].push_back(f);
        }
        EXPECT_TRUE(stands) << "foot at " << f.x << ", " << f.y;
    }
    EXPECT_GE(behind, 2) << "items partly behind the foreground";
    for (std::size_t k = 0; k < surfaces.size(); ++k) {
        auto& feet = on[k];
        SCOPED_TRACE("surface at " + std::to_string(surfaces[k].y));
        std::sort(feet.begin(), feet.end(), [](const Foot& a, const Foot& b) { return a.x < b.x; });
        if (feet.size() >= 4) {
            double least = 1e9, most = 0;
            for (std::size_t i = 1; i < feet.size(); ++i) {
                least = std::min(least, feet[i].x - feet[i - 1].x);
                most = std::max(most, feet[i].x - feet[i - 1].x);
            }
            EXPECT_GE(most - least, 24) << "items spread evenly along the surface";
        }
        if (surfaces[k].depth <= 0) continue;
        int row = 0;
        for (const Foot& a : feet) {
            int level = 0;
            for (const Foot& b : feet) level += b.y >= a.y && b.y < a.y + 8;
            row = std::max(row, level);
        }
        EXPECT_LE(row, 5) << "items in a row on the floor";
    }
    constexpr double pad = engine::BaseItem::kClickPad / 2;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(std::abs(items[i]->pX - items[j]->pX) < pad &&
                         std::abs(items[i]->pY - items[j]->pY) < pad)
                << items[i]->name << " and " << items[j]->name << " share a click pad";
}

INSTANTIATE_TEST_SUITE_P(Games, TestLevelPlacement,
                         ::testing::Values(TestLevelCase{"velmora", velmora::kTestLevelTable, 28},
                                           TestLevelCase{"tarrowind", tarrowind::kTestLevelTable,
                                                         37},
                                           TestLevelCase{"ossenby", ossenby::kTestLevelTable, 28}),
                         [](const auto& info) { return std::string(info.param.game); });

}  // namespace
}  // namespace gamestest
