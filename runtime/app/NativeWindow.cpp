/*
 * Keeps the window's size and passes the app's changes to a handler, while resizes reported by the
 * window's owner are only recorded.
 */
#include "runtime/app/NativeWindow.h"

#include "runtime/core/Log.h"

namespace runtime {

NativeWindow& NativeWindow::instance() {
    static NativeWindow window;
    return window;
}

void NativeWindow::setSize(std::optional<int> width, std::optional<int> height) {
    // Both sides are checked before either is stored, so setSize(800, 0) changes nothing.
    if ((width && *width < 1) || (height && *height < 1)) {
        logWarning("NativeWindow", "a window side under 1 pixel is refused");
        return;
    }
    if (width) width_ = *width;
    if (height) height_ = *height;
    if (handler_) handler_(width_, height_);
}

void NativeWindow::setResizeHandler(std::function<void(int, int)> handler) {
    handler_ = std::move(handler);
}

void NativeWindow::notifyResized(int width, int height) {
    // The handler is not called, as the size comes from the window itself.
    width_ = width;
    height_ = height;
}

void NativeWindow::reset(int width, int height) {
    width_ = width;
    height_ = height;
    handler_ = nullptr;
}

}  // namespace runtime
