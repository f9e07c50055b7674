#pragma once
// A flow controller over no front screens and a story of two chapters, with the steps of a
// scene play's end open to the test.
#include <memory>

#include "engine/flow/FlowController.h"

namespace engine::test {

inline const FrontScreenContent& noFront() {
    static const FrontScreenContent front{};
    return front;
}

inline const FlowContent& twoChapters() {
    static const FlowContent flow{{}, {{"S:first of one", "B:second of one"}, {"V:only of two"}}};
    return flow;
}

// Opens the steps of a scene play's end to the test.
class TestController : public FlowController {
  public:
    TestController() : FlowController(noFront(), twoChapters(), nullptr) {}
    using FlowController::onSceneFinished;
};

}  // namespace engine::test
