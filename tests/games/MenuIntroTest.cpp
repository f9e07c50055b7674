// Game A's logo intro, frame by frame at the games' frame rate, against its times from the
// menu's construction; the menu is built between two frames, as a module's start may do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/screens/Menu.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/time/Ease.h"
#include "runtime/time/Loop.h"
#include "testing/StageHarness.h"
#include "velmora/FrontScreens.h"

namespace gamestest {
namespace {

struct IntroState {
    double cover, logoAlpha, logoScaleX, logoScaleY;
    bool buttonsShown;
};

// The intro as its times give it (seconds from construction, the tweens' default easing).
IntroState expectedAt(double t) {
    const auto phase = [t](double from, double length) {
        return runtime::applyEase(runtime::Ease::Default,
                                  std::clamp((t - from) / length, 0.0, 1.0));
    };
    IntroState s{1 - phase(0, 0.2), phase(0.2, 0.3), 0.5 + 0.5 * phase(0.2, 0.3),
                 0.5 + 0.5 * phase(0.2, 0.3), t >= 0.9};
    if (t >= 0.5) s.logoScaleX = 1 - 0.2 * phase(0.5, 0.2);
    if (t >= 0.7) s.logoScaleX = 0.8 + 0.2 * phase(0.7, 0.2);
    return s;
}

TEST(VelmoraMenuIntro, FollowsItsTimesFromConstructionFrameByFrame) {
    runtime::testing::StageHarness harness;
    runtime::Loop& loop = runtime::Loop::current();
    loop.setFrameRate(30);  // frames at k / 30 s
    harness.advance(10);    // between two frames
    const double built = loop.msSinceStart();
    const auto menu = std::make_shared<engine::Menu>(velmora::frontScreens().menuTable, true,
                                                     std::make_shared<runtime::SymbolLibrary>());
    harness.stage().addChild(menu);
    const auto cover = menu->part("black");
    const auto logo = menu->part("logo");
    ASSERT_TRUE(cover && logo);
    EXPECT_DOUBLE_EQ(cover->alpha(), 1);
    EXPECT_DOUBLE_EQ(logo->alpha(), 0);
    EXPECT_DOUBLE_EQ(logo->scaleX(), 0.5);

    for (int frame = 1; frame <= 32; ++frame) {
        const double frameMs = frame * 1000.0 / 30;
        harness.advance(frameMs - loop.msSinceStart());
        const double t = (frameMs - built) / 1000;
        SCOPED_TRACE(::testing::Message() << "t = " << t << " s");
        const IntroState want = expectedAt(t);
        EXPECT_NEAR(cover->alpha(), want.cover, 1e-9);
        EXPECT_NEAR(logo->alpha(), want.logoAlpha, 1e-9);
        EXPECT_NEAR(logo->scaleX(), want.logoScaleX, 1e-9);
        EXPECT_NEAR(logo->scaleY(), want.logoScaleY, 1e-9);
        for (const char* button : {"0", "1", "2", "4"})
            EXPECT_DOUBLE_EQ(menu->part(button)->alpha(), want.buttonsShown ? 1 : 0) << button;
    }
    menu->destroy();
}

}  // namespace
}  // namespace gamestest
