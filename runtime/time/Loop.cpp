/*
 * Runs posted tasks, timed calls and frame handlers on one thread, against either a manual or a
 * steady clock. Calls sit in a map ordered by time and then handle, beside a second map from
 * handle to time that lets cancelling rebuild the key, so both maps must change together.
 * advance() moves the manual clock from event to event, while runOnce() handles what is due at the
 * present time. The mutex guards just the posted queue and the wake callback; the rest of the
 * state belongs to the loop's thread.
 */
#include "runtime/time/Loop.h"

#include "runtime/core/UncaughtError.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/Log.h"

namespace runtime {
namespace {
// Absorbs rounding noise when comparing event times with the end of an advance.
constexpr double kEpsilon = 1e-4;
bool gLoopGone = false;
const Loop* gCurrent = nullptr;
}  // namespace

Loop& Loop::current() {
    static Loop loop;
    // Lets the destructor tell this loop from separately constructed ones, whose end must not set
    // gLoopGone.
    gCurrent = &loop;
    return loop;
}

bool Loop::available() {
    return !gLoopGone;
}

Loop::Loop() : realBase_(std::chrono::steady_clock::now()) {
    purger_ = addOwnerPurger([this](OwnerId owner) { purge(owner); });
}

Loop::~Loop() {
    if (this == gCurrent) gLoopGone = true;
    // The purger captured `this`, so it has to be unregistered before the members go.
    removeOwnerPurger(purger_);
}

void Loop::post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(fn));
        // Copied under the lock but called after it, so a wake function that posts again does not
        // deadlock.
        wake = wake_;
    }
    postCv_.notify_all();
    if (wake) wake();
}

void Loop::setWakeCallback(std::function<void()> wake) {
    std::lock_guard lock(postMutex_);
    wake_ = std::move(wake);
}

Loop::Handle Loop::callLater(double delayMs, std::function<void()> fn) {
    return callAt(msSinceStart() + std::max(0.0, delayMs), std::move(fn));
}

Loop::Handle Loop::callAt(double timeMs, std::function<void()> fn) {
    const Handle h = nextHandle_++;
    // The handle breaks ties: calls set for the same time run in the order they were scheduled,
    // and no two keys collide.
    calls_.emplace(Key{timeMs, h}, Call{currentOwner(), std::move(fn)});
    callTimes_.emplace(h, timeMs);
    return h;
}

bool Loop::cancel(Handle h) {
    const auto it = callTimes_.find(h);
    if (it == callTimes_.end()) return false;
    calls_.erase(Key{it->second, h});
    callTimes_.erase(it);
    return true;
}

bool Loop::isPending(Handle h) const {
    return callTimes_.count(h) != 0;
}

Loop::Handle Loop::addFrameHandler(std::function<void()> fn) {
    const Handle h = nextHandle_++;
    frameHandlers_.push_back(
        std::make_shared<FrameEntry>(FrameEntry{h, currentOwner(), std::move(fn)}));
    return h;
}

void Loop::removeFrameHandler(Handle h) {
    for (auto& e : frameHandlers_) {
        if (e->id == h) drop(*e);
    }
    // Within a frame the entry is just flagged; runFrame() sweeps the flagged ones when its
    // handlers are done.
    if (!inFrame_) std::erase_if(frameHandlers_, [](const auto& e) { return e->removed; });
}

double Loop::msSinceStart() const {
    if (manual_) return manualNow_;
    const auto d = std::chrono::steady_clock::now() - realBase_;
    return std::chrono::duration<double, std::milli>(d).count();
}

double Loop::wallClockMs() {
    const auto d = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(d).count();
}

double Loop::frameTime(std::uint64_t index) const {
    // Multiply before dividing so that whole-ms frame times stay exact (48 * 1000 / 60 = 800).
    return frameBase_ + static_cast<double>(index) * 1000.0 / fps_;
}

void Loop::scheduleNextFrameAfter(double now) {
    frameBase_ = now;
    nextFrame_ = 1;
}

void Loop::setFrameRate(double fps) {
    if (!(fps > 0) || !std::isfinite(fps)) {
        logWarning("Loop", "ignoring frame rate " + std::to_string(fps));
        return;
    }
    // The next frame comes one new interval after the last one.
    const double last = frameTime(nextFrame_ - 1);
    // Changed only after `last` is known, since frameTime() divides by the current rate. With base
    // 0 and next index 4 at 60 fps, the last frame was at 50 ms; at 20 fps the next one comes at
    // 100 ms.
    fps_ = fps;
    scheduleNextFrameAfter(last);
}

void Loop::useManualClock() {
    if (manual_) return;
    manualNow_ = msSinceStart();
    manual_ = true;
}

void Loop::useRealClock() {
    if (!manual_) return;
    // Moves the base back by the manual time so that the clock goes on without a jump: at 500 ms,
    // the base becomes now minus 500 ms.
    realBase_ = std::chrono::steady_clock::now() -
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double, std::milli>(manualNow_));
    manual_ = false;
}

bool Loop::runPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        // Swapping lets the tasks run unlocked; what they post goes into a later batch.
        batch.swap(posted_);
    }
    for (auto& fn : batch) runGuarded(kHostOwner, "a posted task", fn);
    return !batch.empty();
}

