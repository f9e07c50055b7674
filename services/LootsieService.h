#pragma once
// The lootsie game-services provider (setting `lts`); create() registers it with the fan-out.
#include <memory>

#include "runtime/time/Timer.h"
#include "services/GameServiceProvider.h"

namespace services {

class LootsieService : public GameServiceProvider {
  public:
    LootsieService();
    static std::shared_ptr<LootsieService> create();

    // Restarts (true) or stops (false) the periodic award timer.
    void toggleTimer(bool on);
    bool timerRunning() const { return timer_ != nullptr && timer_->running(); }

  private:
    double periodMs_ = 120000;
    std::shared_ptr<runtime::Timer> timer_;
};

}  // namespace services
