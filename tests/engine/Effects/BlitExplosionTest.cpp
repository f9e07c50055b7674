#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "../EngineFixture.h"
#include "engine/Effects/BlitExplosion.h"
#include "runtime/core/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Random.h"

namespace engine::test {
namespace {

// One colour per tile square: red holds the column, green the row.
std::uint32_t tileColour(int i, int j) {
    return 0xFF000080u | std::uint32_t(i) << 16 | std::uint32_t(j) << 8;
}

std::shared_ptr<runtime::BitmapData> tiledSource(int width, int height, int tile) {
    auto data = std::make_shared<runtime::BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) data->setPixel32(x, y, tileColour(x / tile, y / tile));
    return data;
}

std::set<std::uint32_t> coloursOn(const runtime::BitmapData& canvas) {
    std::set<std::uint32_t> seen;
    for (const std::uint32_t p : canvas.pixels())
        if (p != 0) seen.insert(p);
    return seen;
}

class BlitExplosionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime::setRandomSource([] { return 0.5; });
    }
    static constexpr double kStep = BlitExplosion::kStepMs;
    int finishes = 0;
    void countFinishes(BlitExplosion& e) {
        e.addEventListener(BlitExplosion::EXPLOSION_FINISHED,
                           [this](runtime::Event&) { ++finishes; });
    }
};

TEST_F(BlitExplosionTest, TilesFlyOutAndFallAtEachStep) {
    const auto e = std::make_shared<BlitExplosion>(tiledSource(100, 100, 10));
    ASSERT_EQ(e->gridSize(), 10u);
    ASSERT_EQ(e->tiles().size(), 100u);
    EXPECT_EQ(e->bitmapData(), e->canvas());
    // Columns first: the second tile is the one below the first.
    EXPECT_EQ(e->tiles()[1].sourceX, 0);
    EXPECT_EQ(e->tiles()[1].sourceY, 10);
    const double start = 2.5 * -55 / 77;  // r 0.5, limit 5, direction (-55, -55) over 77
    EXPECT_DOUBLE_EQ(e->tiles()[0].speedX, start);
    EXPECT_DOUBLE_EQ(e->tiles()[99].speedX, 2.5 * 35 / 49);

    std::vector<double> startSpeedY;
    for (const auto& t : e->tiles()) startSpeedY.push_back(t.speedY);

    advance(kStep - 1);
    EXPECT_TRUE(coloursOn(*e->canvas()).empty());
    EXPECT_DOUBLE_EQ(e->tiles()[0].x, -50);

    advance(1);
    EXPECT_NEAR(e->tiles()[0].x, -50 + start, 1e-9);
    EXPECT_NEAR(e->tiles()[0].y, -50 + start + 0.2, 1e-9);

    advance(9 * kStep);  // 10 steps
    const BlitExplosion::Tile& first = e->tiles()[0];
    const BlitExplosion::Tile& last = e->tiles()[99];
    EXPECT_NEAR(first.x, -50 + 10 * start, 1e-9);
    EXPECT_NEAR(first.y, -50 + 10 * start + 0.2 * 55, 1e-9);
    EXPECT_NEAR(first.speedY, start + 2.0, 1e-9);
    EXPECT_NEAR(last.x, 40 + 10 * 2.5 * 35 / 49, 1e-9);
    for (std::size_t k = 0; k < e->tiles().size(); ++k)  // every tile falls
        EXPECT_NEAR(e->tiles()[k].speedY, startSpeedY[k] + 2.0, 1e-9);
    // Drawn at whole pixels from the burst point in the canvas's middle: (182, 193), (307, 318).
    const runtime::BitmapData& canvas = *e->canvas();
    EXPECT_EQ(canvas.getPixel32(182, 193), tileColour(0, 0));
    EXPECT_EQ(canvas.getPixel32(181, 193), 0u);
    EXPECT_EQ(canvas.getPixel32(307 + 9, 318 + 9), tileColour(9, 9));
    EXPECT_EQ(canvas.getPixel32(307 + 10, 318 + 9), 0u);
    EXPECT_EQ(canvas.getPixel32(0, 0), 0u);  // cleared at every step
    EXPECT_EQ(coloursOn(canvas).size(), 100u);
}

