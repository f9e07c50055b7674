#pragma once
// Ossenby's variant: its settings, rules, panel, flow, screens, fonts and texts on the engine.
#include "engine/core/GameVariant.h"

namespace ossenby {

const engine::GameVariant& gameVariant();

}  // namespace ossenby
