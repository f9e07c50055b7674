#pragma once
// Where the stage lands in a window of another size, by the stage's scale mode.
#include "runtime/display/StageModes.h"

namespace runtime {

struct Viewport {
    double offsetX = 0;  // window pixel of the stage's top-left corner
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;

    double toStageX(double windowX) const { return (windowX - offsetX) / scaleX; }
    double toStageY(double windowY) const { return (windowY - offsetY) / scaleY; }
};

// showAll: uniform, whole stage visible, letterboxed; noBorder: uniform, fills the window,
// cropped; exactFit: stretched to the window; noScale: 1:1 (the stage takes the window's
// size). Where the stage and the window differ, the align places the stage: centred by
// default, or against the named edges ("TL": top-left corners together).
Viewport computeViewport(ScaleMode mode, int windowWidth, int windowHeight, double stageWidth,
                         double stageHeight, StageAlign align = StageAlign::Center);

}  // namespace runtime
