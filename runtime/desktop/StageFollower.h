#pragma once
// Keeps a window's view of the stage current: a scale mode or align set after start-up takes
// effect at the next frame, and under noScale the stage takes the window's size, at the switch
// and at every resize.
#include <optional>

#include "runtime/display/StageModes.h"

namespace runtime {

class Stage;

class StageFollower {
  public:
    // Once per turn; true when the stage's modes changed and the window must present again.
    bool update(Stage& stage, int windowWidth, int windowHeight);
    void windowResized(Stage& stage, int windowWidth, int windowHeight);

  private:
    std::optional<ScaleMode> mode_;
    std::optional<StageAlign> align_;
};

}  // namespace runtime
