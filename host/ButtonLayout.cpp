/*
 * Keeps buttons in the order added and places them by their current widths, so layout() must run
 * again when those change.
 */
#include "host/ButtonLayout.h"

namespace host {

std::size_t ButtonLayout::addButton(std::shared_ptr<runtime::DisplayObject> btn) {
    buttons_.push_back(std::move(btn));
    return buttons_.size();
}

void ButtonLayout::attach(runtime::DisplayObjectContainer& parent) {
    parent_ = &parent;
    for (const auto& b : buttons_) parent.addChild(b);
}

void ButtonLayout::layout() {
    double x = rect_.x;
    for (const auto& b : buttons_) {
        // From x 0 with padding 10, buttons 50 and 30 wide land at 10 and 70.
        x += padding_;
        b->setX(x);
        b->setY(rect_.y + padding_);
        x += b->width();
    }
}

}  // namespace host
