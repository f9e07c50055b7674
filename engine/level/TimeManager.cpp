/*
 * Passes a repeating one-second runtime timer on as TIME_TICK events to whoever listens on the
 * shared ticker. getInstance makes the ticker on demand and keeps it in a file-level slot;
 * starting, pausing, resuming and stopping all drive the same timer and differ in the flags they
 * change. After destroy the next getInstance builds a new ticker, which needs startTime before it
 * ticks.
 */
#include "engine/level/TimeManager.h"

#include <stdexcept>

#include "engine/core/CustomEvents.h"
#include "runtime/time/TimerEvent.h"

namespace engine {

namespace {

std::shared_ptr<TimeManager> gInstance;
// True just while getInstance constructs the ticker: make_shared needs a public constructor, so
// this flag does the guarding.
bool gAllowConstruction = false;

}  // namespace

std::shared_ptr<TimeManager> TimeManager::getInstance() {
    if (!gInstance) {
        gAllowConstruction = true;
        try {
            gInstance = std::make_shared<TimeManager>();
        } catch (...) {
            // Lowered on failure too, or a later direct construction would pass the check.
            gAllowConstruction = false;
            throw;
        }
        gAllowConstruction = false;
    }
    return gInstance;
}

TimeManager::TimeManager() {
    if (!gAllowConstruction)
        throw std::logic_error("Error: Use TimeManager.getInstance() instead of the new keyword.");
    timer_ = std::make_shared<runtime::Timer>(kTickMs, 0);
    // The timer belongs to this ticker, which outlives it, so a plain pointer is safe.
    timerListener_ = timer_->addEventListener(runtime::TimerEvent::TIMER,
                                              [this](runtime::Event&) { onTimer(); });
}

TimeManager::~TimeManager() {
    if (timer_) timer_->stop();
}

void TimeManager::startTime() {
    if (timer_) timer_->start();
}

void TimeManager::pauseTime() {
    if (timer_) timer_->stop();
    isPause_ = true;
}

void TimeManager::resumeTime() {
    if (timer_) timer_->start();
    isPause_ = false;
}

void TimeManager::stopTime() {
    if (timer_) timer_->stop();
    isStop_ = true;
}

void TimeManager::destroy() {
    if (timer_) {
        timer_->stop();
        (void)timer_->removeEventListener(timerListener_);
        timer_.reset();
    }
    // After resetInstance the slot may hold another ticker, which must stay. This can drop the
    // last reference to this object, so it comes last.
    if (gInstance.get() == this) gInstance.reset();
}

void TimeManager::resetInstance() {
    gInstance.reset();
}

void TimeManager::onTimer() {
    // Keep the ticker alive through its own listeners (one may destroy it).
    const auto self = sharedAs<TimeManager>();
    CustomEvents tick(CustomEvents::TIME_TICK, std::static_pointer_cast<EventDispatcher>(self));
    dispatchEvent(tick);
}

}  // namespace engine
