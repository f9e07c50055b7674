/*
 * Compares the stage's modes with the last ones seen; the optionals start empty and equal no mode,
 * so the first update() returns true.
 */
#include "runtime/desktop/StageFollower.h"

#include "runtime/display/Stage.h"

namespace runtime {

bool StageFollower::update(Stage& stage, int windowWidth, int windowHeight) {
    if (mode_ == stage.scaleMode() && align_ == stage.align()) return false;
    // Tested before mode_ is overwritten. An align change within noScale leaves the stage's size
    // alone.
    const bool toNoScale = stage.scaleMode() == ScaleMode::NoScale && mode_ != ScaleMode::NoScale;
    mode_ = stage.scaleMode();
    align_ = stage.align();
    if (toNoScale) stage.setSize(windowWidth, windowHeight);
    return true;
}

void StageFollower::windowResized(Stage& stage, int windowWidth, int windowHeight) {
    if (stage.scaleMode() == ScaleMode::NoScale) stage.setSize(windowWidth, windowHeight);
}

}  // namespace runtime
