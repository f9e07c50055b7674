#pragma once
// A counter that grows on every visual change of any display object, so the renderer can skip
// a frame in which nothing changed.
#include <cstdint>

namespace runtime {

std::uint64_t displayRevision();
void bumpDisplayRevision();

}  // namespace runtime
