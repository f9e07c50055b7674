// The stage forgets its pointer targets that have left it (a module unload asks for it, so
// that nothing of the module's objects outlives its code); targets still on it stay.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {
namespace {

TEST_F(StageTest, DroppingTargetsForgetsOnlyThoseOffTheStage) {
    struct Case {
        const char* what;
        bool takenOff;  // the sprite leaves the stage before the drop
        int doubleClicks;
    };
    for (const Case c : {Case{"still on the stage", false, 1}, Case{"taken off", true, 0}}) {
        SCOPED_TRACE(c.what);
        auto box = boxSprite("box", 0, 0, 100, 100);
        box->setDoubleClickEnabled(true);
        int doubles = 0;
        box->addEventListener(MouseEvent::DOUBLE_CLICK, [&](Event&) { ++doubles; });
        stage->addChild(box);
        tap(50, 50);
        if (c.takenOff) stage->removeChild(box.get());
        stage->dropTargetsOffStage();
        if (c.takenOff) stage->addChild(box);
        tap(50, 50);  // a second tap at once: a double click unless the first was forgotten
        EXPECT_EQ(doubles, c.doubleClicks);
        stage->removeChild(box.get());
        Loop::current().advance(1000);
    }
}

}  // namespace
}  // namespace runtime
