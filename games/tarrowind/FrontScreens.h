#pragma once
// Tarrowind's menu, settings and credits: tables, titles and credits.
#include "engine/FrontScreenContent.h"

namespace tarrowind {

const engine::FrontScreenContent& frontScreens();

}  // namespace tarrowind
