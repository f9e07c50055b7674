#pragma once
// Velmora's content for the screens of its flow: its map and, with a story, its dialogue.
#include "engine/flow/FlowContent.h"

namespace velmora {

const engine::FlowContent& flowScreens();

}  // namespace velmora
