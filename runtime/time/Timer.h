#pragma once
// A timer on the loop's clock, dispatching "timer" every delay ms and "timerComplete" after
// repeatCount ticks (0: forever). A start after stop begins a full new period. Destroying a
// timer stops it; purging its owner stops it.
#include <cstdint>

#include "runtime/core/Owner.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"
#include "runtime/time/TimerEvent.h"

namespace runtime {

class Timer : public EventDispatcher {
  public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    void setDelay(double ms);  // while running: restarts with a full new period
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count);
    int currentCount() const { return currentCount_; }
    bool running() const { return pending_ != 0; }

    void start();  // nothing when already running
    void stop();   // keeps currentCount
    void reset();  // stops and sets currentCount to 0

    static void stopTimersOf(OwnerId owner);

  private:
    void schedule(double at);
    void tick(double scheduledAt);

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    Loop::Handle pending_ = 0;
    OwnerId owner_;
};

}  // namespace runtime
