#pragma once
// The running hidden-object level (the last one constructed), on which the countdown
// announces TIME_END. The level sets itself here once it is owned by a shared_ptr.
#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace engine {

class RunningLevel {
  public:
    RunningLevel() = delete;

    static void set(const std::shared_ptr<runtime::EventDispatcher>& level);
    static std::shared_ptr<runtime::EventDispatcher> get();  // null when none is alive
    static void clear();

  private:
    static std::weak_ptr<runtime::EventDispatcher> level_;
};

}  // namespace engine
