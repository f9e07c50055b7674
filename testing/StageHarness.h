#pragma once
// A headless stage for tests: the loop on its manual clock, a stage (1024 x 600 by default),
// scripted pointer input at stage points and lookup of display objects by name paths.
//
// Taps take no loop time: two taps on a target with doubleClickEnabled within
// Stage::kDoubleClickMs of loop time make a double click. advance() between them if that
// is not wanted.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"

namespace runtime::testing {

class StageHarness {
  public:
    // Resets the loop (manual clock at 0) and creates the stage.
    explicit StageHarness(double width = 1024, double height = 600);
    // Drops the stage and resets the loop.
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    void advance(double ms);    // runs timers and frames due on the manual clock
    void advanceFrames(int n);  // n frames at the loop's frame rate

    void pointerDown(const Point& p);
    void pointerMove(const Point& p);
    void pointerUp(const Point& p);
    void tap(double x, double y);
    void tap(const Point& p) { tap(p.x, p.y); }
    // Two taps gapMs apart (a double click on a target with doubleClickEnabled).
    void doubleTap(double x, double y, double gapMs = 100);
    // Down at from, `steps` moves to `to` (msPerStep apart), up at to.
    void drag(const Point& from, const Point& to, int steps = 10, double msPerStep = 16);
    bool pressKey(std::uint32_t keyCode);  // down and up; false when keyDown was prevented

    // The object at a path of child names from the stage ("root/menu/btnPlay"); null if none.
    std::shared_ptr<DisplayObject> find(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> findAs(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    static std::shared_ptr<DisplayObject> find(const DisplayObjectContainer& from,
                                               std::string_view path);

    // The centre of an object's bounds on the stage (where to tap it).
    static Point centreOf(const DisplayObject& object);

  private:
    std::shared_ptr<Stage> stage_;
};

}  // namespace runtime::testing
