#pragma once
// Engine tests start from the load values of one game on a manual clock.
#include <gtest/gtest.h>

#include "engine/core/EngineState.h"
#include "runtime/time/Loop.h"
#include "runtime/time/Random.h"

namespace engine::test {

class EngineTest : public ::testing::Test {
  protected:
    void useGame(GameVariant variant) { resetEngineState(variant); }
    void SetUp() override {
        runtime::Loop::current().reset();
        runtime::Loop::current().useManualClock();
        resetEngineState(GameVariant::A);
    }
    void TearDown() override {
        resetEngineState(GameVariant::A);
        runtime::setRandomSource({});
        runtime::Loop::current().reset();
    }
    static void advance(double ms) { runtime::Loop::current().advance(ms); }
};

}  // namespace engine::test
