#pragma once
// Ossenby's menu, settings and credits: tables, titles and credits.
#include "engine/screens/FrontScreenContent.h"

namespace ossenby {

const engine::FrontScreenContent& frontScreens();

}  // namespace ossenby
