// The scene classes of the three games played headless in their real modules, opened as the
// player's --scene option opens them: every scene built from its table through its class, the
// pools and story search types, the first-play zoom tips, a tap through a foreground piece,
// game A's torch scenes, FRENZY's empty level, and a golden picture of one scene per game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SceneTableFiles.h"
#include "engine/core/SceneTable.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/Snapshot.h"
#include "runtime/time/Random.h"
#include "testing/GoldenCheck.h"

namespace gamestest {
namespace {

using runtime::DisplayObject;
using runtime::DisplayObjectContainer;
using runtime::Point;

std::vector<engine::AssetEntry> itemsOf(const std::string& game, int art) {
    std::vector<engine::AssetEntry> items;
    for (const auto& e : readSceneTable(game, art))
        if (e.type == "it") items.push_back(e);
    return items;
}

// The WORDS name of an item symbol: the stem, its first "_" a blank.
std::string wordOf(const std::string& symbol) {
    std::string w = symbol.substr(0, symbol.find("_item"));
    if (const auto u = w.find('_'); u != std::string::npos) w[u] = ' ';
    return w;
}

std::shared_ptr<DisplayObject> findIn(const DisplayObjectContainer& c, const std::string& name) {
    for (const auto& child : c.children()) {
        if (child->name() == name) return child;
        if (const auto* sub = dynamic_cast<const DisplayObjectContainer*>(child.get()))
            if (auto found = findIn(*sub, name)) return found;
    }
    return nullptr;
}

class ScenePlay : public GameRunTest {
  protected:
    void TearDown() override {
        level.reset();
        GameRunTest::TearDown();
    }
    // Opens a scene of the running game with a fresh root (what an earlier scene left goes).
    bool openScene(int art, const char* mode, const char* search, const char* difficulty) {
        level.reset();
        if (const auto main = root()) main->removeChildren();
        const auto opened =
            stage->callGameStatic("com.quillvane.engine.TestLevel", "openScene",
                                  {static_cast<double>(art), mode, search, difficulty});
        if (!opened || !opened->toBool()) return false;
        harness->advance(40);
        for (const auto& child : root()->children())
            if (child->name().starts_with("scenaHO_"))
                level = std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        return level != nullptr;
    }
    // Another game on a new launcher; the level, the old module's object, goes first.
    void switchTo(const char* game) {
        level.reset();
        restart();
        open(game);
    }
    std::shared_ptr<DisplayObjectContainer> root() const {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(find(""));
    }
    bool tipShown(const char* name) const {
        for (const auto& child : root()->children())
            if (child->name() == name) return true;
        return false;
    }
    std::shared_ptr<DisplayObject> child(const std::string& name) const {
        for (const auto& c : level->children())
            if (c->name() == name) return c;
        return nullptr;
    }

