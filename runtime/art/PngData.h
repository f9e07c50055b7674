#pragma once
// Pixels of a PNG file.
#include <filesystem>
#include <memory>

namespace runtime {

class BitmapData;

// Null (logged) when the file is missing or not a PNG.
std::shared_ptr<BitmapData> loadPngData(const std::filesystem::path& path);

}  // namespace runtime
