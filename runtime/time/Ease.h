#pragma once

namespace runtime {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    Default = QuadOut,  // the tweening library's default
};

// Eased progress for t in [0, 1]; 0 and 1 map to themselves exactly.
double applyEase(Ease ease, double t);

}  // namespace runtime
