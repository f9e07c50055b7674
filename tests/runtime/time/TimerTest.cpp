/*
 * Drives Timer with the manual clock and compares the times of its events with exact lists. A
 * Recorder listens to a timer and notes the loop time of each tick and completion, while the tests
 * advance the loop, stop, restart, drop or purge the timer, and look at what was recorded.
 */
#include "runtime/time/Timer.h"

#include <memory>
#include <vector>

#include "TimeFixture.h"

namespace runtime::testing {
namespace {

using TimerTest = TimeTest;

struct Recorder {
    std::vector<double> ticks;
    std::vector<double> completes;
    // The listeners hold a pointer to this recorder, so it must be alive whenever the timer ticks.
    void listen(Timer& t) {
        t.addEventListener(TimerEvent::TIMER, [this](Event& e) {
            EXPECT_NE(dynamic_cast<TimerEvent*>(&e), nullptr);
            ticks.push_back(Loop::current().msSinceStart());
        });
        t.addEventListener(TimerEvent::TIMER_COMPLETE,
                           [this](Event&) { completes.push_back(Loop::current().msSinceStart()); });
    }
};

TEST_F(TimerTest, TicksEveryDelayUntilTheRepeatCount) {
    struct Case {
        int repeat;
        std::vector<double> ticks;
        std::vector<double> completes;
    };
    const std::vector<Case> cases{
        {0, {1000, 2000, 3000, 4000}, {}},
        {3, {1000, 2000, 3000}, {3000}},
        {1, {1000}, {1000}},
    };
    for (const auto& c : cases) {
        loop().reset();
        auto timer = std::make_shared<Timer>(1000, c.repeat);
        Recorder r;
        r.listen(*timer);
        timer->start();
        // Ends half way through a period, so no tick is due at the boundary: with repeat 0 the
        // last tick is at 4000 and the next would be at 5000.
        loop().advance(4500);
        EXPECT_EQ(r.ticks, c.ticks) << "repeat " << c.repeat;
        EXPECT_EQ(r.completes, c.completes) << "repeat " << c.repeat;
        EXPECT_EQ(timer->currentCount(), static_cast<int>(c.ticks.size()));
        // A repeat count of 0 means no limit, so that timer alone is still running here.
        EXPECT_EQ(timer->running(), c.repeat == 0);
    }
}

TEST_F(TimerTest, RestartBeginsAFullPeriod) {
    struct Case {
        double stopAt;
        double startAt;
        double nextTick;
    };
    // Stopped part-way through a period, the next tick comes a full delay after the restart.
    const std::vector<Case> cases{{700, 700, 1700}, {700, 2500, 3500}, {1500, 1900, 2900}};
    for (const auto& c : cases) {
        loop().reset();
        auto timer = std::make_shared<Timer>(1000);
        Recorder r;
        r.listen(*timer);
        timer->start();
        loop().advance(c.stopAt);
        timer->stop();
        EXPECT_FALSE(timer->running());
        loop().advance(c.startAt - c.stopAt);
        timer->start();
        timer->start();  // a second start while running changes nothing
        loop().advance(c.nextTick - c.startAt);
        ASSERT_FALSE(r.ticks.empty());
        EXPECT_EQ(r.ticks.back(), c.nextTick) << "stop at " << c.stopAt;
        // A second schedule from the repeated start would record this time twice.
        EXPECT_EQ(std::count(r.ticks.begin(), r.ticks.end(), c.nextTick), 1);
    }
}

TEST_F(TimerTest, ResetClearsTheCountAndAChangedDelayRestartsThePeriod) {
    auto timer = std::make_shared<Timer>(100, 5);
    Recorder r;
    r.listen(*timer);
    timer->start();
    // Ticks fall at 100 and 200, which leaves the third period half done when reset is called.
    loop().advance(250);
    EXPECT_EQ(timer->currentCount(), 2);
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_FALSE(timer->running());
    timer->start();
    loop().advance(50);  // at 300
    timer->setDelay(200);
    loop().advance(200);
    // The new delay counts from the change: 300 + 200 = 500. The old period, begun at 250, would
    // have ticked at 350.
    EXPECT_EQ(r.ticks.back(), 500);
}

TEST_F(TimerTest, TimerDroppedInItsOwnListenerStopsSafely) {
    auto timer = std::make_shared<Timer>(10);
    int ticks = 0;
    timer->addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++ticks;
        timer.reset();  // the last reference goes while the tick runs
    });
    timer->start();
    loop().advance(100);
    // Ten periods fit into the 100 ms, so a count of 1 shows that the dropped timer did not tick
    // again.
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, PurgingTheOwnerStopsItsTimers) {
    const OwnerId owner = newOwnerId();
    std::shared_ptr<Timer> timer;
    std::vector<OwnerId> seen;
    {
        OwnerScope scope(owner);
        // The owner is the one in scope when the timer is created, not when it is started.
        timer = std::make_shared<Timer>(10);
        timer->addEventListener(TimerEvent::TIMER, [&](Event&) { seen.push_back(currentOwner()); });
    }
    timer->start();  // started by the host, still runs as its owner
    loop().advance(10);
    EXPECT_EQ(seen, std::vector<OwnerId>{owner});
    purgeOwner(owner);
    EXPECT_FALSE(timer->running());
    loop().advance(100);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace runtime::testing
