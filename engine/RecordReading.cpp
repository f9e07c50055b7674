/*
 * Reads a stored value as a whole number within bounds, so callers can cast it without losing
 * anything.
 */
#include "engine/RecordReading.h"

#include <cmath>

namespace engine {

std::optional<double> wholeNumberIn(const runtime::Value& v, double lo, double hi) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.toNumber();
    if (!std::isfinite(n) || n != std::trunc(n) || n < lo || n > hi) return std::nullopt;
    return n;
}

}  // namespace engine
