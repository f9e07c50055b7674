#include "runtime/time/Timer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace runtime {
namespace {
// A period below this would keep a manual advance busy forever.
constexpr double kMinDelayMs = 1;

// Timers held by statics may outlive the registry at exit.
bool gRegistryGone = false;
struct Registry {
    std::vector<Timer*> timers;
    Registry() {
        addOwnerPurger([](OwnerId o) { Timer::stopTimersOf(o); });
    }
    ~Registry() { gRegistryGone = true; }
};
std::vector<Timer*>& liveTimers() {
    static Registry registry;
    return registry.timers;
}

double checkedDelay(double ms) {
    if (std::isfinite(ms) && ms >= kMinDelayMs) return ms;
    logWarning("Timer", "delay " + std::to_string(ms) + " ms raised to the minimum");
    return kMinDelayMs;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delay_(checkedDelay(delayMs)),
      repeatCount_(std::max(0, repeatCount)),
      owner_(currentOwner()) {
    liveTimers().push_back(this);
}

Timer::~Timer() {
    stop();
    if (!gRegistryGone) std::erase(liveTimers(), this);
}

void Timer::setDelay(double ms) {
    delay_ = checkedDelay(ms);
    if (running()) {
        stop();
        start();
    }
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::start() {
    if (running()) return;
    schedule(Loop::current().msSinceStart() + delay_);
}

void Timer::stop() {
    if (pending_ != 0 && Loop::available()) (void)Loop::current().cancel(pending_);
    pending_ = 0;
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::stopTimersOf(OwnerId owner) {
    for (Timer* t : liveTimers()) {
        if (t->owner_ == owner) t->stop();
    }
}

void Timer::schedule(double at) {
    OwnerScope scope(owner_);
    pending_ = Loop::current().callAt(at, [this, at] { tick(at); });
}

void Timer::tick(double scheduledAt) {
    pending_ = 0;
    // A listener may drop the last reference to this timer.
    const auto self = weak_from_this().lock();
    ++currentCount_;
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (!last) {
        // Lateness of the real clock does not add up from tick to tick.
        const double now = Loop::current().msSinceStart();
        const double next = scheduledAt + delay_;
        schedule(next > now ? next : now + delay_);
    }
    dispatchEvent(TimerEvent(TimerEvent::TIMER));
    if (last) dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
}

}  // namespace runtime
