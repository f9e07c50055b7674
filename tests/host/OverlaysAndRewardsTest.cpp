// The overlays and the rewarded-video manager in a hosted run: the overlays that launch
// setting `ovr` names, driven by the game states; their actions reaching the game host; and
// the rewarded results reaching the hosted game as container messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "Recorders.h"
#include "engagement/ActionManager.h"
#include "engagement/MenuScreenManager.h"
#include "engagement/OverlayManager.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/render/Snapshot.h"
#include "services/DeviceSharedObject.h"
#include "testing/TestOutput.h"

namespace host::testing {
namespace {

using engagement::ActionManager;
using engagement::OverlayManager;
using V = runtime::Value;
using L = runtime::ValueList;

struct RecordingLinks : hostbase::IURLHandler {
    explicit RecordingLinks(Calls& c) : calls(c) {}
    void handleURL(const hostbase::SimpleURL& url) override {
        calls.push_back("open " + url.toString());
    }
    Calls& calls;
};

// Keeps the game's own opt-in, so that a test can run it as the manager would.
struct KeepingRewarded : RecordingRewarded {
    using RecordingRewarded::RecordingRewarded;
    void supplyRewardUI(ShowRewardUI show) override { kept = std::move(show); }
    ShowRewardUI kept;
};

class OverlaysAndRewardsTest : public HostingFixture {
  protected:
    // The pack hosted, past the launcher's intro, with the sample overlay as `ovr` gives it.
    void startWithOverlays(const std::string& ovr) {
        startWith(
            {{"spl", "false"}, {"ovr", ovr}, {"var", "reminderKey,remindMe|channelName,Velmora"}});
        finishStartup();
        harness_.advance(2);
        ASSERT_TRUE(gameHost().apiProxy) << hostLog();
        harness_.advance(2100);
    }
    static std::string shownPattern() {
        std::string out;
        for (const auto& o : OverlayManager::overlays()) out += o->shown() ? '1' : '0';
        return out;
    }
    static std::size_t count(const runtime::LogCapture& log, const std::string& text) {
        std::size_t n = 0;
        for (const auto& l : log.lines()) n += l.message.find(text) != std::string::npos;
        return n;
    }
    V call(const std::string& name, L args = {}) {
        return gameHost().apiProxy->apiClass->callStatic("apiCall", {V(name), V(std::move(args))});
    }
};

TEST_F(OverlaysAndRewardsTest, TheSampleOverlayFollowsTheGameStates) {
    startWithOverlays("sampleOverlay;sampleOverlay,bottom,left;");
    const auto& overlays = OverlayManager::overlays();
    ASSERT_EQ(overlays.size(), 3u);
    EXPECT_TRUE(overlays[0]->assetsLoaded());
    EXPECT_TRUE(overlays[1]->assetsLoaded());
    EXPECT_TRUE(overlays[2]->failed());  // the empty item after the last ";"
    EXPECT_EQ(shownPattern(), "000");

    hostServices().reportGameState("main_menu");
    EXPECT_EQ(shownPattern(), "110");
    EXPECT_EQ(overlays[1]->menuManager()->x(), 0);
    EXPECT_EQ(overlays[1]->menuManager()->y(), 600 - 135);
    const auto picture = runtime::snapshot(harness_.stage(), 1024, 600, 0xFF000000);
    (void)picture.writePng(runtime::testing::testOutputFolder("host") /
                           "sample_overlays_at_main_menu.png");

    hostServices().reportGameState("playing");
    EXPECT_EQ(shownPattern(), "000");
    hostServices().reportGameState("game_end");
    EXPECT_EQ(shownPattern(), "110");
    // The close button of the one at the top right closes both of that name.
    harness_.tap(1024 - 450 + 404 + 16, 12 + 16);
    EXPECT_EQ(shownPattern(), "000");
    EXPECT_TRUE(overlays[0]->closedByUser);
    EXPECT_TRUE(overlays[1]->closedByUser);
    // It is no notify overlay: the next main menu shows it again.
    hostServices().reportGameState("main_menu");
    EXPECT_EQ(shownPattern(), "110");
}

TEST_F(OverlaysAndRewardsTest, AStorePageActionGoesThroughTheStoreLinkHandler) {
    startWithOverlays("sampleOverlay");
    runtime::clearRecordedUrls();
    Calls links;
    const auto& ctx = gameHost().context();
    ctx->urlHandler = std::make_shared<RecordingLinks>(links);
    ctx->directLinks = {{"com.brenwick.ossenby", "https://store.example/ossenby"}};
    ctx->defaultDirectLink = "NA";
    const struct {
        const char* action;
        Calls opened;
    } cases[] = {
        {"openApp,com.brenwick.ossenby", {"open https://store.example/ossenby"}},
        {"openApp,com.unlisted.game", {}},
        {"openApp,javascript:alert(1)", {}},
        {"openApp,../../etc/passwd", {}},
        {"openApp", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        links.clear();
        ActionManager::doAction(c.action);
        EXPECT_EQ(links, c.opened);
    }
    EXPECT_TRUE(logged("open app purchase with:com.brenwick.ossenby"));
    EXPECT_TRUE(runtime::recordedUrls().empty());  // nothing went round the handler
}

TEST_F(OverlaysAndRewardsTest, RewardedResultsReachTheGame) {
    runtime::LogCapture log;
    startWithOverlays("sampleOverlay");
    ActionManager::doAction("rewardedVideoSuccess");
    EXPECT_TRUE(log.contains("on container message:rewardVideoComplete/1"));
    ActionManager::doAction("rewardedVideoFail");
    EXPECT_TRUE(log.contains("on container message:rewardVideoFail/1"));
    // The game's own calls: with no rewarded network, the request fails at once.
    EXPECT_EQ(count(log, "on container message:rewardVideoFail/1"), 1u);
    EXPECT_TRUE(call("isRewardedVideoAvailable", {V("help")}).deepEquals(V(false)));
    call("requestRewardedVideo");
    EXPECT_EQ(count(log, "on container message:rewardVideoFail/1"), 2u);
}

TEST_F(OverlaysAndRewardsTest, TheGamesOwnOptInGetsTheVideoTypeAndTitle) {
    startWithOverlays("sampleOverlay");
    Calls calls;
    const auto rewarded = std::make_shared<KeepingRewarded>(calls);
    QVGameWrapper::rewardAdManager = rewarded;
    L got;
    call("supplyRewardUI", {V(runtime::ValueFunction([&got](const L& a) {
             got = a;
             return V();
         }))});
    ASSERT_TRUE(rewarded->kept);
    rewarded->kept("help", "Good job!");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].toString(), "help");
    EXPECT_EQ(got[1].toString(), "Good job!");
    call("supplyRewardUI", {V(42)});  // no function: no opt-in
    EXPECT_FALSE(rewarded->kept);
}

}  // namespace
}  // namespace host::testing
