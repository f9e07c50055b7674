/*
 * Checks the loop that runs delayed calls, frame handlers and tasks posted from other threads.
 * Most tests move the clock by hand with advance, which runs what falls due on the way and shows
 * each callback the time it was due, so results are exact. The last test turns on the real clock
 * and runs single turns instead. Items also belong to the owner in scope when they were added, and
 * purging that owner drops them together.
 */
#include <thread>
#include <vector>

#include "TimeFixture.h"

namespace runtime::testing {
namespace {

using LoopTest = TimeTest;

TEST_F(LoopTest, CallsRunInTimeOrderWithTheClockAtTheirTime) {
    std::vector<std::pair<int, double>> ran;
    const std::vector<double> delays{30, 10, 20, 10, 0};
    for (std::size_t i = 0; i < delays.size(); ++i) {
        loop().callLater(delays[i],
                         [&, i] { ran.emplace_back(static_cast<int>(i), loop().msSinceStart()); });
    }
    // A call scheduled by a call runs in the same advance when it falls inside it.
    loop().callLater(
        5, [&] { loop().callLater(10, [&] { ran.emplace_back(9, loop().msSinceStart()); }); });
    loop().advance(25);
    // Calls 1 and 3 share time 10 and keep the order they were added in. The nested call is due at
    // 5 + 10 = 15, and call 0, due at 30, waits for the next advance.
    const std::vector<std::pair<int, double>> expected{{4, 0}, {1, 10}, {3, 10}, {9, 15}, {2, 20}};
    EXPECT_EQ(ran, expected);
    EXPECT_DOUBLE_EQ(loop().msSinceStart(), 25);
    loop().advance(5);
    EXPECT_EQ(ran.back(), (std::pair<int, double>{0, 30}));
}

TEST_F(LoopTest, CancelledCallNeverRuns) {
    int runs = 0;
    const auto h = loop().callLater(10, [&] { ++runs; });
    EXPECT_TRUE(loop().isPending(h));
    EXPECT_TRUE(loop().cancel(h));
    // A handle can be cancelled once, and 0 is not the handle of a pending call.
    EXPECT_FALSE(loop().cancel(h));
    EXPECT_FALSE(loop().cancel(0));
    loop().advance(100);
    EXPECT_EQ(runs, 0);
}

TEST_F(LoopTest, FramesComeAtExactIntervalsOfTheFrameRate) {
    loop().setFrameRate(60);
    std::vector<double> times;
    loop().addFrameHandler([&] { times.push_back(loop().msSinceStart()); });
    loop().advance(1000);
    ASSERT_EQ(times.size(), 60u);
    // The 48th frame is due at 48 * 1000 / 60 = 800. The comparison is exact, so rounding errors
    // gathered by adding up intervals would fail it.
    EXPECT_EQ(times[47], 800.0);  // whole-ms frame times stay exact
    EXPECT_EQ(times.back(), 1000.0);
    EXPECT_EQ(loop().frameCount(), 60u);
}

TEST_F(LoopTest, FrameHandlersRunInOrderAddedAndChangesWaitOrTakeEffect) {
    std::vector<std::string> ran;
    // Declared first because the first handler captures it by reference; its value is set before a
    // frame runs.
    Loop::Handle c = 0;
    loop().addFrameHandler([&] {
        ran.push_back("a");
        if (ran.size() == 1) {
            loop().addFrameHandler([&] { ran.push_back("new"); });
            // A removal takes effect within the running frame, so c never runs, while the handler
            // just added waits for the second frame.
            loop().removeFrameHandler(c);
        }
    });
    loop().addFrameHandler([&] { ran.push_back("b"); });
    c = loop().addFrameHandler([&] { ran.push_back("c"); });
    loop().advance(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "b", "new"}));
}

TEST_F(LoopTest, PostedTasksFromOtherThreadsRunOnTheLoopInOrder) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i) loop().post([&ran, i] { ran.push_back(i); });
    });
    // After the join no other thread is posting, and the list is still empty because posting only
    // queues the task.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(loop().msUntilNextDue(), 0);
    loop().advance(0);
    ASSERT_EQ(ran.size(), 500u);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

TEST_F(LoopTest, ItemsRunInTheirOwnersScopeAndGoWithTheirOwner) {
    const OwnerId owner = newOwnerId();
    std::vector<OwnerId> seen;
    auto held = std::make_shared<int>(0);  // stands for what a module's callback holds
    const std::weak_ptr<int> heldWeak = held;
    {
        OwnerScope scope(owner);
        loop().addFrameHandler([held] {});
        loop().callLater(500, [held] {});
        loop().callLater(10, [&] { seen.push_back(currentOwner()); });
        loop().callLater(50, [&] { seen.push_back(currentOwner()); });
        loop().addFrameHandler([&] { seen.push_back(currentOwner()); });
    }
    int hostRuns = 0;
    loop().callLater(50, [&] { ++hostRuns; });
    loop().advance(10);  // the frame at 10 runs after the call at 10
    EXPECT_EQ(seen, (std::vector<OwnerId>{owner, owner}));
    // Drops the test's own reference, so that only the callbacks in the loop keep the value alive.
    held.reset();
    purgeOwner(owner);
    EXPECT_TRUE(heldWeak.expired());  // released at the purge, before the module's code goes
    loop().advance(100);
    EXPECT_EQ(seen.size(), 2u);
    // The call made outside the scope was due at 50 like the owner's second one, but only the
    // owner's was purged.
    EXPECT_EQ(hostRuns, 1);
}

TEST_F(LoopTest, ResetDropsEverythingAndRewindsTheClock) {
    int runs = 0;
    loop().callLater(10, [&] { ++runs; });
    loop().addFrameHandler([&] { ++runs; });
    loop().post([&] { ++runs; });
    loop().reset();
    EXPECT_EQ(loop().msSinceStart(), 0);
    EXPECT_EQ(loop().frameRate(), Loop::kDefaultFrameRate);
    loop().advance(100);
    EXPECT_EQ(runs, 0);
}

TEST_F(LoopTest, RealClockTurnRunsDueCallsWithoutSpinning) {
    loop().useRealClock();
    int runs = 0;
    // Each run schedules itself again, so a turn that kept going until nothing was due would never
    // end.
    std::function<void()> again = [&] {
        ++runs;
        loop().callLater(0, again);
    };
    loop().callLater(0, again);
    loop().runOnce();
    EXPECT_EQ(runs, 1);  // the call it scheduled waits for the next turn
    loop().runOnce();
    EXPECT_EQ(runs, 2);
    // Drops the call still waiting, which refers to locals of this test. What is left to wait for
    // is the next frame, at most one interval away.
    loop().reset();
    EXPECT_GT(loop().msUntilNextDue(), 0);
    EXPECT_LE(loop().msUntilNextDue(), 1000.0 / loop().frameRate());
    loop().useManualClock();
}

}  // namespace
}  // namespace runtime::testing