    std::shared_ptr<DisplayObjectContainer> level;
};

// Every scene of every game built through its class: one child per table entry, named
// "scenaHO_<n>"; game A's torch scenes add the cover, its mask and the lens on top.
TEST_F(ScenePlay, EverySceneIsBuiltFromItsTable) {
    const struct {
        const char* game;
        int scenes;
    } games[] = {{"velmora", 19}, {"tarrowind", 16}, {"ossenby", 14}};
    for (const auto& g : games) {
        switchTo(g.game);
        for (int art = 1; art <= g.scenes; ++art) {
            SCOPED_TRACE(std::string(g.game) + " scene " + std::to_string(art));
            ASSERT_TRUE(openScene(art, "arcade", "images", "casual"));
            EXPECT_EQ(level->name(), "scenaHO_" + std::to_string(art));
            const auto table = readSceneTable(g.game, art);
            ASSERT_EQ(level->numChildren(), static_cast<int>(table.size()));
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (table[i].type == "g") {
                    EXPECT_EQ(level->getChildAt(static_cast<int>(i))->name(), table[i].name);
                }
            }
        }
        if (std::string(g.game) != "velmora") continue;
        for (const int art : {5, 11, 14, 17}) {
            SCOPED_TRACE("torch scene " + std::to_string(art));
            ASSERT_TRUE(openScene(art, "story", "images", "casual"));
            EXPECT_EQ(level->name(), "scenaHO_" + std::to_string(art) + "_hide");
            const int n = static_cast<int>(readSceneTable("velmora", art).size());
            ASSERT_EQ(level->numChildren(), n + 3);
            EXPECT_EQ(level->getChildAt(n)->name(), "maska");
            EXPECT_EQ(level->getChildAt(n + 1)->name(), "zaslona_pochodnia");
            EXPECT_EQ(level->getChildAt(n + 2)->name(), "small_pochodnia");
        }
    }
}

// Every scene of a game played to its end: each listed item tapped where it shows until the
// level finishes (pictures, so game B's twelve and the three-slot rule of A and B apply). One
// game per test: a stage keeps the last pointer target, which must not outlive its module.
class ScenePlayToTheEnd : public ScenePlay,
                          public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(ScenePlayToTheEnd, EverySceneFinishes) {
    const auto [game, scenes] = GetParam();
    open(game);
    for (int art = 1; art <= scenes; ++art) {
        SCOPED_TRACE(std::string(game) + " scene " + std::to_string(art));
        ASSERT_TRUE(openScene(art, "arcade", "images", "casual"));
        auto finished = std::make_shared<int>(0);
        level->addEventListener("SCENE_FINISHED", [finished](runtime::Event&) { ++*finished; });
        for (int round = 0; round < 30 && *finished == 0; ++round) {
            std::vector<std::shared_ptr<DisplayObject>> listed;
            for (const auto& c : level->children())
                if (c->name() != "zaslona_pochodnia" && c->mouseEnabled() && c->visible())
                    listed.push_back(c);
            for (const auto& item : listed) {
                harness->advance(100);
                harness->tap(runtime::testing::StageHarness::centreOf(*item));
            }
            harness->advance(2100);
        }
        harness->advance(2000);
        EXPECT_EQ(*finished, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ScenePlayToTheEnd,
                         ::testing::Values(std::pair{"velmora", 19}, std::pair{"tarrowind", 16},
                                           std::pair{"ossenby", 14}),
                         [](const auto& info) { return std::string(info.param.first); });

// Scene 3's 28th item lies outside the pools: never listed in arcade, listed in some story
// plays; story plays name their items by the scene's own search type whatever was chosen.
TEST_F(ScenePlay, PoolsAndStorySearchTypes) {
    open("velmora");
    const auto items = itemsOf("velmora", 3);
    ASSERT_EQ(items.size(), 28u);
    for (const char* search : {"images", "shapes", "words"}) {
        ASSERT_TRUE(openScene(3, "arcade", search, "casual"));
        const auto extra =
            child(std::string(search) == "words" ? wordOf(items[27].name) : items[27].name);
        ASSERT_TRUE(extra) << search;
        EXPECT_FALSE(extra->mouseEnabled()) << search;
    }
    // scene 3 is a SHAPES scene: a story play chosen with "words" still names by symbol
    bool listedOnce = false;
    for (int play = 0; play < 25 && !listedOnce; ++play) {
        ASSERT_TRUE(openScene(3, "story", "words", "casual"));
        const auto extra = child(items[27].name);
        ASSERT_TRUE(extra);
        listedOnce = extra->mouseEnabled();
    }
    EXPECT_TRUE(listedOnce);
    // scene 1 is a WORDS scene: chosen with "images", its items are named by their words
    ASSERT_TRUE(openScene(1, "story", "images", "casual"));
    EXPECT_TRUE(child(wordOf(itemsOf("velmora", 1)[0].name)));
}

// The first-play zoom tips: game A's scene 1 and game B's scene 13 show theirs until scene 4
// has been built past the first scene; game C's scene 4 shows its box every time.
TEST_F(ScenePlay, ZoomTipsOfTheFirstScenes) {
    const struct {
        const char* game;
        int first;
        const char* tip;
        bool scene4Ends;
    } cases[] = {{"velmora", 1, "MessageTextScreeen", true},
                 {"tarrowind", 13, "MessageTextScreeen", true},
                 {"ossenby", 4, "MsgBox", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        switchTo(c.game);
        ASSERT_TRUE(openScene(c.first, "arcade", "images", "casual"));
        EXPECT_TRUE(tipShown(c.tip));
        ASSERT_TRUE(openScene(c.first, "arcade", "images", "casual"));
        EXPECT_TRUE(tipShown(c.tip)) << "again while the first-play flag holds";
        ASSERT_TRUE(openScene(c.first == 4 ? 1 : 4, "arcade", "images", "casual"));
        EXPECT_FALSE(tipShown(c.tip));
        ASSERT_TRUE(openScene(c.first, "arcade", "images", "casual"));
        EXPECT_EQ(tipShown(c.tip), !c.scene4Ends);
    }
}

// A tap where a foreground piece covers a listed word of game C (taken from any slot) takes it.
TEST_F(ScenePlay, TapThroughAForegroundPieceReachesTheItem) {
    open("ossenby");
    bool tapped = false;
    for (int art = 1; art <= 14 && !tapped; ++art) {
        const auto table = readSceneTable("ossenby", art);
        std::vector<std::string> pieces;
        int item = 0;
        std::vector<std::pair<int, std::string>> candidates;  // words listed in WORDS plays
        for (const auto& e : table) {
            if (e.type == "it" && item++ >= 18 && item <= 27)
                candidates.push_back({item - 1, e.name});
            if (e.type == "g" && e.name.starts_with("deco_") && !e.name.ends_with("_0"))
                pieces.push_back(e.name);
        }
        if (pieces.empty()) continue;
        ASSERT_TRUE(openScene(art, "arcade", "words", "casual"));
        for (const auto& [index, symbol] : candidates) {
            const auto it = child(wordOf(symbol));
            ASSERT_TRUE(it);
            const auto box = it->getBounds(nullptr);
            for (const auto& pieceName : pieces) {
                const auto piece = child(pieceName);
                if (!piece || level->getChildIndex(piece.get()) < level->getChildIndex(it.get()))
                    continue;
                for (double y = box.top() + 2; y < box.bottom() && !tapped; y += 3)
                    for (double x = box.left() + 2; x < box.right() && !tapped; x += 3)
                        if (piece->hitTestPoint(x, y, true) && it->hitTestPoint(x, y, true)) {
                            harness->tap(x, y);
                            EXPECT_FALSE(it->mouseEnabled()) << "the take started";
                            harness->advance(2500);
                            EXPECT_FALSE(it->parent()) << "the item went to the panel";
                            tapped = true;
                        }
            }
            if (tapped) break;
        }
    }
    EXPECT_TRUE(tapped) << "no listed word lies under a foreground piece";
}

// Game A's torch: press, glide, drag, edge scrolling at full zoom, a release over the item
// panel ending it, and the hint's glide.
TEST_F(ScenePlay, TorchFollowsThePointer) {
    open("velmora");
    ASSERT_TRUE(openScene(14, "story", "words", "casual"));
    const auto lens = child("small_pochodnia");
    const auto mask = child("maska");
    ASSERT_TRUE(lens && mask);
    EXPECT_EQ(lens->x(), 512);
    // a press far from the lens glides lens and mask there in 0.4 s
    harness->pointerDown({200, 150});
    harness->pointerUp({200, 150});
    harness->advance(450);
    EXPECT_NEAR(lens->x(), 200, 0.5);
    EXPECT_NEAR(mask->y(), 150, 0.5);
    // a press on the lens drags it, keeping the offset
    harness->pointerDown({210, 160});
    harness->pointerMove({310, 260});
    harness->advance(40);
    EXPECT_NEAR(lens->x(), 300, 0.5);
    EXPECT_NEAR(lens->y(), 250, 0.5);
    harness->pointerUp({310, 260});
    harness->advance(40);
    EXPECT_NEAR(mask->x(), lens->x(), 0.5);
    // zoomed in: lens and mask at 0.75; holding the pointer near the right edge scrolls
    harness->doubleTap(512, 300);
    harness->advance(600);
    ASSERT_EQ(level->scaleX(), 2);
    EXPECT_EQ(lens->scaleX(), 0.75);
    // the drag tip of the first zoom-in takes the next tap, and only that
    ASSERT_TRUE(tipShown("MessageTextScreeen"));
    const Point lensBefore{lens->x(), lens->y()};
    harness->tap(512, 300);
    harness->advance(450);
    EXPECT_FALSE(tipShown("MessageTextScreeen"));
    EXPECT_EQ((Point{lens->x(), lens->y()}), lensBefore);
    const double startX = level->x();
    harness->pointerDown({600, 300});
    harness->pointerMove({980, 300});
    harness->advanceFrames(10);
    EXPECT_LT(level->x(), startX - 50);
    // released over the item panel: the scrolling stops there and then
    harness->pointerUp({980, 560});
    const double atRelease = level->x();
    harness->advanceFrames(10);
    EXPECT_EQ(level->x(), atRelease);
    // a hint glides lens and mask onto the first item to find
    const auto hint = findIn(*root(), "hint_btn");
    ASSERT_TRUE(hint);
    harness->tap(runtime::testing::StageHarness::centreOf(*hint));
    harness->advance(700);
    const Point lensAt{lens->x(), lens->y()};
    bool onItem = false;
    for (const auto& c : level->children())
        if (c->mouseEnabled() && c->name() != "zaslona_pochodnia" &&
            std::hypot(c->x() - lensAt.x, c->y() - lensAt.y) < 1)
            onItem = true;
    EXPECT_TRUE(onItem) << "lens at " << lensAt.x << ", " << lensAt.y;
}

// FRENZY, which no screen offers: the level is empty and neither hangs nor crashes.
TEST_F(ScenePlay, FrenzyGivesAnEmptyLevel) {
    open("velmora");
    ASSERT_TRUE(openScene(7, "arcade", "frenzy", "normal"));
    EXPECT_EQ(level->numChildren(), 0);
    harness->advance(5000);
    harness->tap(512, 300);
    harness->advance(1000);
    EXPECT_TRUE(level->parent());
}

// One scene of each game as the player first sees it, against its golden.
class SceneSnapshot : public ScenePlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneSnapshot, MatchesTheGolden) {
    runtime::seedRandom(2);  // the same items drawn in every run
    open(GetParam());
    ASSERT_TRUE(openScene(2, "arcade", "images", "casual"));
    harness->advance(200);
    const runtime::Surface picture = runtime::snapshot(harness->stage(), 1024, 600);
    runtime::testing::expectGolden(picture, "games/" + std::string(GetParam()) + "_scene_2",
                                   {.tolerance = 24, .maxDifferingFraction = 0.01});
}

INSTANTIATE_TEST_SUITE_P(Games, SceneSnapshot, ::testing::Values("velmora", "tarrowind", "ossenby"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace gamestest
