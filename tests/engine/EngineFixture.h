#pragma once
// Engine tests start from the load values of one game on a manual clock.
#include <gtest/gtest.h>

#include "engine/core/EngineState.h"
#include "runtime/time/Loop.h"
#include "runtime/time/Random.h"
#include "testing/engine/Games.h"

namespace engine::test {

using testing::Game;
using testing::nameOf;
using testing::variantOf;

class EngineTest : public ::testing::Test {
  protected:
    void useGame(Game game) { resetEngineState(variantOf(game)); }
    void SetUp() override {
        runtime::Loop::current().reset();
        runtime::Loop::current().useManualClock();
        useGame(Game::Velmora);
    }
    void TearDown() override {
        useGame(Game::Velmora);
        runtime::setRandomSource({});
        runtime::Loop::current().reset();
    }
    static void advance(double ms) { runtime::Loop::current().advance(ms); }
};

}  // namespace engine::test
