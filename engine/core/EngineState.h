#pragma once
// The engine's statics live once per game module and start at their load values whenever the
// module is loaded. Tests, which keep one process, put them back with resetEngineState.
#include "engine/core/GameVariant.h"

namespace engine {

// Every engine static back at its load value for the variant: the settings and state of
// Constants, the countdown's instance slot, the running level, the save name and the sounds.
void resetEngineState(GameVariant variant);

}  // namespace engine
