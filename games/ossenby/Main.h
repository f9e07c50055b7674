#pragma once
// The game's root, which makes its controller.
#include "Controller.h"
#include "engine/GameMain.h"

namespace ossenby {

class Main : public engine::GameRoot<Controller> {};

}  // namespace ossenby
