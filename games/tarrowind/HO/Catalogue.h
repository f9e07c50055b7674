#pragma once
// Tarrowind's scene classes by scene art number.
#include "engine/level/SceneCatalogue.h"

namespace tarrowind::HO {

const engine::SceneCatalogue& sceneCatalogue();

}  // namespace tarrowind::HO
