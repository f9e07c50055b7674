#pragma once
// Ossenby's content for the screens of its flow: its map and, with a story, its dialogue.
#include "engine/flow/FlowContent.h"

namespace ossenby {

const engine::FlowContent& flowScreens();

}  // namespace ossenby
