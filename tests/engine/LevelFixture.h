#pragma once
// A test level of one game on a headless stage, over that game's committed art: the level and
// its panel on a stand-in root, a seeded random source and the running level's helpers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/level/BaseHO.h"
#include "engine/level/HoItem.h"
#include "engine/level/PanelHo.h"
#include "engine/level/TestLevel.h"
#include "engine/level/TimerTextField.h"
#include "ossenby/generated/TestLevelTable.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Random.h"
#include "tarrowind/generated/TestLevelTable.h"
#include "testing/GeneratedData.h"
#include "testing/StageHarness.h"
#include "velmora/generated/TestLevelTable.h"

namespace engine::test {

inline const char* gameFolder(Game v) {
    switch (v) {
        case Game::Tarrowind:
            return "tarrowind";
        case Game::Ossenby:
            return "ossenby";
        case Game::Velmora:
            break;
    }
    return "velmora";
}

inline const char* testTable(Game v) {
    switch (v) {
        case Game::Tarrowind:
            return tarrowind::kTestLevelTable;
        case Game::Ossenby:
            return ossenby::kTestLevelTable;
        case Game::Velmora:
            break;
    }
    return velmora::kTestLevelTable;
}

// The game's art, read once per run.
inline std::shared_ptr<runtime::SymbolLibrary> gameArt(Game v) {
    static std::map<Game, std::shared_ptr<runtime::SymbolLibrary>> cache;
    auto& lib = cache[v];
    if (!lib)
        lib = runtime::SymbolLibrary::fromManifest(
            runtime::testing::generatedFolder(std::string("games/") + gameFolder(v)) / "art" /
            "manifest.json");
    return lib;
}

class LevelTest : public EngineTest {
  protected:
    struct Play {
        Game game = Game::Velmora;
        std::uint32_t mode = GameMode::ARCADE;
        std::uint32_t type = HoType::IMAGES;
        std::uint32_t difficulty = DifficultLevel::NORMAL;
    };

    void TearDown() override {
        if (level && level->parent()) level->destroy();
        level.reset();
        root.reset();
        harness.reset();
        runtime::SymbolLibrary::unregisterLibrary(runtime::kHostOwner);
        EngineTest::TearDown();
    }

    // Builds the game's test level for a play and shows it on the stage.
    void start(const Play& play, const char* table = nullptr) {
        useGame(play.game);
        harness = std::make_unique<runtime::testing::StageHarness>();
        runtime::seedRandom(7);
        runtime::SymbolLibrary::registerLibrary(runtime::kHostOwner, gameArt(play.game));
        Constants::gameMode = play.mode;
        Constants::hoType = play.type;
        Constants::chooseDifficulty(play.difficulty);
        root = std::make_shared<runtime::Sprite>();
        harness->stage().addChild(root);
        level =
            std::make_shared<TestLevel>(table ? table : testTable(play.game), gameArt(play.game));
        root->addChild(level);
    }

    PanelHo& panel() const { return *level->_panel; }
    std::vector<std::shared_ptr<HoItem>> listed() const { return level->listedItems(); }
    int secondsLeft() const {
        return panel().timerTextField() ? panel().timerTextField()->_sTime : 0;
    }
    void tapItem(const HoItem& item) {
        harness->tap(runtime::testing::StageHarness::centreOf(item));
    }
    // A tap on bare backdrop, clear of every item.
    void tapBackdrop(bool waitPastDoubleClick = true) {
        for (double x = 20; x < 1000; x += 17) {
            for (double y = 20; y < 480; y += 19) {
                bool clear = true;
                for (const auto& item : level->itemArr()) {
                    const auto b = item->getBounds(nullptr);
                    if (x > b.x - 4 && x < b.right() + 4 && y > b.y - 4 && y < b.bottom() + 4)
                        clear = false;
                }
                if (clear) {
                    // never a double click
                    if (waitPastDoubleClick) harness->advance(runtime::Stage::kDoubleClickMs + 100);
                    harness->tap(x, y);
                    return;
                }
            }
        }
        FAIL() << "no bare backdrop";
    }
    // Takes the listed item of the lowest slot (slot 0, but for game C's words, whose slots
    // stay) and waits until it has reached the panel.
    void findFirst() {
        std::shared_ptr<HoItem> next;
        for (const auto& item : listed())
            if (!item->_taken && (!next || item->_index < next->_index)) next = item;
        ASSERT_TRUE(next) << "nothing left to find";
        harness->advance(600);
        tapItem(*next);
        harness->advance(2100);
    }

    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::shared_ptr<runtime::Sprite> root;
    std::shared_ptr<TestLevel> level;
};

}  // namespace engine::test
