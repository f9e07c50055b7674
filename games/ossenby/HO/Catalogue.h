#pragma once
// Ossenby's scene classes by scene art number.
#include "engine/level/SceneCatalogue.h"

namespace ossenby::HO {

const engine::SceneCatalogue& sceneCatalogue();

}  // namespace ossenby::HO
