#pragma once
// The tween engine: property tweens of Tweenables, delayed calls, all stepped on the loop's
// frames at the loop clock's time (so values at given times are exact under the manual clock).
//
// Overwrite: when a tween starts (at once without delay, else when its delay has passed) it
// takes its properties over from the target's other running tweens; a tween left with no
// property is killed. Tweens of different properties of one target run side by side.
// Targets are held weakly: a destroyed target ends its tweens silently.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/time/Ease.h"
#include "runtime/time/Tweenable.h"

namespace runtime {

using TweenId = std::uint64_t;  // 0 is never a valid id

// Motion along a circle: sets "x" and "y" to center + radius * (cos a, sin a) while the angle a
// goes from startDegrees to endDegrees. In screen coordinates (y down) a growing angle turns
// clockwise; 0 degrees is the point right of the centre.
struct CircleMotion {
    double centerX = 0;
    double centerY = 0;
    double radius = 0;
    double startDegrees = 0;
    double endDegrees = 360;
};

struct TweenVars {
    std::map<std::string, double> props{};  // property -> end value
    double delay = 0;                       // seconds
    Ease ease = Ease::Default;
    std::function<void()> onUpdate{};      // after each step's values are set
    std::function<void()> onComplete{};    // after the end values are set exactly
    std::function<void()> onStart{};       // when the delay has passed
    std::map<std::string, double> from{};  // optional start values (else the current ones)
    std::optional<CircleMotion> circle{};
};

class Tween {
  public:
    static TweenId to(std::shared_ptr<Tweenable> target, double seconds, TweenVars vars);
    // A one-shot call on the first frame at or after seconds from now.
    static TweenId delayedCall(double seconds, std::function<void()> fn);

    [[nodiscard]] static bool kill(TweenId id);  // false: no such running tween or call
    static bool isActive(TweenId id);
    static void killTweensOf(const Tweenable* target);
    static bool isTweening(const Tweenable* target);
    static void killAll();  // tweens and delayed calls
    static std::size_t activeCount();

    // Steps every tween to the given loop time; the loop calls it at the start of each frame.
    static void update(double nowMs);
};

}  // namespace runtime
