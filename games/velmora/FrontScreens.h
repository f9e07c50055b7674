#pragma once
// Velmora's menu, settings and credits: tables, titles and credits.
#include "engine/screens/FrontScreenContent.h"

namespace velmora {

const engine::FrontScreenContent& frontScreens();

}  // namespace velmora
