/*
 * Runs tweens against FakeTarget on the manual clock and checks values, callback order and
 * lifetime. Tween durations and delays are in seconds while advance takes milliseconds, and a
 * tween moves its target once a frame, so expected values belong to frame times. The tests also
 * cover which tween holds a property when two want it, what a callback may do to running tweens,
 * and what is let go when a target dies or an owner is purged.
 */
#include "runtime/time/Tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "TimeFixture.h"
#include "runtime/core/Log.h"

namespace runtime::testing {
namespace {

using TweenTest = TimeTest;

TEST_F(TweenTest, ValuesAtFixedTimesForEachEase) {
    struct Case {
        Ease ease;
        double at250, at500, at750;
    };
    // The property goes from 0 to 100, so each value is the eased progress in percent. At a
    // quarter of the time QuadIn gives 0.25 squared = 6.25, QuadOut gives 1 - 0.75 squared =
    // 43.75, and QuintInOut gives 16 * 0.25^5 = 1.5625. Default has the same values as QuadOut.
    const std::vector<Case> cases{
        {Ease::Linear, 25, 50, 75},
        {Ease::QuadIn, 6.25, 25, 56.25},
        {Ease::QuadOut, 43.75, 75, 93.75},
        {Ease::Default, 43.75, 75, 93.75},
        {Ease::QuadInOut, 12.5, 50, 87.5},
        {Ease::QuintIn, 0.09765625, 3.125, 23.73046875},
        {Ease::QuintOut, 76.26953125, 96.875, 99.90234375},
        {Ease::QuintInOut, 1.5625, 50, 98.4375},
    };
    for (const auto& c : cases) {
        loop().reset();
        // With a frame every 10 ms, the times 250, 500, 750 and 1000 all fall on frames.
        loop().setFrameRate(100);
        auto t = std::make_shared<FakeTarget>();
        Tween::to(t, 1, {.props = {{"x", 100}}, .ease = c.ease});
        std::vector<double> seen;
        for (int i = 0; i < 4; ++i) {
            loop().advance(250);
            seen.push_back((*t)["x"]);
        }
        const std::vector<double> expected{c.at250, c.at500, c.at750, 100};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(seen[i], expected[i], 1e-9) << "ease " << static_cast<int>(c.ease);
        }
    }
}

TEST_F(TweenTest, DelayStartsFromTheValueAtTheStartAndEndsExactly) {
    auto t = std::make_shared<FakeTarget>();
    t->props["x"] = 0.1;
    std::vector<std::string> order;
    Tween::to(t, 0.2,
              {.props = {{"x", 0.3}},
               .delay = 0.5,
               .ease = Ease::Linear,
               .onUpdate = [&] { order.push_back("update"); },
               .onComplete = [&] { order.push_back("complete " + std::to_string((*t)["x"])); },
               .onStart = [&] { order.push_back("start"); }});
    // The last frame before the delay of 500 ms ends, so not even onStart has run.
    loop().advance(490);
    EXPECT_TRUE(order.empty());
    t->props["x"] = 0.2;  // changed during the delay: the tween starts from here
    loop().advance(110);  // 600: half way
    // Half of the way from 0.2 to 0.3. Starting from the 0.1 held when the tween was created would
    // give 0.2.
    EXPECT_NEAR((*t)["x"], 0.25, 1e-12);
    loop().advance(100);
    // Compared without a tolerance: the last step must give the target the end value itself, not a
    // rounded interpolation.
    EXPECT_EQ((*t)["x"], 0.3);  // exactly the end value
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "start");
    // The text is made inside onComplete, so it shows that the end value is already set when the
    // callback runs.
    EXPECT_EQ(order.back(), "complete 0.300000");
    // Both ends count: 200 ms at 10 ms a frame is 20 steps, plus the update on the starting frame.
    EXPECT_EQ(std::count(order.begin(), order.end(), "update"), 21);  // frames 500, 510 .. 700
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, NewTweenOfAPropertyReplacesTheRunningOneOnIt) {
    struct Case {
        const char* name;
        std::map<std::string, double> first;
        std::map<std::string, double> second;
        double secondDelay;
        bool firstCompletes;
        double x, y;  // at the end
    };
    // A property belongs to one running tween at a time. A tween that loses one of its properties
    // goes on with the others and still completes, as y does in the overlapping case, but one that
    // loses its last property ends without onComplete. A delayed tween takes its properties when
    // its delay is over, not when it is created.
    const std::vector<Case> cases{
        {"same property", {{"x", 100}}, {{"x", -50}}, 0, false, -50, 0},
        {"overlapping", {{"x", 100}, {"y", 100}}, {{"x", -50}}, 0, true, -50, 100},
        {"side by side", {{"x", 100}}, {{"y", 40}}, 0, true, 100, 40},
        {"delayed takes over at its start", {{"x", 100}}, {{"x", 0}}, 0.3, false, 0, 0},
    };
    for (const auto& c : cases) {
        loop().reset();
        loop().setFrameRate(100);
        auto t = std::make_shared<FakeTarget>();
        bool firstDone = false;
        bool secondDone = false;
        const auto first = Tween::to(
            t, 1,
            {.props = c.first, .ease = Ease::Linear, .onComplete = [&] { firstDone = true; }});
        loop().advance(200);
        Tween::to(
            t, 1,
            {.props = c.second, .delay = c.secondDelay, .ease = Ease::Linear, .onComplete = [&] {
                 secondDone = true;
             }});
        if (c.secondDelay > 0) {
            // Now at 400 ms: the first tween is at 40 of 100, and the second, created at 200 with
            // a delay of 300, starts at 500.
            loop().advance(200);  // before the second starts, the first still runs x
            EXPECT_NEAR((*t)["x"], 40, 1e-9) << c.name;
            EXPECT_TRUE(Tween::isActive(first)) << c.name;
        }
        loop().advance(3000);
        EXPECT_EQ(firstDone, c.firstCompletes) << c.name;
        EXPECT_TRUE(secondDone) << c.name;
        EXPECT_EQ((*t)["x"], c.x) << c.name;
        EXPECT_EQ((*t)["y"], c.y) << c.name;
    }
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    auto t = std::make_shared<FakeTarget>();
    bool completed = false;
    int updates = 0;
    const auto id = Tween::to(t, 1,
                              {.props = {{"x", 100}},
                               .onUpdate = [&] { ++updates; },
                               .onComplete = [&] { completed = true; }});
    loop().advance(100);
    // The tween must not keep its target alive, so dropping this reference destroys the target and
    // ends the tween.
    t.reset();
    const int before = updates;
    loop().advance(2000);
    EXPECT_EQ(updates, before);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::isActive(id));
}

