#include "runtime/desktop/Viewport.h"

#include <algorithm>

namespace runtime {

Viewport computeViewport(ScaleMode mode, int windowWidth, int windowHeight, double stageWidth,
                         double stageHeight) {
    Viewport v;
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return v;
    const double sx = windowWidth / stageWidth;
    const double sy = windowHeight / stageHeight;
    switch (mode) {
        case ScaleMode::NoScale:
            return v;
        case ScaleMode::ExactFit:
            v.scaleX = sx;
            v.scaleY = sy;
            return v;
        case ScaleMode::ShowAll:
        case ScaleMode::NoBorder: {
            const double s = mode == ScaleMode::ShowAll ? std::min(sx, sy) : std::max(sx, sy);
            v.scaleX = v.scaleY = s;
            v.offsetX = (windowWidth - stageWidth * s) / 2;
            v.offsetY = (windowHeight - stageHeight * s) / 2;
            return v;
        }
    }
    return v;
}

}  // namespace runtime
