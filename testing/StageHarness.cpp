/*
 * Drives a stage on the loop's manual clock, so that a test decides when time passes. The
 * constructor brings the loop to a known state before the stage exists, and the destructor drops
 * the stage before it resets the loop. Gestures are built from single pointer calls, with
 * advance() between them where time has to pass.
 */
#include "testing/StageHarness.h"

#include <algorithm>

#include "runtime/time/Loop.h"

namespace runtime::testing {

StageHarness::StageHarness(double width, double height) {
    Loop::current().reset();
    Loop::current().useManualClock();
    stage_ = Stage::create(width, height);
}

StageHarness::~StageHarness() {
    stage_.reset();
    Loop::current().reset();
}

void StageHarness::advance(double ms) {
    Loop::current().advance(ms);
}

void StageHarness::advanceFrames(int n) {
    const double frameMs = 1000.0 / Loop::current().frameRate();
    for (int i = 0; i < n; ++i) Loop::current().advance(frameMs);
}

void StageHarness::pointerDown(const Point& p) {
    stage_->pointerDown(p.x, p.y);
}
void StageHarness::pointerMove(const Point& p) {
    stage_->pointerMove(p.x, p.y);
}
void StageHarness::pointerUp(const Point& p) {
    stage_->pointerUp(p.x, p.y);
}

void StageHarness::tap(double x, double y) {
    stage_->pointerMove(x, y);
    stage_->pointerDown(x, y);
    stage_->pointerUp(x, y);
}

void StageHarness::doubleTap(double x, double y, double gapMs) {
    tap(x, y);
    advance(gapMs);
    tap(x, y);
}

void StageHarness::drag(const Point& from, const Point& to, int steps, double msPerStep) {
    // Zero or negative steps become one, which keeps the division below defined. From x 0 to 100
    // in 4 steps the moves land on 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    stage_->pointerMove(from.x, from.y);
    stage_->pointerDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        advance(msPerStep);
        const double t = double(i) / steps;
        stage_->pointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    stage_->pointerUp(to.x, to.y);
}

bool StageHarness::pressKey(std::uint32_t keyCode) {
    // Kept in a variable so that the key is released whatever keyDown returned.
    const bool result = stage_->keyDown(keyCode);
    stage_->keyUp(keyCode);
    return result;
}

std::shared_ptr<DisplayObject> StageHarness::find(std::string_view path) const {
    return find(*stage_, path);
}

std::shared_ptr<DisplayObject> StageHarness::find(const DisplayObjectContainer& from,
                                                  std::string_view path) {
    const DisplayObjectContainer* at = &from;
    std::shared_ptr<DisplayObject> found;
    // Empty names are skipped, so "/root//menu/" finds the same object as "root/menu", and a path
    // without names gives null. A name below an object that is no container gives null too.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        if (!at) return nullptr;
        found = at->getChildByName(name);
        if (!found) return nullptr;
        at = dynamic_cast<const DisplayObjectContainer*>(found.get());
    }
    return found;
}

Point StageHarness::centreOf(const DisplayObject& object) {
    const Rectangle b = object.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace runtime::testing
