#pragma once
#include <string_view>

namespace runtime {

// Anything a tween can animate. Tweens hold targets weakly (std::weak_ptr<Tweenable>).
// Property names: "x", "y", "scaleX", "scaleY", "alpha", "width", "height", "rotation",
// "frame" (a clip's frame; tweens pass whole numbers), "blurX", "blurY" (first blur filter),
// "glowBlurX", "glowBlurY", "glowAlpha", "glowStrength" (first glow filter).
class Tweenable {
  public:
    virtual ~Tweenable() = default;
    virtual bool tweenGet(std::string_view property, double& out) const = 0;  // false: unknown
    virtual bool tweenSet(std::string_view property, double value) = 0;
};

}  // namespace runtime
