/*
 * Runs a countdown text field from the one-second ticker and checks, tick by tick, the text shown,
 * the seconds left and the moment TIME_END arrives. A helper builds a level with a panel and the
 * counter inside, starts the ticker and notes each end event with its tick number. Control goes
 * from the loop to the ticker to the counter, and the end event is observed on the level. The
 * level and the ticker are shared through RunningLevel and Constants, so the tests that run two
 * durations reset the engine state before each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/RunningLevel.h"
#include "engine/level/TimeManager.h"
#include "engine/level/TimerTextField.h"
#include "runtime/display/Sprite.h"

namespace engine::test {
namespace {

// A level with a panel holding the counter, as the item panel builds it.
struct Countdown {
    std::shared_ptr<runtime::Sprite> level = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> panel = std::make_shared<runtime::Sprite>();
    std::shared_ptr<TimerTextField> counter;
    std::vector<double> ends;  // tick numbers at which TIME_END arrived
    int tick = 0;
    // Kept for an identity check against the panel and never dereferenced.
    runtime::EventDispatcher* endPayload = nullptr;

    // The duration, the running level and the ticker are in place before the counter is created.
    // The TIME_END listener captures this, so the struct must stay where it is while events can
    // still arrive.
    void start(int seconds) {
        Constants::GAME_TIME = seconds;
        RunningLevel::set(level);
        level->addChild(panel);
        Constants::timer = TimeManager::getInstance();
        Constants::timer->startTime();
        counter = TimerTextField::create(Constants::GAME_TIME);
        panel->addChild(counter);
        level->addEventListener(CustomEvents::TIME_END, [this](runtime::Event& e) {
            ends.push_back(tick);
            endPayload = static_cast<CustomEvents&>(e)._dataObject.get();
        });
    }
    void nextTick() {
        // Counted before the loop moves, so a listener that runs inside the advance records the
        // number of the tick under way. Time moved with a plain advance() is not counted here.
        ++tick;
        runtime::Loop::current().advance(1000);
    }
};

class CountdownTest : public EngineTest, protected Countdown {};

// State after a given tick. The text shows the seconds from before that tick's decrement, so it is
// one ahead of sTime: for 60, tick 1 shows 01:00 and leaves 59.
struct TickRow {
    int tick;
    const char* text;
    int sTime;
};

class TickTableTest : public EngineTest {};

TEST_F(TickTableTest, TickTableFor60And30Seconds) {
    for (const int T : {60, 30}) {
        SCOPED_TRACE(T);
        resetEngineState(variantOf(Game::Velmora));
        Countdown d;
        auto& counter = d.counter;
        auto& ends = d.ends;
        d.start(T);
        EXPECT_EQ(counter->text()->text(), "");  // empty for the first second
        EXPECT_EQ(counter->_sTime, T);
        // Rows must stay in rising tick order, because the loop below only moves forward.
        const std::vector<TickRow> rows = {
            {1, T == 60 ? "01:00" : "00:30", T - 1},
            {2, T == 60 ? "00:59" : "00:29", T - 2},
            {T, "00:01", 0},
            {T + 1, "00:00", -1},
        };
        for (const TickRow& row : rows) {
            while (d.tick < row.tick) d.nextTick();
            EXPECT_EQ(counter->text()->text(), row.text) << "tick " << row.tick;
            EXPECT_EQ(counter->_sTime, row.sTime) << "tick " << row.tick;
        }
        EXPECT_TRUE(ends.empty());
        // The counter passes 0 and reaches -1 before it ends: for 60, tick 60 leaves 0, tick 61
        // leaves -1 and tick 62 sends TIME_END without another decrement.
        d.nextTick();  // tick T + 2
        EXPECT_EQ(ends, std::vector<double>{static_cast<double>(T + 2)});
        EXPECT_EQ(d.endPayload, d.panel.get());
        EXPECT_TRUE(Constants::timer->isStop());
        EXPECT_FALSE(counter->listening());
        EXPECT_EQ(counter->_sTime, -1);
        // A host pause and resume later sends no second TIME_END.
        Constants::timer->pauseTime();
        // The resumed ticker ticks again although it was stopped, so the single end event rests on
        // the counter no longer listening.
        Constants::timer->resumeTime();
        for (int i = 0; i < 3; ++i) d.nextTick();
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(TickTableTest, PauseResumeAndStopFor60And30Seconds) {
    for (const int T : {60, 30}) {
        SCOPED_TRACE(T);
        resetEngineState(variantOf(Game::Velmora));
        Countdown d;
        d.start(T);
        d.nextTick();  // T seconds shown, T - 1 left
        advance(900);  // 0.9 s into the second
        Constants::timer->pauseTime();
        advance(10000);
        EXPECT_EQ(d.counter->_sTime, T - 1);
        Constants::timer->resumeTime();
        advance(999);
        EXPECT_EQ(d.counter->_sTime, T - 1);  // no second is cut short
        advance(1);
        EXPECT_EQ(d.counter->text()->text(), TimerTextField::format(T - 1));
        EXPECT_EQ(d.counter->_sTime, T - 2);
        // Paused time does not count: TIME_END still comes after T + 2 ticks of ticking.
        for (int tick = 3; tick <= T + 1; ++tick) advance(1000);
        EXPECT_EQ(d.counter->text()->text(), "00:00");
        EXPECT_EQ(d.counter->_sTime, -1);
        EXPECT_TRUE(d.ends.empty());
        Constants::timer->stopTime();
        advance(5000);
        EXPECT_EQ(d.counter->_sTime, -1);
        EXPECT_TRUE(d.ends.empty());  // a stopped countdown never ends
        Constants::timer->resumeTime();
        // The stop came before the end was reached, so the counter was still listening and one
        // more tick finishes the countdown.
        advance(1000);
        EXPECT_EQ(d.ends.size(), 1u);
        Constants::timer->destroy();
        Constants::timer.reset();
    }
}

TEST_F(CountdownTest, CostBelowZeroEndsAtTheNextTickWithoutANegativeText) {
    start(30);
    for (int i = 0; i < 27; ++i) nextTick();  // _sTime 3
    ASSERT_EQ(counter->_sTime, 3);
    // 3 - 10 gives -7. The next tick ends the countdown at once, with the text held at 00:00 and
    // the seconds left at -7.
    counter->_sTime -= 10;  // a hint on EXPERT
    nextTick();
    EXPECT_EQ(counter->text()->text(), "00:00");
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(counter->_sTime, -7);
}

TEST_F(CountdownTest, CounterRunsBeforeLaterSubscribers) {
    start(60);
    std::vector<int> seen;
    // Subscribed after start() created the counter, so it runs second and sees 59, not 60, on the
    // first tick.
    Constants::timer->addEventListener(CustomEvents::TIME_TICK,
                                       [&](runtime::Event&) { seen.push_back(counter->_sTime); });
    nextTick();
    nextTick();
    EXPECT_EQ(seen, (std::vector<int>{59, 58}));  // the panel reads the updated seconds
}

TEST_F(CountdownTest, DestroyedTickerOrCounterIsSafe) {
    start(60);
    Constants::timer->destroy();
    Constants::timer.reset();
    // The counter is held both here and by the panel, so both references have to go before the
    // loop runs on.
    counter.reset();
    panel->removeChildren();
    for (int i = 0; i < 3; ++i) nextTick();
    EXPECT_TRUE(ends.empty());
}

TEST(TimerTextFieldFormat, MinutesAndSeconds) {
    // Minutes wrap at the hour: 3725 s is 62 min 5 s and shows as 02:05.
    const std::pair<int, const char*> rows[] = {{0, "00:00"},   {9, "00:09"},    {60, "01:00"},
                                                {70, "01:10"},  {3599, "59:59"}, {3600, "00:00"},
                                                {3725, "02:05"}};
    for (const auto& [seconds, text] : rows) EXPECT_EQ(TimerTextField::format(seconds), text);
}

}  // namespace
}  // namespace engine::test
