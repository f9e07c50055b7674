#pragma once
// Tarrowind's menu, settings and credits: tables, titles and credits.
#include "engine/screens/FrontScreenContent.h"

namespace tarrowind {

const engine::FrontScreenContent& frontScreens();

}  // namespace tarrowind