TEST_F(BlitExplosionTest, GridFollowsTheSourcesWidth) {
    const struct {
        int width, height, tile;
        std::size_t tiles, shown;
    } rows[] = {
        {100, 100, 10, 100, 100},
        {20, 40, 10, 4, 4},   // taller than wide: the rows below its width never show
        {40, 20, 10, 16, 8},  // wider than tall: the rows past its height draw nothing
        {5, 5, 10, 0, 0},     // narrower than one tile
        {30, 30, 0, 0, 0},    // no tile size
    };
    runtime::LogCapture log;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        const auto e = std::make_shared<BlitExplosion>(
            tiledSource(row.width, row.height, std::max(row.tile, 1)), row.tile);
        EXPECT_EQ(e->tiles().size(), row.tiles);
        advance(kStep);
        EXPECT_EQ(coloursOn(*e->canvas()).size(), row.shown);
    }
    EXPECT_TRUE(log.contains("tile size 0"));
}

TEST_F(BlitExplosionTest, TileWithNoDirectionOnlyFalls) {
    // 5 px wide in 1 px tiles: the tile at (4, 4) lies at (1.5, 1.5), and 1.5 - 2 cuts to 0.
    const auto e = std::make_shared<BlitExplosion>(tiledSource(5, 5, 1), 1);
    const BlitExplosion::Tile& still = e->tiles()[24];
    EXPECT_EQ(still.speedX, 0);
    EXPECT_EQ(still.speedY, 0);
    advance(3 * kStep);
    EXPECT_DOUBLE_EQ(still.x, 1.5);
    EXPECT_NEAR(still.speedY, 0.6, 1e-9);
}

TEST_F(BlitExplosionTest, FadesAfterFiftyStepsAndFinishesAtTheSixtieth) {
    const auto e = std::make_shared<BlitExplosion>(tiledSource(5, 5, 5), 10);  // no tiles
    countFinishes(*e);
    advance(50 * kStep);
    EXPECT_DOUBLE_EQ(e->alpha(), 1);
    advance(kStep);
    EXPECT_NEAR(e->alpha(), 0.9, 1e-9);
    advance(8 * kStep);  // 59 steps
    EXPECT_GT(e->alpha(), 0);
    EXPECT_EQ(finishes, 0);
    advance(kStep);  // 60 steps, 960 ms
    EXPECT_EQ(e->alpha(), 0);
    EXPECT_EQ(finishes, 1);
    advance(kStep);  // until it is taken off the stage
    EXPECT_EQ(finishes, 2);
}

TEST_F(BlitExplosionTest, LeavingTheStageEndsTheSteps) {
    const auto stage = runtime::Stage::create(1024, 600);
    const auto e = std::make_shared<BlitExplosion>(tiledSource(100, 100, 10));
    countFinishes(*e);
    stage->addChild(e);
    advance(kStep);
    stage->removeChild(e);
    EXPECT_FALSE(e->stepping());
    const double y = e->tiles()[0].y;
    advance(2000);
    EXPECT_EQ(e->tiles()[0].y, y);
    EXPECT_EQ(finishes, 0);
}

TEST_F(BlitExplosionTest, DestroyedParentLeavesNothingDangling) {
    const auto stage = runtime::Stage::create(1024, 600);
    // Held by its owner (as an item holds its effects) while the parent on the stage goes.
    auto parent = std::make_shared<runtime::Sprite>();
    auto held = std::make_shared<BlitExplosion>(tiledSource(40, 40, 10));
    parent->addChild(held);
    stage->addChild(parent);
    advance(kStep);
    stage->removeChild(parent);
    parent.reset();
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(held->stepping());

    // A parent that was never on the stage: the effect runs on, and its finish listener,
    // doing the caller's removal, finds no parent and drops the last reference.
    parent = std::make_shared<runtime::Sprite>();
    auto orphan = std::make_shared<BlitExplosion>(tiledSource(40, 40, 10));
    std::weak_ptr<BlitExplosion> watch = orphan;
    parent->addChild(orphan);
    parent.reset();
    EXPECT_EQ(orphan->parent(), nullptr);
    orphan->addEventListener(BlitExplosion::EXPLOSION_FINISHED, [&](runtime::Event&) {
        if (runtime::DisplayObjectContainer* p = orphan->parent()) p->removeChild(orphan.get());
        orphan.reset();
        ++finishes;
    });
    advance(60 * kStep);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(watch.expired());

    // Owned by the parent alone: both go, and no step runs after.
    parent = std::make_shared<runtime::Sprite>();
    parent->addChild(std::make_shared<BlitExplosion>(tiledSource(40, 40, 10)));
    watch = std::dynamic_pointer_cast<BlitExplosion>(parent->getChildAt(0));
    parent.reset();
    EXPECT_TRUE(watch.expired());
    advance(2000);
}

}  // namespace
}  // namespace engine::test
