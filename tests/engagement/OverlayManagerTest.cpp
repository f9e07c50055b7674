/*
 * Takes the overlay manager through its round on a headless stage: packs are written to a folder,
 * registered by name, loaded by running the loop, then shown or hidden as game locations are
 * passed in. Actions then close overlays, or reach the game host, the rewarded manager and the
 * synced store. Recorders for the host and the rewarded manager share one list of calls. The
 * manager's overlays keep their order of registration, which the shown patterns rely on. The
 * manager is static and is dropped after each test; passing a location is enough to make it, even
 * with no overlay registered.
 */
#include "engagement/OverlayManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engagement/MenuScreenManager.h"
#include "hostapi/IGameHost.h"
#include "hostbase/GameHost.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SharedStore.h"

namespace engagement::testing {
namespace {

using Calls = std::vector<std::string>;

// Writes each call as one line, a verb and its argument, so "openApp" without an id leaves "store
// " with nothing behind it. The list belongs to the fixture and is held by reference, so this host
// must not stay installed once the fixture is gone.
struct RecordingHost : hostapi::IGameHost {
    explicit RecordingHost(Calls& c) : calls(c) {}
    void notifyGame(const std::string& m) override { calls.push_back("notify " + m); }
    void onOpenAppPurchasePage(const std::string& id) override { calls.push_back("store " + id); }
    Calls& calls;
};

// Records the two results; nothing else of a rewarded manager is used by the overlays.
struct RecordingRewarded : hostapi::IRewardAdManager {
    explicit RecordingRewarded(Calls& c) : calls(c) {}
    void pause() override {}
    void resume() override {}
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return false;
    }
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return false;
    }
    void requestRewardedVideo() override {}
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI) override {}
    void listenForCurrencyEvent(CurrencyListener) override {}
    void customOptIn(bool) override {}
    void customOptInFiltered(bool, const std::string&) override {}
    void showCurrencyOffer() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void videoSuccess() override { calls.push_back("videoSuccess"); }
    void videoFail() override { calls.push_back("videoFail"); }
    Calls& calls;
};

// The config text is pasted in as attributes, so overlays of different tests differ only in when
// and where they show. The one menu holds a filled rectangle of 450 by 135, the same size the
// alignment test gives in its config.
std::string definition(const std::string& config) {
    return "<promotion><config " + config +
           "/><menu id=\"root\"><item type=\"static\" medium=\"rectFilled\" width=\"450\" "
           "height=\"135\"/></menu></promotion>";
}

// Adds the recorders and the static overlay manager to the overlay fixture. The usual order in a
// test is to write the packs, register them with registerAll(), pass a location and compare
// shownPattern().
class OverlayManagerTest : public OverlayFixture {
  protected:
    OverlayManagerTest() {
        previousHost_ = hostbase::setGameHost(std::make_shared<RecordingHost>(calls_));
        hostbase::QVGameWrapperStatics::rewardAdManager =
            std::make_shared<RecordingRewarded>(calls_);
    }
    // Runs before the base destructor, so the overlays go while the stage, the package folder and
    // the other static state are still there. The former host is put back here because the
    // recording one refers to calls_, which is destroyed right after this body.
    ~OverlayManagerTest() override {
        OverlayManager::resetForTests();
        services::DeviceSharedObject::resetForTests();
        // The store's local copy goes too, so no later test finds these keys.
        if (const auto local = runtime::SharedStore::getLocal(kDevice)) (void)local->clear();
        hostbase::setGameHost(previousHost_);
    }
    // Registers the items and waits for their packs.
    void registerAll(const std::vector<std::string>& items) {
        // All items are queued first and the loop then runs for the whole batch. settle() gives up
        // after 20 steps, so a pack that never loads ends in a failed expectation, not in a hang.
        for (const auto& item : items) OverlayManager::registerOverlay(item);
        settle();
    }
    // Which registered overlays show, one letter each: "1" shown, "0" not.
    static std::string shownPattern() {
        std::string out;
        // An overlay that failed to load counts as well, as "0", so the digits line up with the
        // order of registration.
        for (const auto& o : OverlayManager::overlays()) out += o->shown() ? '1' : '0';
        return out;
    }
    // Used both to start the store and to clear its local copy in the destructor. The two must
    // stay the same, or values would be left for later tests.
    static constexpr const char* kDevice = "dev-overlay-manager";
    static void startStore() {
        // Swallows the requests, so nothing is sent and no reply comes. prefetch() still makes the
        // store instance, which is what setVar needs.
        services::DeviceSharedObject::setTransport([](auto&&...) {});
        services::DeviceSharedObject::prefetch(kDevice, "pkg", "desktop");
    }

