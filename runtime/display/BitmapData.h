#pragma once
// Pixels as straight (not premultiplied) ARGB 0xAARRGGBB, row by row from the top left.
// An opaque bitmap (transparent false) keeps every alpha at 0xFF. It travels in a Value as an
// object handle.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/display/Geometry.h"

namespace runtime {

class BitmapData : public Object {
  public:
    std::string className() const override { return "BitmapData"; }
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0xFFFFFFFF);
    BitmapData(int width, int height, std::vector<std::uint32_t> pixels, bool transparent = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    // Whether every pixel is fully opaque (always for an opaque bitmap); kept per revision.
    bool isOpaque() const;
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    // The bounds of the pixels that are not fully transparent; kept per revision.
    Rectangle inkBounds() const;

    // Outside the bitmap: 0.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, std::uint32_t argb);
    void setPixel(int x, int y, std::uint32_t rgb);  // keeps alpha
    void fillRect(const Rectangle& r, std::uint32_t argb);
    // Copies a block (clipped to both bitmaps). mergeAlpha blends source over destination.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);
    std::shared_ptr<BitmapData> clone() const;

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Direct writes; call markChanged() after them.
    std::uint32_t* data() { return pixels_.data(); }
    void markChanged();
    // Grows on each change of the pixels (renderers cache surfaces by it).
    std::uint64_t revision() const { return revision_; }
    // The display revision of the last change of the pixels.
    std::uint64_t changedAt() const { return changedAt_; }
    // The display revision of the last change of any bitmap data's pixels.
    static std::uint64_t lastChangeOfAny() { return lastChange(); }

  private:
    static std::uint64_t& lastChange();
    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t revision_ = 1;
    std::uint64_t changedAt_ = 0;
    mutable std::uint64_t opaqueRevision_ = 0;
    mutable bool opaque_ = false;
    mutable std::uint64_t inkRevision_ = 0;
    mutable Rectangle ink_;
};

}  // namespace runtime
