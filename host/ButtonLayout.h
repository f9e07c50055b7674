#pragma once
// Places buttons in one row: the padding before each, all at the row's top plus the padding.
// There is no wrapping; the rectangle's width and height do not limit the row.
#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geometry.h"

namespace host {

class ButtonLayout {
  public:
    ButtonLayout(runtime::Rectangle rect, double padding) : rect_(rect), padding_(padding) {}

    std::size_t addButton(std::shared_ptr<runtime::DisplayObject> btn);
    void attach(runtime::DisplayObjectContainer& parent);
    void layout();

  private:
    std::vector<std::shared_ptr<runtime::DisplayObject>> buttons_;
    runtime::Rectangle rect_;
    double padding_;
    runtime::DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace host
