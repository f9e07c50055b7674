#pragma once
// The countdown's seconds counter on the ticker in Constants::timer. Each tick shows the
// seconds left as mm:ss and counts one down; the tick that finds fewer than none shows
// "00:00", sends TIME_END on the running level and stops the ticker.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Text.h"
#include "runtime/display/Sprite.h"

namespace engine {

class TimeManager;

class TimerTextField : public runtime::Sprite {
    struct Key {};

  public:
    // Subscribes to the ticks of Constants::timer, which must hold the ticker.
    static std::shared_ptr<TimerTextField> create(double seconds);
    TimerTextField(Key, double seconds);
    ~TimerTextField() override;

    std::int32_t _sTime;  // seconds left; costs are taken off it directly

    const std::shared_ptr<Text>& text() const { return text_; }
    bool listening() const { return listener_ != 0; }

    // "mm:ss" of a second count (hours dropped).
    static std::string format(std::int32_t seconds);

  private:
    void onTick();
    void unsubscribe();

    std::shared_ptr<Text> text_;
    std::weak_ptr<TimeManager> ticker_;
    runtime::ListenerId listener_ = 0;
};

}  // namespace engine
