/*
 * Loads the file into a Surface, then copies its pixels into a new BitmapData of the same size; a
 * failed load gives null.
 */
#include "runtime/art/PngData.h"

#include "runtime/display/BitmapData.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Surface.h"

namespace runtime {

std::shared_ptr<BitmapData> loadPngData(const std::filesystem::path& path) {
    const auto s = Surface::loadPng(path);
    if (!s) return nullptr;
    auto data = std::make_shared<BitmapData>(s->width(), s->height(), true, 0);
    BitmapCache::copyToBitmapData(*s, *data);
    return data;
}

}  // namespace runtime
