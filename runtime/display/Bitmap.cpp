/*
 * Answers a display object's bounds and hit tests from the shared pixels it shows; without data
 * the bounds are empty and nothing is hit.
 */
#include "runtime/display/Bitmap.h"

#include <cmath>

namespace runtime {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    markChanged();
}

void Bitmap::setSmoothing(bool v) {
    if (smoothing_ == v) return;
    smoothing_ = v;
    markChanged();
}

Rectangle Bitmap::contentBounds() const {
    return data_ ? data_->rect() : Rectangle{};
}

bool Bitmap::hitTestLocal(const Point& p) const {
    if (!data_ || !data_->rect().contains(p)) return false;
    // Floor picks the pixel the point lies in: (3.7, 0.2) reads pixel (3, 0).
    const auto px = data_->getPixel32(int(std::floor(p.x)), int(std::floor(p.y)));
    return (px >> 24) != 0;
}

}  // namespace runtime
