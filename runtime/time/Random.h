#pragma once
// The one source of random fractions; tests seed it or replace it.
#include <cstdint>
#include <functional>

namespace runtime {

double random();  // r with 0 <= r < 1
// Replaces the source; an empty function restores the default one. Values outside [0, 1) are
// clamped into it.
void setRandomSource(std::function<double()> source);
void seedRandom(std::uint32_t seed);  // default source, reseeded: the same sequence every time

}  // namespace runtime
