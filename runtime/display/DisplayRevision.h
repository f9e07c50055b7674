#pragma once
// A counter that grows on every visual change of any display object, so the renderer can skip
// a frame in which nothing changed. Objects keep the value of their last change as a stamp, so
// the renderer can tell which of them changed since its last frame.
#include <cstdint>

namespace runtime {

std::uint64_t displayRevision();
std::uint64_t bumpDisplayRevision();  // the new value

}  // namespace runtime
