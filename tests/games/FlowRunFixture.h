#pragma once
// Scripted runs through a game's whole flow in its real module: taps on the screens by their
// payloads, every listed item of a scene play found, and pictures of the screens for a person
// to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/Snapshot.h"
#include "testing/TestOutput.h"

namespace gamestest {

struct FlowGame {
    std::string name;
    bool story;      // games A and B
    bool boxes;      // game C's message boxes
    int slots;       // search types per scene
    int firstLines;  // lines of the story's first chapter
    double summaryButtonY;
};

inline void PrintTo(const FlowGame& g, std::ostream* out) {
    *out << g.name;
}

class FlowRun : public GameRunTest, public ::testing::WithParamInterface<FlowGame> {
  protected:
    std::shared_ptr<runtime::DisplayObjectContainer> main() const {
        return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find(""));
    }
    // The running scene play (a child of the root named "scenaHO_...").
    std::shared_ptr<runtime::DisplayObjectContainer> scene() const {
        const auto m = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
            harness->find("MainApp/Main"));
        if (!m) return nullptr;
        for (const auto& child : m->children())
            if (child->name().rfind("scenaHO_", 0) == 0)
                return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
        return nullptr;
    }
    bool has(const std::string& path) const { return find(path) != nullptr; }
    bool shown(const std::string& path) const {
        const auto p = find(path);
        return p && p->visible();
    }
    // Closes a tip box over the scene play, if one is up.
    void closeTips() {
        for (const char* tip : {"MessageTextScreeen", "MsgBox"})
            if (const auto t = find(tip)) {
                harness->tap({600, 300});
                harness->advance(50);
            }
    }
    // Finds every listed item of the running scene play, then lets the finish come.
    void findEverything() {
        harness->advance(100);
        closeTips();
        for (int round = 0; round < 30; ++round) {
            const auto level = scene();
            if (!level || has("PointSummary") || shown("BaseCutScene")) break;
            std::vector<std::shared_ptr<runtime::DisplayObject>> items;
            for (const auto& child : level->children())
                if (child->mouseEnabled() && child->visible()) items.push_back(child);
            if (std::getenv("QV_FLOW_DEBUG"))
                std::fprintf(stderr, "round %d: %zu items, %d children\n", round, items.size(),
                             level->numChildren());
            if (items.empty()) break;
            for (const auto& item : items) {
                harness->advance(60);
                if (!scene()) break;
                harness->tap(runtime::testing::StageHarness::centreOf(*item));
                closeTips();
            }
            harness->advance(2200);
        }
        for (int wait = 0;
             wait < 20 && !has("PointSummary") && !shown("BaseCutScene") && !has("LastScene");
             ++wait)
            harness->advance(250);
        if (std::getenv("QV_FLOW_DEBUG"))
            if (const auto m = main())
                for (const auto& c : m->children())
                    std::fprintf(stderr, "root child %s\n", c->name().c_str());
    }
    void picture(const std::string& name) {
        const auto folder = runtime::testing::testOutputFolder("games/flow-pictures");
        std::filesystem::create_directories(folder);
        const auto path = folder / (GetParam().name + "_flow_" + name + ".png");
        EXPECT_TRUE(runtime::snapshot(harness->stage(), 1024, 600).writePng(path));
    }
    std::size_t count(const std::vector<std::string>& list, const std::string& what) const {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), what));
    }
    const std::vector<std::string>& states() const { return stage->host().gameStates; }
    const std::vector<std::string>& logs() const { return stage->host().logLines; }
    std::size_t ads() const { return stage->host().adLocations.size(); }

    // The point summary's one button (its name is its empty payload).
    void closeSummary() {
        harness->tap({512, GetParam().summaryButtonY});
        harness->advance(100);
    }
    // From the menu to the map of a new arcade run at a difficulty ("Casual" ...).
    void newArcadeRun(const std::string& difficulty) {
        tap("Menu/0");
        harness->advance(40);
        if (GetParam().story) {
            picture("game_mode");
            tap("GameModeScreen/ArcadeMode");
            harness->advance(40);
            if (has("ContinueNewGameScreen")) {
                tap("ContinueNewGameScreen/NewGame");
                harness->advance(40);
            }
            picture("difficulty");
            tap("DifficultLevelScreen/" + difficulty);
        } else {
            if (has("Menu/MsgBox/NewGame")) {
                tap("Menu/MsgBox/NewGame");
                harness->advance(40);
            }
            picture("difficulty");
            tap("Menu/MsgBox/" + difficulty);
        }
        harness->advance(40);
    }
    // From the menu of a new run: Continue of the saved arcade run, to its map.
    void continueArcadeRun() {
        tap("Menu/0");
        harness->advance(40);
        if (GetParam().story) {
            tap("GameModeScreen/ArcadeMode");
            harness->advance(40);
            ASSERT_TRUE(has("ContinueNewGameScreen"));
            picture("continue_offer");
            tap("ContinueNewGameScreen/Continue");
        } else {
            ASSERT_TRUE(has("Menu/MsgBox/Continue"));
            picture("continue_offer");
            tap("Menu/MsgBox/Continue");
        }
        harness->advance(40);
    }
    // From the map: a scene by its payload, then a search type ("ByPicture" ...).
    void enter(const std::string& scene, const std::string& search) {
        tap("Mapa/" + scene);
        harness->advance(40);
        picture("search_type_" + scene);
        tap(std::string(GetParam().boxes ? "MsgBox/" : "ModeSelectScreen/") + search);
        harness->advance(200);
    }
};

}  // namespace gamestest
