#pragma once
// A number as an int without an overflowing conversion: the fraction goes (towards zero) and
// the value is held within int's range; NaN and the infinities give 0.
#include <algorithm>
#include <cmath>
#include <limits>

namespace hostbase {

inline int wholeNumber(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}

}  // namespace hostbase
