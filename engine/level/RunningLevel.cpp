/*
 * Holds one shared weak link to a level, so being registered here does not keep that level alive.
 */
#include "engine/level/RunningLevel.h"

namespace engine {

std::weak_ptr<runtime::EventDispatcher> RunningLevel::level_;

void RunningLevel::set(const std::shared_ptr<runtime::EventDispatcher>& level) {
    level_ = level;
}

std::shared_ptr<runtime::EventDispatcher> RunningLevel::get() {
    return level_.lock();
}

void RunningLevel::clear() {
    level_.reset();
}

}  // namespace engine
