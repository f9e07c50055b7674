#pragma once
// The demonstration stage: shapes, a gradient, a bitmap, text, an item picture, a button
// that reacts to the pointer and a tween.
#include "runtime/display/Stage.h"

namespace player {

void buildDemoStage(runtime::Stage& stage);

}  // namespace player
