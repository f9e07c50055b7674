#pragma once
// Velmora's variant: its settings, rules, panel, flow, screens, fonts and texts on the engine.
#include "engine/core/GameVariant.h"

namespace velmora {

const engine::GameVariant& gameVariant();

}  // namespace velmora
