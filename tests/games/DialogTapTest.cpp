// Games A and B played headless in their real modules: a dialog takes every tap while it is
// up, so what lies under it waits. Taps beside the search-type choice leave the map's places
// alone and the choice starts the scene it was opened for; the item panel's Map button does
// nothing under the time-up dialog.
#include <map>

#include "FlowRunFixture.h"
#include "runtime/display/SimpleButton.h"

namespace gamestest {
namespace {

class DialogTaps : public FlowRun {
  protected:
    std::size_t onRoot(const std::string& name) const {
        std::size_t n = 0;
        if (const auto m = main())
            for (const auto& child : m->children()) n += child->name() == name;
        return n;
    }
    // Taps every button of the map that shows, and the corners of the screen.
    void tapBesideOnTheMap() {
        std::vector<runtime::Point> points{{6, 6}, {1018, 6}, {6, 594}, {1018, 594}};
        const auto map = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("Mapa"));
        ASSERT_TRUE(map);
        for (const auto& child : map->children())
            if (child->visible() && child->mouseEnabled() &&
                (std::dynamic_pointer_cast<runtime::SimpleButton>(child) ||
                 child->name().rfind("ho", 0) == 0))
                points.push_back(runtime::testing::StageHarness::centreOf(*child));
        ASSERT_GT(points.size(), 6u);  // the menu button and two open scenes at least
        for (const runtime::Point& p : points) {
            harness->advance(600);  // never a double click
            harness->tap(p);
        }
        harness->advance(100);
    }
};

TEST_P(DialogTaps, TheMapWaitsUnderTheSearchTypeChoice) {
    const std::map<std::string, std::string> secondScene{{"velmora", "scenaHO_2"},
                                                         {"tarrowind", "scenaHO_15"}};
    open(GetParam().name);
    newArcadeRun("Casual");
    enter("ho1", "ByWord");
    findEverything();
    closeSummary();
    ASSERT_TRUE(shown("Mapa/ho2"));

    tap("Mapa/ho2");
    harness->advance(40);
    ASSERT_EQ(onRoot("ModeSelectScreen"), 1u);
    tapBesideOnTheMap();
    EXPECT_EQ(onRoot("ModeSelectScreen"), 1u);
    EXPECT_TRUE(has("Mapa"));
    EXPECT_FALSE(has("Menu"));

    tap("ModeSelectScreen/ByPicture");
    harness->advance(200);
    EXPECT_EQ(onRoot("ModeSelectScreen"), 0u);
    EXPECT_FALSE(has("Mapa"));
    ASSERT_TRUE(scene());
    EXPECT_EQ(scene()->name(), secondScene.at(GetParam().name));
}

TEST_P(DialogTaps, ThePanelWaitsUnderTheTimeUpDialog) {
    open(GetParam().name);
    newArcadeRun("Normal");
    enter("ho1", "ByPicture");
    harness->advance(200);
    closeTips();
    harness->advance(63000);
    ASSERT_TRUE(has("TimeUpScreen"));
    tap("PanelHo/map_btn");
    harness->advance(100);
    EXPECT_FALSE(has("Mapa"));
    EXPECT_TRUE(has("TimeUpScreen"));
    tap("TimeUpScreen/PlayAgain");
    harness->advance(100);
    EXPECT_FALSE(has("TimeUpScreen"));
    EXPECT_TRUE(scene());
}

INSTANTIATE_TEST_SUITE_P(Games, DialogTaps,
                         ::testing::Values(FlowGame{"velmora", true, false, 3, 4, 462},
                                           FlowGame{"tarrowind", true, false, 4, 4, 476}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gamestest
