#pragma once
// The host's own overlay packs: each pack's definition and pictures, drawn in the pack's plum
// and gold, and its pack file listing them.
#include <filesystem>

namespace overlayart {

// Writes every pack into `packs`: "<name>.pack" and the folder "<name>/" it names.
bool writePacks(const std::filesystem::path& packs);
// Writes the pictures that the host's engagement features show outside overlays.
bool writePictures(const std::filesystem::path& pictures);

}  // namespace overlayart
