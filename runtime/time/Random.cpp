/*
 * Draws fractions from a Mersenne Twister or, when one is set, a custom function; both sit in one
 * static Source that callers share without locking.
 */
#include "runtime/time/Random.h"

#include <cmath>
#include <random>

namespace runtime {
namespace {
struct Source {
    std::mt19937 engine{std::random_device{}()};
    std::function<double()> custom;
};
Source& source() {
    static Source s;
    return s;
}
}  // namespace

double random() {
    auto& s = source();
    if (s.custom) {
        const double r = s.custom();
        if (!(r >= 0)) return 0;  // also NaN
        return r < 1 ? r : std::nextafter(1.0, 0.0);
    }
    // 53 random bits: uniform over [0, 1), never 1.
    const double high = static_cast<double>(s.engine() >> 5);  // 27 bits
    const double low = static_cast<double>(s.engine() >> 6);   // 26 bits
    // Shifting `high` by 26 bits makes room for `low`; dividing the 53-bit sum by 2^53 keeps it
    // below 1.
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

void setRandomSource(std::function<double()> fn) {
    source().custom = std::move(fn);
}

void seedRandom(std::uint32_t seed) {
    source().custom = nullptr;
    source().engine.seed(seed);
}

}  // namespace runtime
