// The overlays and the rewarded-video manager in a hosted run: the overlays that launch
// setting `ovr` names, driven by the game states; their actions reaching the game host; and
// the rewarded results reaching the hosted game as container messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "Recorders.h"
#include "engagement/ActionManager.h"
#include "engagement/MenuScreen.h"
#include "engagement/MenuScreenManager.h"
#include "engagement/OverlayManager.h"
#include "engagement/XMLOverlay.h"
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
    ASSERT_EQ(overlays.size(), 4u);  // and the desktop's test messages
    EXPECT_TRUE(overlays[0]->assetsLoaded());
    EXPECT_TRUE(overlays[1]->assetsLoaded());
    EXPECT_TRUE(overlays[2]->failed());  // the empty item after the last ";"
    EXPECT_EQ(shownPattern(), "0000");

    hostServices().reportGameState("main_menu");
    EXPECT_EQ(shownPattern(), "1100");
    EXPECT_EQ(overlays[1]->menuManager()->x(), 0);
    EXPECT_EQ(overlays[1]->menuManager()->y(), 600 - 135);
    const auto picture = runtime::snapshot(harness_.stage(), 1024, 600, 0xFF000000);
    (void)picture.writePng(runtime::testing::testOutputFolder("host") /
                           "sample_overlays_at_main_menu.png");

    hostServices().reportGameState("playing");
    EXPECT_EQ(shownPattern(), "0000");
    hostServices().reportGameState("game_end");
    EXPECT_EQ(shownPattern(), "1100");
    // The close button of the one at the top right closes both of that name.
    harness_.tap(1024 - 450 + 404 + 16, 12 + 16);
    EXPECT_EQ(shownPattern(), "0000");
    EXPECT_TRUE(overlays[0]->closedByUser);
    EXPECT_TRUE(overlays[1]->closedByUser);
    // It is no notify overlay: the next main menu shows it again.
    hostServices().reportGameState("main_menu");
    EXPECT_EQ(shownPattern(), "1100");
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

// The pack's two notify overlays and the desktop's test-message overlay in a hosted run.
class NotifyOverlaysTest : public OverlaysAndRewardsTest {
  protected:
    void startNotify() {
        startWith({{"spl", "false"},
                   {"ovr", "notifyDynamic;notifyHiddenObject"},
                   {"var", "notifyChannel,notifyVelmora|channelName,Velmora"}});
        finishStartup();
        harness_.advance(2);
        ASSERT_TRUE(gameHost().apiProxy) << hostLog();
        harness_.advance(2100);
    }
    // The app quits and starts again: the synced store keeps what it held on disk.
    void restart() {
        if (wrapper_ && wrapper_->parent()) wrapper_->parent()->removeChild(wrapper_);
        wrapper_.reset();
        QVGameWrapper::resetForTests();
        ALSettings::clear();
        GameConfig::clear();
        OverlayManager::resetForTests();
        services::QVGameDataAPI::resetForTests();
        runtime::SharedStore::resetForTests();
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        deviceLog_ = runtime::FakeExtension::install("com.brisklet.wrappertools");
        startNotify();
    }
    static std::shared_ptr<engagement::XMLOverlay> overlay(const std::string& name) {
        for (const auto& o : OverlayManager::overlays())
            if (o->overlayName == name) return o;
        return nullptr;
    }
    // The id of the menu the overlay shows, or "" when it is off the stage.
    static std::string menuOf(const std::string& name) {
        const auto o = overlay(name);
        if (!o || !o->shown() || !o->menuManager() || !o->menuManager()->currentMenu()) return "";
        return o->menuManager()->currentMenu()->renderData.attribute("id").value();
    }
    std::string menus() { return menuOf("notifyDynamic") + "/" + menuOf("notifyHiddenObject"); }
    void snapshot(const std::string& file) {
        const auto picture = runtime::snapshot(harness_.stage(), 1024, 600, 0xFF3A5A40);
        (void)picture.writePng(runtime::testing::testOutputFolder("host") / file);
    }
};

TEST_F(NotifyOverlaysTest, TheNotifyTogglesAreStoredAndCloseForTheRun) {
    startNotify();
    ASSERT_TRUE(overlay("notifyDynamic") && overlay("notifyDynamic")->assetsLoaded());
    ASSERT_TRUE(overlay("notifyHiddenObject") && overlay("notifyHiddenObject")->assetsLoaded());
    EXPECT_EQ(menus(), "/");
    hostServices().reportGameState("main_menu");
    EXPECT_EQ(menus(), "102/102");
    snapshot("notify_overlays_no.png");

    // A tap on each panel: "101" shows and the store holds "true" under each key.
    harness_.tap(1024 - 450 + 200, 60);
    harness_.tap(300, 60);
    EXPECT_EQ(menus(), "101/101");
    EXPECT_TRUE(services::DeviceSharedObject::isFlagSet("notifyHiddenObject"));
    EXPECT_TRUE(services::DeviceSharedObject::isFlagSet("notifyVelmora"));
    snapshot("notify_overlays_yes.png");

    restart();
    hostServices().reportGameState("main_menu");
    EXPECT_EQ(menus(), "101/101");

    // The close button of notifyDynamic: closed at every later location of the run.
    harness_.tap(1024 - 450 + 400 + 16, 16);
    EXPECT_TRUE(overlay("notifyDynamic")->closedByUser);
    for (const char* state : {"main_menu", "playing", "game_end", "main_menu"}) {
        SCOPED_TRACE(state);
        hostServices().reportGameState(state);
        EXPECT_EQ(menuOf("notifyDynamic"), "");
    }
    EXPECT_EQ(menuOf("notifyHiddenObject"), "101");
}

TEST_F(NotifyOverlaysTest, DesktopTestMessagesShowUntilClosed) {
    startNotify();
    ASSERT_EQ(gameHost().context()->getPlatformName(), "desktop");
    const auto message = overlay("desktopMessage");
    ASSERT_TRUE(message && message->assetsLoaded()) << hostLog();
    const struct {
        const char* name;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"advert", [this] { hostServices().showAdvertisement("gameEndScreen"); },
         "Full screen ad called with location:\ngameEndScreen"},
        {"scores", [this] { hostServices().displayScoreboard("best"); },
         "Display Leaderboard with id:\nbest"},
        {"achievement", [this] { hostServices().reportGameState("level_end"); }, "level_end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        ASSERT_TRUE(message->shown());
        EXPECT_NE(GameConfig::getVariable("testingMessage").value_or("").find(c.text),
                  std::string::npos);
        if (std::string(c.name) == "advert") snapshot("desktop_test_message.png");
        // It stays up through the next game states until its close button.
        hostServices().reportGameState("playing");
        hostServices().reportGameState("main_menu");
        EXPECT_TRUE(message->shown());
        harness_.tap((1024 - 600) / 2 + 554 + 16, (600 - 260) / 2 + 14 + 16);
        EXPECT_FALSE(message->shown());
    }
}

}  // namespace
}  // namespace host::testing