    Calls calls_;
    std::shared_ptr<hostapi::IGameHost> previousHost_;
};

TEST_F(OverlayManagerTest, RegistrationItemsNameTheOverlayAndMayAlignIt) {
    overlayPack("promo", definition(R"(visibleOn="main_menu" width="450" height="135" )"
                                    R"(alignX="right" alignY="top")"));
    // An item is the name, then the vertical and the horizontal alignment; further fields are
    // ignored. The stage is 1024 by 600 and the overlay 450 by 135, so right is 1024 - 450 = 574,
    // centre is 574 / 2 = 287, bottom is 600 - 135 = 465 and the vertical middle is 465 / 2 =
    // 232.5.
    const struct {
        std::string item;
        const char* name;
        bool fails;
        double x, y;
    } cases[] = {
        {"promo", "promo", false, 574, 0},
        {"promo,bottom,center", "promo", false, 287, 465},
        // Only the vertical one given: the definition's horizontal alignment stays.
        {"promo,bottom", "promo", false, 574, 465},
        {"promo,center,left,extra,fields", "promo", false, 0, 232.5},
        {"", "", true, 0, 0},  // as after a trailing ";" in the setting
        {"nosuchpack", "nosuchpack", true, 0, 0},
        {"../promo", "../promo", true, 0, 0},
    };
    runtime::LogCapture log;
    for (const auto& c : cases) registerAll({c.item});
    // Fatal, since the loop below pairs overlays with cases by position. Each registration makes
    // an overlay of its own, also for a name that is already there and for one that fails.
    ASSERT_EQ(OverlayManager::overlays().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto& overlay = *OverlayManager::overlays()[i];
        SCOPED_TRACE(c.item);
        EXPECT_EQ(overlay.overlayName, c.name);
        EXPECT_EQ(overlay.failed(), c.fails);
        // For a failed overlay the x and y in the table are fillers and its menu manager is not
        // touched.
        if (!c.fails) {
            EXPECT_EQ(overlay.menuManager()->x(), c.x);
            EXPECT_EQ(overlay.menuManager()->y(), c.y);
        }
        EXPECT_NE(std::find(debug_.begin(), debug_.end(), "registering overlay:" + c.item),
                  debug_.end());
    }
    EXPECT_TRUE(log.contains("the overlay name \"../promo\" names no asset pack"));
    EXPECT_TRUE(log.contains("the overlay name \"\" names no asset pack"));
    // The broken ones never show; the good ones do.
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    EXPECT_EQ(shownPattern(), "1111000");
}

TEST_F(OverlayManagerTest, EveryLocationReachesEveryOverlay) {
    overlayPack("menu", definition(R"(visibleOn="main_menu")"));
    overlayPack("ends", definition(R"(visibleOn="level_end,game_end")"));
    overlayPack("sticky", definition(R"(visibleOn="message" autoHide="false")"));
    // A location passed before the packs have loaded is kept by each overlay.
    OverlayManager::registerOverlay("menu");
    OverlayManager::registerOverlay("ends");
    OverlayManager::registerOverlay("sticky");
    OverlayManager::registerOverlay("menu");
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    settle();
    EXPECT_EQ(shownPattern(), "1001");
    // The rows build on each other and cannot be reordered: sticky has autoHide off, so once
    // "message" has shown it, its digit stays 1 in every later row. The others show only while the
    // location is in their visibleOn list. Matching respects case, so "Main_menu" shows neither
    // menu overlay, and an empty location matches nothing.
    const struct {
        const char* location;
        const char* shown;  // menu, ends, sticky, menu again
    } steps[] = {
        {"level_select", "0000"}, {"message", "0010"},   {"level_end", "0110"},
        {"main_menu", "1011"},    {"game_end", "0110"},  {"showQuickLaunchSettingsOverlay", "0010"},
        {"Main_menu", "0010"},    {"main_menu", "1011"}, {"", "0010"},
    };
    for (const auto& s : steps) {
        OverlayManager::checkOverlaysWithGameLocation(s.location);
        EXPECT_EQ(shownPattern(), s.shown) << s.location;
    }
    // One call before the packs had loaded and two in the table; "Main_menu" writes a different
    // line.
    EXPECT_EQ(std::count(debug_.begin(), debug_.end(), "Check overlay with location of:main_menu"),
              3);
}

