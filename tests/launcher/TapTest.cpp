// Taps on the category screen: which tile a point reaches (through the logo, the markers and
// the clear corners of the slanted tiles), the 0.5 s guard, the tints and markers while a
// game loads, and the more-games tile.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LauncherFixture.h"
#include "runtime/display/ColorTransform.h"

namespace launchertest {
namespace {

// Taps are judged by what they leave on the screen: the tile that was reached carries a tint and
// its play marker is hidden. Those signs last only while the game loads, so they are read straight
// after the tap, before the harness advances. The parameterized test sends raw stage points
// through this check, and the other tests tap tiles by name, one following a load to its end and
// one timing repeated taps with the harness clock.
struct Point {
    const char* what;
    double x, y;
    const char* tile;    // the game tile that the tap reaches
    const char* marker;  // its play marker
};

// GoogleTest finds this overload by the parameter's type and prints the point's name in its
// messages.
void PrintTo(const Point& p, std::ostream* out) {
    *out << p.what;
}

class TapReaches : public LauncherTest, public ::testing::WithParamInterface<Point> {};

TEST_P(TapReaches, TheTileBeneath) {
    openCategoryScreen();
    const Point& p = GetParam();
    harness->tap(p.x, p.y);
    for (const char* t : {"ossenby", "tarrowind", "velmora"}) {
        SCOPED_TRACE(t);
        // One comparison covers both cases: the tile named by the point must be tinted and the
        // other two must not. For "Logo", ossenby gives false == false and velmora true == true.
        EXPECT_EQ(tile(t)->colorTransform().isIdentity(), std::string(t) != p.tile);
    }
    EXPECT_FALSE(tile(p.marker)->visible());
}

// The points at y 560 come from the tiles' slant. The box of tarrowind starts at x 255, so 272
// lies inside it yet falls through to ossenby, while 345 hits it. In the same way 650 is inside
// the box of velmora, which starts at 633, but reaches tarrowind.
INSTANTIATE_TEST_SUITE_P(
    Launcher, TapReaches,
    ::testing::Values(Point{"Logo", 140, 120, "ossenby", "play1"},
                      Point{"MarkerOfGameB", 515, 524, "tarrowind", "play2"},
                      Point{"MarkerOfGameA", 860, 524, "velmora", "play3"},
                      Point{"ClearCornerOfTileB", 272, 560, "ossenby", "play1"},
                      Point{"JustInsideTileB", 345, 560, "tarrowind", "play2"},
                      Point{"ClearCornerOfTileA", 650, 560, "tarrowind", "play2"},
                      Point{"UnderMoreGamesSide", 700, 300, "velmora", "play3"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LauncherTest, TappedTileIsTintedAndItsMarkerHiddenWhileItsGameLoads) {
    openCategoryScreen();
    tapTile("tarrowind");
    const auto tint = tile("tarrowind")->colorTransform();
    // With the usual channel * multiplier + offset, 0 becomes 102 and 255 stays 255, so the tile
    // pales towards white while its alpha is untouched.
    EXPECT_DOUBLE_EQ(tint.redMultiplier, 0.6);
    EXPECT_DOUBLE_EQ(tint.blueMultiplier, 0.6);
    EXPECT_DOUBLE_EQ(tint.redOffset, 102);
    EXPECT_DOUBLE_EQ(tint.greenOffset, 102);
    EXPECT_DOUBLE_EQ(tint.alphaMultiplier, 1);
    EXPECT_DOUBLE_EQ(tint.alphaOffset, 0);
    EXPECT_FALSE(tile("play2")->visible());
    EXPECT_TRUE(tile("play1")->visible());
    EXPECT_TRUE(tile("ossenby")->colorTransform().isIdentity());

    harness->advance(40);  // the game is up: markers back, no tint
    ASSERT_TRUE(find("MainApp/Main"));
    for (const char* t : {"ossenby", "tarrowind", "velmora", "moreGames"})
        EXPECT_TRUE(tile(t)->colorTransform().isIdentity()) << t;
    for (const char* m : {"play1", "play2", "play3"}) EXPECT_TRUE(tile(m)->visible()) << m;
}

TEST_F(LauncherTest, MoreGamesTileSendsOnceWithinHalfASecondAndTintsNothing) {
    openCategoryScreen();
    // The handshake has already sent commands, so the total is compared with this count; before +
    // 2 shows that the taps sent nothing besides the two requests.
    const auto before = pack->host().commands.size();
    tapTile("moreGames");
    tapTile("moreGames");  // within 0.5 s: nothing
    EXPECT_EQ(commandsNamed("qvRequestShowMoreGames"), 1u);
    // The refused taps do not restart the wait: the one at 490 ms is still too early, and the one
    // at 510 ms after the first goes through.
    harness->advance(490);
    tapTile("moreGames");
    EXPECT_EQ(commandsNamed("qvRequestShowMoreGames"), 1u);
    harness->advance(20);
    tapTile("moreGames");
    EXPECT_EQ(commandsNamed("qvRequestShowMoreGames"), 2u);

    ASSERT_EQ(pack->host().commands.size(), before + 2);
    const auto& sent = pack->host().commands.back();
    EXPECT_EQ(sent.gameId, kPackId);
    EXPECT_TRUE(sent.args.empty());
    EXPECT_TRUE(tile("moreGames")->colorTransform().isIdentity());
    for (const char* m : {"play1", "play2", "play3"}) EXPECT_TRUE(tile(m)->visible()) << m;
    EXPECT_FALSE(find("MainApp/Main"));
}

}  // namespace
}  // namespace launchertest
