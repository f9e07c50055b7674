#pragma once
// The countdown's one-second ticker. At most one exists: it is made by getInstance and lives
// in the instance slot until destroy.
#include <memory>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Timer.h"

namespace engine {

class TimeManager : public runtime::EventDispatcher {
  public:
    static constexpr double kTickMs = 1000;

    // The instance; a new one, not ticking, when there is none.
    static std::shared_ptr<TimeManager> getInstance();
    // Refused (std::logic_error) unless called from getInstance.
    TimeManager();
    ~TimeManager() override;

    void startTime();
    void pauseTime();
    void resumeTime();  // a resume starts a full new second
    void stopTime();
    // Stops ticking, lets the timer go and empties the instance slot.
    void destroy();

    bool isStop() const { return isStop_; }
    bool isPause() const { return isPause_; }

    // Empties the instance slot without touching the ticker (engine state back at load).
    static void resetInstance();

  private:
    void onTimer();

    std::shared_ptr<runtime::Timer> timer_;
    runtime::ListenerId timerListener_ = 0;
    bool isStop_ = false;
    bool isPause_ = false;
};

}  // namespace engine