TEST_F(TweenTest, TargetDroppedInsideItsOwnCallbackStaysValidUntilTheStepEnds) {
    auto holder = std::make_shared<FakeTarget>();
    std::weak_ptr<FakeTarget> weak = holder;
    // The callback drops the test's reference while this tween is being stepped, so the step
    // itself has to keep the target alive until it is done. The second tween on the same target
    // must then end as well.
    Tween::to(holder, 1, {.props = {{"x", 100}, {"y", 100}}, .onUpdate = [&] { holder.reset(); }});
    Tween::to(holder, 1, {.props = {{"alpha", 0}}});
    loop().advance(50);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    auto t = std::make_shared<FakeTarget>();
    auto other = std::make_shared<FakeTarget>();
    Tween::to(other, 1, {.props = {{"x", 10}}});
    // Runs while the loop is stepping tweens, so the set of tweens both shrinks and grows during
    // the step.
    Tween::to(t, 0.5, {.props = {{"x", 100}}, .onComplete = [&] {
                           Tween::killTweensOf(other.get());
                           // Must come before the new tween is made, or it would kill that one
                           // too.
                           Tween::killTweensOf(t.get());
                           Tween::to(t, 0.5, {.props = {{"x", 0}}, .ease = Ease::Linear});
                       }});
    loop().advance(500);
    // The replacement starts from 100 at this moment and has not moved x yet. It reaches 50 at 750
    // ms and 0 at 1000 ms.
    EXPECT_EQ((*t)["x"], 100);
    EXPECT_TRUE(Tween::isTweening(t.get()));
    EXPECT_FALSE(Tween::isTweening(other.get()));
    loop().advance(250);
    EXPECT_NEAR((*t)["x"], 50, 1e-9);
    loop().advance(250);
    EXPECT_EQ((*t)["x"], 0);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatObject) {
    auto a = std::make_shared<FakeTarget>();
    auto b = std::make_shared<FakeTarget>();
    Tween::to(a, 1, {.props = {{"x", 100}}});
    // Still waiting for its delay when the kill comes at 100 ms, so y must stay at 0: a kill
    // covers tweens that have not started.
    Tween::to(a, 1, {.props = {{"y", 100}}, .delay = 0.5});
    Tween::to(b, 1, {.props = {{"x", 100}}});
    bool called = false;
    // A delayed call has no target, so killing the tweens of an object leaves it alone.
    Tween::delayedCall(0.5, [&] { called = true; });
    loop().advance(100);
    Tween::killTweensOf(a.get());
    const double x = (*a)["x"];
    loop().advance(2000);
    EXPECT_EQ((*a)["x"], x);
    EXPECT_EQ((*a)["y"], 0);
    EXPECT_EQ((*b)["x"], 100);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, DelayedCallRunsOnTheFirstFrameAtItsTimeAndCanBeCancelled) {
    std::vector<double> at;
    Tween::delayedCall(0.25, [&] { at.push_back(loop().msSinceStart()); });
    const auto cancelled = Tween::delayedCall(0.25, [&] { at.push_back(-1); });
    Tween::delayedCall(0.255, [&] { at.push_back(loop().msSinceStart()); });
    EXPECT_TRUE(Tween::kill(cancelled));
    // The id is no longer active after the first kill, which the return value reports.
    EXPECT_FALSE(Tween::kill(cancelled));
    loop().advance(1000);
    // 250 ms is itself a frame, while 255 ms lies between two and waits for the frame at 260.
    EXPECT_EQ(at, (std::vector<double>{250, 260}));
}

