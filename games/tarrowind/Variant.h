#pragma once
// Tarrowind's variant: its settings, rules, panel, flow, screens, fonts and texts on the engine.
#include "engine/core/GameVariant.h"

namespace tarrowind {

const engine::GameVariant& gameVariant();

}  // namespace tarrowind
