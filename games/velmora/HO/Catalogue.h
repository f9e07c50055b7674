#pragma once
// Velmora's scene classes by scene art number.
#include "engine/level/SceneCatalogue.h"

namespace velmora::HO {

const engine::SceneCatalogue& sceneCatalogue();

}  // namespace velmora::HO
