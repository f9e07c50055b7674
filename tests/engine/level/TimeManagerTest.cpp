/*
 * Drives the one-second ticker and the event class that carries its ticks, using a loop the tests
 * advance by hand in milliseconds. The ticker tests fetch the shared instance, attach a listener,
 * then start, pause, resume, stop or destroy the ticker and compare the tick count after a known
 * span. The count lives in the fixture, so it runs on when one test uses two tickers in turn. The
 * event tests need no engine fixture: they build events directly and read back type, payload and
 * flags.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/TimeManager.h"

namespace engine::test {
namespace {

class TimeManagerTest : public EngineTest {
  protected:
    int ticks = 0;
    // The listener captures a raw pointer because a captured shared_ptr would sit in the ticker's
    // own listener list and keep it alive. Each tick must carry the ticker itself as payload.
    void count(const std::shared_ptr<TimeManager>& t) {
        t->addEventListener(CustomEvents::TIME_TICK, [this, raw = t.get()](runtime::Event& e) {
            EXPECT_EQ(static_cast<CustomEvents&>(e).dataAs<TimeManager>().get(), raw);
            ++ticks;
        });
    }
};

TEST_F(TimeManagerTest, OnlyGetInstanceConstructs) {
    try {
        TimeManager direct;
        FAIL() << "constructed without getInstance";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use TimeManager.getInstance() instead of the new keyword.");
    }
    const auto t = TimeManager::getInstance();
    EXPECT_EQ(TimeManager::getInstance(), t);
    EXPECT_FALSE(t->isStop());
    EXPECT_FALSE(t->isPause());
}

TEST_F(TimeManagerTest, TicksEverySecondOnlyOnceStarted) {
    const auto t = TimeManager::getInstance();
    count(t);
    advance(3000);
    EXPECT_EQ(ticks, 0);
    t->startTime();
    // 999 ms is one short of the period, so the next single millisecond brings the first tick, and
    // 2000 ms more make three in all.
    advance(999);
    EXPECT_EQ(ticks, 0);
    advance(1);
    EXPECT_EQ(ticks, 1);
    advance(2000);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimeManagerTest, ResumeStartsAFullSecond) {
    const auto t = TimeManager::getInstance();
    count(t);
    t->startTime();
    // These 900 ms are lost at the pause. Were they kept, the tick would come 100 ms after the
    // resume and the check at 999 ms would see it.
    advance(900);
    t->pauseTime();
    EXPECT_TRUE(t->isPause());
    advance(5000);
    EXPECT_EQ(ticks, 0);
    t->resumeTime();
    EXPECT_FALSE(t->isPause());
    advance(999);
    EXPECT_EQ(ticks, 0);
    advance(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimeManagerTest, TwoPausesThenOneResumeTicksAgain) {
    const auto t = TimeManager::getInstance();
    count(t);
    t->startTime();
    t->pauseTime();
    // Pauses do not nest: one resume undoes both. A resume that added a second timer would show as
    // two ticks below.
    t->pauseTime();
    t->resumeTime();
    t->resumeTime();  // a ticking ticker only changes the flag
    advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimeManagerTest, StopIsNeverClearedAndAResumeTicksAgain) {
    const auto t = TimeManager::getInstance();
    count(t);
    t->startTime();
    t->stopTime();
    advance(2000);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(t->isStop());
    // The resume does not consult the stop flag, so isStop() tells that a stop once happened, not
    // that the ticker is idle.
    t->resumeTime();
    advance(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(t->isStop());
}

TEST_F(TimeManagerTest, DestroyEmptiesTheSlot) {
    auto t = TimeManager::getInstance();
    count(t);
    t->startTime();
    t->stopTime();
    t->destroy();
    advance(3000);
    EXPECT_EQ(ticks, 0);
    const auto fresh = TimeManager::getInstance();
    // The old ticker is still held by t, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(fresh, t);
    EXPECT_FALSE(fresh->isStop());
    EXPECT_FALSE(fresh->isPause());
    count(fresh);
    advance(2000);
    EXPECT_EQ(ticks, 0);  // not ticking until started
    fresh->startTime();
    advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimeManagerTest, ListenerMayDestroyTheTicker) {
    auto t = TimeManager::getInstance();
    t->addEventListener(CustomEvents::TIME_TICK, [](runtime::Event& e) {
        static_cast<CustomEvents&>(e).dataAs<TimeManager>()->destroy();
    });
    t->startTime();
    // From here the test no longer keeps the ticker alive while destroy() runs inside the
    // dispatch.
    t.reset();
    advance(3000);  // the ticker goes away inside its own tick
    SUCCEED();
}

TEST(CustomEventsTest, KeepsPayloadAndNeverBubbles) {
    CustomEvents e(CustomEvents::BUTTON_CLICKED, "map_btn");
    EXPECT_EQ(e.type(), "button_clicked");
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    EXPECT_EQ(e._data.toString(), "map_btn");
    const auto copy = e.clone();
    EXPECT_EQ(static_cast<CustomEvents&>(*copy)._data.toString(), "map_btn");
    EXPECT_TRUE(CustomEvents(CustomEvents::CUTSCENE_FINISHED)._data.isNull());
}

TEST(CustomEventsTest, TypeTexts) {
    const std::pair<const char*, const char*> rows[] = {
        {CustomEvents::BUTTON_CLICKED, "button_clicked"},
        {CustomEvents::ITEM_CLICKED, "item_clicked"},
        {CustomEvents::ITEM_TAKEN, "item_taken"},
        {CustomEvents::SCENE_FINISHED, "SCENE_FINISHED"},
        {CustomEvents::CUTSCENE_FINISHED, "cutscene_finished"},
        {CustomEvents::TIME_TICK, "time_tick"},
        {CustomEvents::TIME_END, "time_end"},
    };
    for (const auto& [constant, text] : rows) {
        EXPECT_STREQ(constant, text);
        // An object payload (an item, a level, the panel) neither bubbles nor cancels either.
        const CustomEvents e(constant, std::make_shared<runtime::EventDispatcher>());
        EXPECT_EQ(e.type(), text);
        EXPECT_FALSE(e.bubbles());
        EXPECT_FALSE(e.cancelable());
        EXPECT_TRUE(e.dataAs<runtime::EventDispatcher>());
    }
}

}  // namespace
}  // namespace engine::test