TEST_F(TweenTest, ClipFrameTakesWholeNumbers) {
    auto t = std::make_shared<FakeTarget>();
    Tween::to(t, 1, {.props = {{"frame", 100}}, .ease = Ease::Linear});
    loop().advance(500);
    // Linear from 1 to 100, so half way is 1 + 99 * 0.5 = 50.5.
    EXPECT_EQ((*t)["frame"], 51);  // 50.5 rounds up
    loop().advance(10);
    // 1 + 99 * 0.51 = 51.49, which rounds down to 51, so the value goes to the nearest whole
    // number and not always up.
    EXPECT_EQ((*t)["frame"], std::round(1 + 99 * 0.51));
}

TEST_F(TweenTest, CircleMotionTurnsClockwiseFromTheRight) {
    // A frame every millisecond is needed to sample at 1, 375 and 1125 ms, which are not multiples
    // of 10.
    loop().setFrameRate(1000);
    auto t = std::make_shared<FakeTarget>();
    const CircleMotion circle{.centerX = 100, .centerY = 50, .radius = 10, .endDegrees = 720};
    Tween::to(t, 3, {.ease = Ease::Linear, .circle = circle});
    struct Sample {
        double ms, x, y;
    };
    // 720 degrees in 3 s: 90 degrees (straight down on screen) after 375 ms.
    const std::vector<Sample> samples{
        {1, 110, 50}, {375, 100, 60}, {750, 90, 50}, {1125, 100, 40}, {3000, 110, 50}};
    double now = 0;
    for (const auto& s : samples) {
        loop().advance(s.ms - now);
        now = s.ms;
        // After 1 ms the angle is 0.24 degrees and y has already moved by about 0.04, so the first
        // sample needs a wider tolerance than the others.
        EXPECT_NEAR((*t)["x"], s.x, s.ms == 1 ? 0.01 : 1e-9) << s.ms;
        EXPECT_NEAR((*t)["y"], s.y, s.ms == 1 ? 0.1 : 1e-9) << s.ms;
    }
    // A tween of x takes the motion over.
    Tween::to(t, 3, {.ease = Ease::Linear, .circle = circle});
    Tween::to(t, 1, {.props = {{"x", 0}}});
    loop().advance(1000);
    EXPECT_EQ((*t)["x"], 0);
    // The circle would run for 3 s, yet nothing is active after 1 s: losing x ends the whole
    // motion, y included.
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, UnknownPropertyIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    auto t = std::make_shared<FakeTarget>();
    // FakeTarget has no such property and its tweenGet returns false. This must not stop the tween
    // from moving x.
    Tween::to(t, 0.1, {.props = {{"nope", 1}, {"x", 5}}});
    loop().advance(100);
    EXPECT_TRUE(log.contains("nope"));
    EXPECT_EQ((*t)["x"], 5);
}

