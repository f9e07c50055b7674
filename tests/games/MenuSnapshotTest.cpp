// One picture of each game's main menu against its golden (a small tolerance for text).
#include <gtest/gtest.h>

#include "GameRunFixture.h"
#include "runtime/render/Snapshot.h"
#include "testing/GoldenCheck.h"

namespace gamestest {
namespace {

class MenuSnapshot : public GameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuSnapshot, MatchesTheGolden) {
    open(GetParam());
    harness->advance(1000);  // past game A's intro
    const runtime::Surface picture = runtime::snapshot(harness->stage(), 1024, 600);
    runtime::testing::expectGolden(picture, "games/" + std::string(GetParam()) + "_menu",
                                   {.tolerance = 24, .maxDifferingFraction = 0.01});
}

INSTANTIATE_TEST_SUITE_P(Games, MenuSnapshot, ::testing::Values("velmora", "tarrowind", "ossenby"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace gamestest
