#pragma once
// Checked readings of stored record properties.
#include <optional>

#include "runtime/core/Value.h"

namespace engine {

// A number that is whole and within [lo, hi]; nullopt for anything else (text, NaN, 1.5...).
std::optional<double> wholeNumberIn(const runtime::Value& v, double lo, double hi);

}  // namespace engine
