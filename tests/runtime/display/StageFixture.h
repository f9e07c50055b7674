/*
 * Gives display tests a stage of 1024 by 600, ways to press and query it, and filled boxes to put
 * on it. The loop is shared by whoever asks for the current one, so it is reset on both sides of a
 * test; the stage is created after the first reset and let go before the last.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace runtime {

// A stage on the manual clock, rebuilt for each test.
class StageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::current().reset();
        Loop::current().useManualClock();
        stage = Stage::create(1024, 600);
    }
    void TearDown() override {
        stage.reset();
        Loop::current().reset();
    }
    // Press and release at one point with no time between them, which the stage turns into a
    // click.
    void tap(double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    // Reports the stage as "stage" whatever name it has been given.
    std::string targetName(double x, double y) {
        const auto t = stage->hitTarget({x, y});
        return t.get() == stage.get() ? "stage" : t->name();
    }

    std::shared_ptr<Stage> stage;
};

// A sprite with a filled rectangle.
inline std::shared_ptr<Sprite> boxSprite(const std::string& name, double x, double y, double w,
                                         double h, double fillAlpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(0x336699, fillAlpha);
    // Drawn from the sprite's own origin, so x and y place the box and local coordinates start at
    // its top left corner.
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

inline std::shared_ptr<Shape> boxShape(const std::string& name, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

}  // namespace runtime
