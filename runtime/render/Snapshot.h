#pragma once
// Headless pictures of the display list: for tests, and the player's snapshot frames.
#include <cstdint>
#include <filesystem>

#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;
class Stage;

// The object drawn with its own transform over a background 0xAARRGGBB (opaque white by
// default) in a width x height picture.
Surface snapshot(const DisplayObject& object, int width, int height,
                 std::uint32_t background = 0xFFFFFFFF);

// The stage at its size; false (logged) when the PNG cannot be written.
bool writeStageSnapshot(const Stage& stage, const std::filesystem::path& path,
                        std::uint32_t background = 0xFFFFFF);

}  // namespace runtime