TEST_F(TweenTest, PurgingAnOwnerKillsItsTweensAndCallbacksRunAsTheOwner) {
    const OwnerId owner = newOwnerId();
    auto t = std::make_shared<FakeTarget>();
    std::vector<OwnerId> seen;
    auto held = std::make_shared<int>(0);  // stands for what a module's callback holds
    const std::weak_ptr<int> heldWeak = held;
    {
        OwnerScope scope(owner);
        // The lambda copies held, so once the test drops its own reference the callback is what
        // keeps the int alive.
        Tween::to(t, 1, {.props = {{"y", 1}}, .onComplete = [held] {}});
        Tween::to(t, 1,
                  {.props = {{"x", 100}}, .onUpdate = [&] { seen.push_back(currentOwner()); }});
        // Due at 500 ms, after the purge. If it still ran, 99 would appear in seen.
        Tween::delayedCall(0.5, [&] { seen.push_back(99); });
    }
    loop().advance(10);
    EXPECT_EQ(seen, std::vector<OwnerId>{owner});
    held.reset();
    purgeOwner(owner);
    EXPECT_TRUE(heldWeak.expired());  // released at the purge, before the module's code goes
    loop().advance(1000);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

// Counts the frees of what it allocated: a shared object's block goes with its last weak reference.
template <class T>
struct CountingAllocator {
    using value_type = T;
    // A pointer, because allocators are copied freely and all copies have to count into the same
    // int.
    int* frees;
    explicit CountingAllocator(int* f) : frees(f) {}
    // Needed because allocate_shared rebinds the allocator to its own internal type. The rebound
    // copy keeps the same counter.
    template <class U>
    CountingAllocator(const CountingAllocator<U>& o) : frees(o.frees) {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) {
        ++*frees;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>& o) const {
        return frees == o.frees;
    }
};

TEST_F(TweenTest, PurgingAnOwnerLetsGoOfItsTargetsAtOnce) {
    // A module's object must be wholly released before the module's code is unloaded.
    const OwnerId owner = newOwnerId();
    int frees = 0;
    // allocate_shared puts the object and its reference counts into one block, so even a weak
    // reference left in a tween would hold back the free.
    auto t = std::allocate_shared<FakeTarget>(CountingAllocator<FakeTarget>(&frees));
    {
        OwnerScope scope(owner);
        Tween::to(t, 1, {.props = {{"x", 100}}});
    }
    loop().advance(10);
    purgeOwner(owner);
    t.reset();
    // A count of 0 here would mean that something still refers to the block after the purge.
    EXPECT_EQ(frees, 1);
}

}  // namespace
}  // namespace runtime::testing
