/*
 * Computes the scale and offset that place a stage in a window. The align is turned into a share
 * of the free space on each axis, and that share multiplies whatever space the chosen scale
 * leaves. The result also serves in reverse, to map pointer positions back to the stage.
 */
#include "runtime/desktop/Viewport.h"

#include <algorithm>

namespace runtime {
namespace {

// Share of the free space that goes before the stage: 0 at the start edge, 1 at the end.
double horizontalShare(StageAlign a) {
    switch (a) {
        case StageAlign::Left:
        case StageAlign::TopLeft:
        case StageAlign::BottomLeft:
            return 0;
        case StageAlign::Right:
        case StageAlign::TopRight:
        case StageAlign::BottomRight:
            return 1;
        // Top, Bottom and Center name no horizontal edge, so they are centred on this axis.
        default:
            return 0.5;
    }
}

double verticalShare(StageAlign a) {
    switch (a) {
        case StageAlign::Top:
        case StageAlign::TopLeft:
        case StageAlign::TopRight:
            return 0;
        case StageAlign::Bottom:
        case StageAlign::BottomLeft:
        case StageAlign::BottomRight:
            return 1;
        default:
            return 0.5;
    }
}

}  // namespace

Viewport computeViewport(ScaleMode mode, int windowWidth, int windowHeight, double stageWidth,
                         double stageHeight, StageAlign align) {
    Viewport v;
    // Without a usable size the identity viewport is returned; this avoids dividing by zero here
    // and keeps the scales nonzero for toStageX and toStageY.
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return v;
    const double sx = windowWidth / stageWidth;
    const double sy = windowHeight / stageHeight;
    switch (mode) {
        case ScaleMode::NoScale:
            v.offsetX = (windowWidth - stageWidth) * horizontalShare(align);
            v.offsetY = (windowHeight - stageHeight) * verticalShare(align);
            return v;
        case ScaleMode::ExactFit:
            v.scaleX = sx;
            v.scaleY = sy;
            return v;
        case ScaleMode::ShowAll:
        case ScaleMode::NoBorder: {
            // For a 500x400 stage in a 1000x600 window the ratios are 2 and 1.5. showAll takes
            // 1.5: the stage covers 750x600, and centred it starts at x 125. noBorder takes 2: it
            // covers 1000x800 and starts at y -100, cropped above and below.
            const double s = mode == ScaleMode::ShowAll ? std::min(sx, sy) : std::max(sx, sy);
            v.scaleX = v.scaleY = s;
            v.offsetX = (windowWidth - stageWidth * s) * horizontalShare(align);
            v.offsetY = (windowHeight - stageHeight * s) * verticalShare(align);
            return v;
        }
    }
    return v;
}

}  // namespace runtime
