#pragma once
// The game's root, which makes its controller.
#include "Controller.h"
#include "engine/GameMain.h"

namespace tarrowind {

class Main : public engine::GameRoot<Controller> {};

}  // namespace tarrowind