TEST_F(OverlayManagerTest, WithoutOverlaysALocationOnlyWritesItsLine) {
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    // Compares the whole list, so any further debug line would fail the test.
    EXPECT_EQ(debug_, (std::vector<std::string>{"Check overlay with location of:main_menu"}));
    EXPECT_TRUE(OverlayManager::overlays().empty());
}

TEST_F(OverlayManagerTest, OverlayActions) {
    overlayPack("twin", definition(R"(visibleOn="main_menu")"));
    overlayPack("other", definition(R"(visibleOn="main_menu")"));
    startStore();
    // Fields beyond those an action needs are ignored, and a missing one counts as empty. close
    // and closeOverlay do the same: they close every overlay of that name, so "twin" turns 111
    // into 010, while an unknown or absent name closes none.
    const struct {
        const char* action;
        Calls calls;             // to the game host and the rewarded manager
        const char* shownAfter;  // twin, other, twin
        std::vector<std::pair<std::string, std::string>> stored;
        const char* debugLine;
    } cases[] = {
        {"setVar,notifyMe,true", {}, "111", {{"notifyMe", "true"}}, nullptr},
        {"setVar,notifyMe,false,extra", {}, "111", {{"notifyMe", "false"}}, nullptr},
        {"setVar,onlyAName", {}, "111", {{"onlyAName", ""}}, nullptr},
        {"openApp,com.brenwick.ossenby",
         {"store com.brenwick.ossenby"},
         "111",
         {},
         "Opening app:com.brenwick.ossenby"},
        {"openApp", {"store "}, "111", {}, "Opening app:"},
        {"closeOverlay,twin", {}, "010", {}, nullptr},
        {"close,twin", {}, "010", {}, nullptr},
        {"closeOverlay,other", {}, "101", {}, nullptr},
        {"closeOverlay,nobody", {}, "111", {}, nullptr},
        {"closeOverlay", {}, "111", {}, nullptr},
        {"rewardedVideoSuccess", {"videoSuccess"}, "111", {}, nullptr},
        {"rewardedVideoFail,extra", {"videoFail"}, "111", {}, nullptr},
    };
    registerAll({"twin", "other", "twin"});
    const auto& store = services::DeviceSharedObject::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared by hand, so that a flag set by the row before cannot reach the last check of
        // this one, which wants it true for closed overlays and false for shown ones.
        for (const auto& o : OverlayManager::overlays()) o->closedByUser = false;
        OverlayManager::checkOverlaysWithGameLocation("main_menu");
        ASSERT_EQ(shownPattern(), "111");
        // Emptied after the location has been passed, so only what the action itself does is
        // compared.
        calls_.clear();
        debug_.clear();
        ActionManager::doAction(c.action);
        EXPECT_EQ(calls_, c.calls);
        EXPECT_EQ(shownPattern(), c.shownAfter);
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(store->data().get(key).toString(), value);
        // A null line means that the row makes no claim about the debug output.
        if (c.debugLine) {
            EXPECT_NE(std::find(debug_.begin(), debug_.end(), c.debugLine), debug_.end());
        }
        for (const auto& o : OverlayManager::overlays())
            EXPECT_EQ(o->closedByUser, !o->shown()) << o->overlayName;
    }
}

TEST_F(OverlayManagerTest, SetVarStoresAndFlushesTheSyncedStore) {
    int posts = 0;
    // Only POST requests are counted; whatever else the store sends is let pass without an answer.
    services::DeviceSharedObject::setTransport([&](const auto& request, auto&&...) {
        if (request.method == "POST") ++posts;
    });
    services::DeviceSharedObject::prefetch(kDevice, "pkg", "googleplay");
    OverlayManager::checkOverlaysWithGameLocation("playing");  // makes the manager
    // Taken after the store and the manager have started, so that posts of their own would not
    // count. From here on, one setVar must give exactly one post.
    const int before = posts;
    ActionManager::doAction("setVar,notifyHiddenObject,true");
    EXPECT_EQ(services::DeviceSharedObject::instance->data().get("notifyHiddenObject").toString(),
              "true");
    EXPECT_EQ(posts, before + 1);
}

