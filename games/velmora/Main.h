#pragma once
// The game's root, which makes its controller.
#include "Controller.h"
#include "engine/GameMain.h"

namespace velmora {

class Main : public engine::GameRoot<Controller> {};

}  // namespace velmora
