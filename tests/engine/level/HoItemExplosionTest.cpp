// An item's tile explosions: the finish handler takes the effect off and the item as taken,
// also when the item's level is already gone.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/Effects/BlitExplosion.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/HoItem.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace engine::test {
namespace {

// Runs an item's explosion effects without a full level: explodeInto() puts an effect into a
// container and into the item's list and leads its finish event to removeExplosion(). SetUp()
// records each ITEM_TAKEN with the item it carries. The tests step the clock in units of the
// effect's own step, and the effect finishes on the 60th.
class ItemExplosion : public EngineTest {
  protected:
    std::shared_ptr<HoItem> item = std::make_shared<HoItem>("Key");
    std::weak_ptr<BlitExplosion> effect;
    int taken = 0;
    HoItem* takenItem = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        item->addEventListener(CustomEvents::ITEM_TAKEN, [this](runtime::Event& e) {
            ++taken;
            takenItem = static_cast<CustomEvents&>(e).dataAs<HoItem>().get();
        });
    }
    // An effect beside the item, held in its list and bound to its handler.
    void explodeInto(runtime::DisplayObjectContainer& level) {
        auto e = std::make_shared<BlitExplosion>(
            std::make_shared<runtime::BitmapData>(40, 40, true, 0xFF3366CC));
        level.addChild(e);
        item->_explosions.push_back(e);
        // The item's list owns the effect and the effect owns this listener, so a strong pointer
        // here would close a cycle and neither would be freed.
        std::weak_ptr<HoItem> weak = item;
        e->addEventListener(BlitExplosion::EXPLOSION_FINISHED, [weak](runtime::Event& ev) {
            if (const auto i = weak.lock()) i->removeExplosion(ev);
        });
        // Kept weak so that the tests can see when the last owner lets go.
        effect = e;
    }
    static constexpr double kStep = BlitExplosion::kStepMs;
};

TEST_F(ItemExplosion, StartsEmpty) {
    EXPECT_TRUE(HoItem()._explosions.empty());
}

TEST_F(ItemExplosion, FinishTakesTheEffectOffTheLevelAndTheItemAsTaken) {
    const auto stage = runtime::Stage::create(1024, 600);
    const auto level = std::make_shared<runtime::Sprite>();
    stage->addChild(level);
    level->addChild(item);
    explodeInto(*level);
    // One step short of the end, so nothing may have changed yet.
    advance(59 * kStep);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(level->numChildren(), 2);
    advance(kStep);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(takenItem, item.get());
    EXPECT_EQ(level->numChildren(), 1);
    EXPECT_TRUE(item->_explosions.empty());
    EXPECT_TRUE(effect.expired());
    // More time must not send the event again.
    advance(1000);
    EXPECT_EQ(taken, 1);
}

TEST_F(ItemExplosion, LevelDestroyedBeforeTheFinish) {
    auto level = std::make_shared<runtime::Sprite>();
    level->addChild(item);
    explodeInto(*level);
    advance(10 * kStep);
    level.reset();
    EXPECT_EQ(item->parent(), nullptr);
    ASSERT_FALSE(effect.expired());  // the item's list still holds it
    // 10 + 50 steps make the full 60, so the finish arrives on time though the effect no longer
    // has a container to be taken from.
    advance(50 * kStep);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(item->_explosions.empty());
    EXPECT_TRUE(effect.expired());
}

}  // namespace
}  // namespace engine::test