TEST_F(OverlayManagerTest, WithoutAStoreSetVarWritesNothing) {
    // Makes the manager, so that setVar is handled at all. With no store started, the action must
    // not make one either.
    OverlayManager::checkOverlaysWithGameLocation("playing");
    ActionManager::doAction("setVar,k,v");  // no store in the run: nothing, and no crash
    EXPECT_FALSE(services::DeviceSharedObject::instance);
}

TEST_F(OverlayManagerTest, OnlyTheNotifyOverlaysStayClosedOnceClosedByTheUser) {
    const std::vector<std::string> names = {"notifyDynamic", "notifyHiddenObject", "quickLaunch",
                                            "promo"};
    for (const auto& name : names) overlayPack(name, definition(R"(visibleOn="main_menu")"));
    registerAll(names);
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    ASSERT_EQ(shownPattern(), "1111");
    // Closes through the action, as a button would, which marks the overlay as closed by the user.
    for (const auto& name : names) ActionManager::doAction("closeOverlay," + name);
    EXPECT_EQ(shownPattern(), "0000");
    // Gives the closed overlays two chances to return: at once, and after a location they do not
    // show on. quickLaunch and promo come back; the two notify overlays do not.
    for (const char* location : {"main_menu", "game_end", "main_menu"})
        OverlayManager::checkOverlaysWithGameLocation(location);
    EXPECT_EQ(shownPattern(), "0011");
}

TEST_F(OverlayManagerTest, ResultsWithoutARewardedManagerAreLogged) {
    // Takes away the recorders the constructor installed. The destructor still puts back the host
    // that was there before the test.
    hostbase::QVGameWrapperStatics::rewardAdManager.reset();
    hostbase::setGameHost(nullptr);
    runtime::LogCapture log;
    OverlayManager::checkOverlaysWithGameLocation("playing");
    // Two pieces in one action: the first finds no manager and only logs, and the second must
    // still run and log its own line.
    ActionManager::doAction("rewardedVideoSuccess;openApp,com.x");
    EXPECT_TRUE(log.contains("rewardedVideoSuccess: no rewarded-video manager"));
    EXPECT_TRUE(log.contains("openApp: no game host to open the store page of com.x"));
}

// The sample overlay as the manager drives it: its own close button goes through the
// manager's close action, and since it is no notify overlay it comes back at its next location.
TEST_F(OverlayManagerTest, TheSampleOverlayClosesThroughTheManager) {
    // Switches from the temporary folder to the committed packs and must come before the
    // registration. packages_ still names the temporary folder, so the clean-up deletes that one
    // and not the committed packs.
    runtime::setPackageRoot(ownPacks());
    // The value is the name of the key to store under, which is why the answer is looked up as
    // remindMe further down.
    hostbase::GameConfig::setVariable("reminderKey", "remindMe");
    hostbase::GameConfig::setVariable("channelName", "Velmora");
    startStore();
    registerAll({"sampleOverlay"});
    OverlayManager::checkOverlaysWithGameLocation("main_menu");
    ASSERT_EQ(shownPattern(), "1");
    harness_.tap(800, 80);  // the panel: stores the answer
    EXPECT_EQ(services::DeviceSharedObject::instance->data().get("remindMe").toString(), "true");
    // 1024 - 450 = 574 is the overlay's left edge, 404 and 12 are the button's place inside it,
    // and 16 is half of its 32 by 32 picture. The tap lands in its middle, at 994, 28.
    harness_.tap(1024 - 450 + 404 + 16, 12 + 16);  // its close button
    EXPECT_EQ(shownPattern(), "0");
    EXPECT_TRUE(OverlayManager::overlays()[0]->closedByUser);
    OverlayManager::checkOverlaysWithGameLocation("game_end");
    EXPECT_EQ(shownPattern(), "1");
}

}  // namespace
}  // namespace engagement::testing
