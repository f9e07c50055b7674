#pragma once
// Shows a BitmapData (shared: several bitmaps may show one). Fully transparent pixels are
// not hit. Never a pointer target itself.
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {

class Bitmap : public DisplayObject {
  public:
    const Bitmap* drawnBitmap() const override { return this; }
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    bool isInteractive() const override { return false; }
    Rectangle contentBounds() const override;
    bool hitTestLocal(const Point& local) const override;

  private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace runtime
