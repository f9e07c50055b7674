#pragma once
// Pixels of a JPEG file, and JPEG files of pixels (libjpeg-turbo).
#include <cstdint>
#include <filesystem>
#include <memory>

namespace runtime {

class BitmapData;
class Surface;

// Null (logged) when the file is missing, not a JPEG, or larger than a PNG may be.
std::shared_ptr<BitmapData> loadJpegData(const std::filesystem::path& path);
// True when the file begins as a JPEG does.
bool looksLikeJpeg(const std::filesystem::path& path);
// The surface's pixels, flattened on `background`, as a baseline JPEG of that quality;
// false (logged) when it cannot be written. The same pixels always give the same bytes.
bool writeJpeg(const Surface& surface, const std::filesystem::path& path, int quality = 88,
               std::uint32_t background = 0xFFFFFF);

}  // namespace runtime
