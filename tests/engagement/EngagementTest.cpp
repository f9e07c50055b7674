/*
 * Checks how overlays, the newsletter button and the daily-level updater behave when no pack has
 * arrived and no server has been set up. The first is followed through the debug lines it prints,
 * the others through their state and what stands on the stage. Overlays, settings and the
 * retention instance are static and outlive a test, so the fixture clears them at its end.
 */
#include <gtest/gtest.h>

#include "engagement/DailyLevelUpdater.h"
#include "engagement/OverlayManager.h"
#include "engagement/RetentionManager.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "testing/StageHarness.h"

namespace engagement {
namespace {

class EngagementTest : public ::testing::Test {
  protected:
    EngagementTest() {
        // The sink writes into this fixture, so the destructor has to put the previous one back
        // before lines_ is gone.
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines_.emplace_back(l); });
    }
    ~EngagementTest() override {
        hostbase::setDebugLineSink(previous_);
        OverlayManager::resetForTests();
        hostbase::ALSettings::clear();
        RetentionManager::INSTANCE.reset();
    }
    runtime::testing::StageHarness harness_;
    hostbase::DebugLineSink previous_;
    std::vector<std::string> lines_;
};

TEST_F(EngagementTest, OverlaysKeepTheirLocationUntilLoaded) {
    OverlayManager::checkOverlaysWithGameLocation("main_menu");  // none registered
    // The first field names both the overlay and its pack: "promo,bottom,right" asks for
    // promo.pack.
    OverlayManager::registerOverlay("promo,bottom,right");
    OverlayManager::registerOverlay("news");
    OverlayManager::checkOverlaysWithGameLocation("level_end");
    ASSERT_EQ(OverlayManager::overlays().size(), 2u);
    const auto& promo = *OverlayManager::overlays()[0];
    EXPECT_EQ(promo.overlayName, "promo");
    EXPECT_FALSE(promo.assetsLoaded());
    // The location is kept although the assets are not there yet. Each of the two overlays prints
    // its own "game location" line; the check before any was registered printed none.
    EXPECT_EQ(promo.currentGameLocation(), "level_end");
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          "Check overlay with location of:main_menu",
                          "registering overlay:promo,bottom,right", "Loading:promo.pack",
                          "registering overlay:news", "Loading:news.pack",
                          "Check overlay with location of:level_end", "game location:level_end",
                          "game location:level_end"}));
}

TEST_F(EngagementTest, NewsletterButtonFollowsTheMainMenu) {
    RetentionManager::receiveGameState("main_menu");  // no instance: nothing
    RetentionManager::create();
    RetentionManager::receiveGameState("main_menu");
    EXPECT_FALSE(RetentionManager::INSTANCE->buttonShown());  // sign-up off
    hostbase::ALSettings::setSetting("eml", "name,News;list,weekly");
    // Made anew after the setting is stored, so that the new instance starts with the sign-up
    // switched on.
    RetentionManager::create();
    RetentionManager::receiveGameState("main_menu");
    EXPECT_TRUE(RetentionManager::INSTANCE->buttonShown());
    RetentionManager::receiveGameState("playing");
    EXPECT_FALSE(RetentionManager::INSTANCE->buttonShown());
}

TEST_F(EngagementTest, DailyLevelUpdaterEndsOnceWithoutItsServer) {
    int calls = 0;
    // The completion throws on purpose: the updater must still finish, take its screen down and
    // not call again during the long advance at the end.
    DailyLevelUpdater updater(harness_.stage(), "velmora", [&] {
        ++calls;
        throw std::runtime_error("dropped");
    });
    EXPECT_TRUE(harness_.find("dailyLevelUpdate"));
    harness_.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(updater.finished());
    EXPECT_FALSE(harness_.find("dailyLevelUpdate"));
    harness_.advance(1000);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engagement