void Loop::runCall(Handle h) {
    const auto t = callTimes_.find(h);
    if (t == callTimes_.end()) return;
    // Both entries go before the function runs, so inside it the call's own handle is no longer
    // pending and cannot be cancelled.
    auto node = calls_.extract(Key{t->second, h});
    callTimes_.erase(t);
    Call call = std::move(node.mapped());
    OwnerScope scope(call.owner);
    runGuarded(call.owner, "a delayed call", call.fn);
}

void Loop::runFrame() {
    ++frames_;
    inFrame_ = true;
    if (ticker_) ticker_(msSinceStart());
    // Handlers added during the frame wait for the next one.
    const auto snapshot = frameHandlers_;
    for (const auto& e : snapshot) {
        // A handler removed by an earlier one in this frame is still in the snapshot but must not
        // run.
        if (e->removed) continue;
        OwnerScope scope(e->owner);
        e->running = true;
        runGuarded(e->owner, "a frame handler", e->fn);
        e->running = false;
        // drop() spared the function because it was running; it is released here instead.
        if (e->removed) e->fn = nullptr;
    }
    inFrame_ = false;
    std::erase_if(frameHandlers_, [](const auto& e) { return e->removed; });
}

void Loop::advance(double ms) {
    if (advancing_) {
        logError("Loop", "advance() called from inside advance(); ignored");
        return;
    }
    if (!manual_) {
        logError("Loop", "advance() needs the manual clock");
        return;
    }
    advancing_ = true;
    const double target = manualNow_ + std::max(0.0, ms);
    // Each pass looks up the earliest event afresh, as the previous one may have added or
    // cancelled calls or changed the rate. From 0 at 60 fps, advance(100) runs six frames, the
    // last at 100 ms.
    for (;;) {
        runPosted();
        const double frameAt = frameTime(nextFrame_);
        const bool haveCall = !calls_.empty();
        const double callAt =
            haveCall ? calls_.begin()->first.first : std::numeric_limits<double>::infinity();
        // At equal times calls run before the frame.
        if (haveCall && callAt <= frameAt && callAt <= target + kEpsilon) {
            // A call set for a time already past runs at the present time; the clock does not turn
            // back.
            manualNow_ = std::max(manualNow_, callAt);
            runCall(calls_.begin()->first.second);
        } else if (frameAt <= target + kEpsilon) {
            manualNow_ = std::max(manualNow_, frameAt);
            // Counted before the frame runs, so that setFrameRate() called inside it takes this
            // frame as the last one.
            ++nextFrame_;
            runFrame();
        } else {
            break;
        }
    }
    manualNow_ = std::max(manualNow_, target);
    runPosted();
    advancing_ = false;
}

bool Loop::runOnce() {
    runPosted();
    const double now = msSinceStart();
    // Only calls due now and scheduled before this turn, so a zero delay cannot spin.
    const Handle limit = nextHandle_;
    while (!calls_.empty()) {
        // Copied, because runCall() takes this node out of the map.
        const auto [time, h] = calls_.begin()->first;
        if (time > now || h >= limit) break;
        runCall(h);
    }
    if (frameTime(nextFrame_) > msSinceStart()) return false;
    // Missed frames are dropped, not caught up.
    const double t = msSinceStart();
    const double interval = 1000.0 / fps_;
    // With base 0 at 60 fps and the clock at 55 ms, this gives floor(3.3) + 1 = 4: one frame runs
    // now and the next is due at about 66.7 ms.
    nextFrame_ = static_cast<std::uint64_t>(std::floor((t - frameBase_) / interval)) + 1;
    runFrame();
    return true;
}

double Loop::msUntilNextDue() const {
    {
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) return 0;
    }
    double next = frameTime(nextFrame_);
    if (!calls_.empty()) next = std::min(next, calls_.begin()->first.first);
    return std::max(0.0, next - msSinceStart());
}

void Loop::wait(double maxMs) {
    const double ms = std::min(maxMs, msUntilNextDue());
    if (ms <= 0) return;
    std::unique_lock lock(postMutex_);
    // The predicate catches a task posted before the lock was taken, and sends spurious wake-ups
    // back to sleep.
    postCv_.wait_for(lock, std::chrono::duration<double, std::milli>(ms),
                     [this] { return !posted_.empty(); });
}

void Loop::reset() {
    {
        std::lock_guard lock(postMutex_);
        posted_.clear();
    }
    calls_.clear();
    callTimes_.clear();
    // Flagged as well as cleared: if a handler calls this, the snapshot in runFrame() still holds
    // the entries. nextHandle_ is not rewound, so old handles cannot match new calls.
    for (auto& e : frameHandlers_) drop(*e);
    frameHandlers_.clear();
    manualNow_ = 0;
    realBase_ = std::chrono::steady_clock::now();
    fps_ = kDefaultFrameRate;
    scheduleNextFrameAfter(0);
    frames_ = 0;
    for (auto& hook : resetHooks_) hook();
}

void Loop::setFrameTicker(std::function<void(double)> ticker) {
    ticker_ = std::move(ticker);
}

void Loop::addResetHook(std::function<void()> hook) {
    resetHooks_.push_back(std::move(hook));
}

void Loop::drop(FrameEntry& e) {
    e.removed = true;
    // What the handler holds (maybe a module's code) goes at once unless it runs now.
    if (!e.running) e.fn = nullptr;
}

void Loop::purge(OwnerId owner) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second.owner == owner) {
            callTimes_.erase(it->first.second);
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : frameHandlers_) {
        if (e->owner == owner) drop(*e);
    }
    if (!inFrame_) std::erase_if(frameHandlers_, [](const auto& e) { return e->removed; });
}

}  // namespace runtime
