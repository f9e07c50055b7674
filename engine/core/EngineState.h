#pragma once
// The engine's statics live once per game module and start at their load values whenever the
// module is loaded. Tests, which keep one process, put them back with resetEngineState.
namespace engine {

struct GameVariant;

// Every engine static back at its load value for the variant: the settings and state of
// Constants, the countdown's instance slot, the running level, the save name and the sounds.
void resetEngineState(const GameVariant& variant);

}  // namespace engine
