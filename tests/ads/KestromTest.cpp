// The ad connector: one object per run, "initialize" once, how native answers are read, null
// texts, and status events reaching the dispatcher only once one is set.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/Kestrom.h"
#include "ads/KestromEvent.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace ads {
namespace {

using runtime::Value;

// Every test starts and ends without a connector, because the instance would otherwise live on for
// the whole process and carry its one "initialize" call into the next test. The registry is
// emptied at the end as well, so a test that skips install() really runs without an extension.
class KestromTest : public ::testing::Test {
  protected:
    KestromTest() { Kestrom::resetInstance(); }
    ~KestromTest() override {
        Kestrom::resetInstance();
        runtime::ExtensionRegistry::clear();
    }
    // Tests that need a native side call this before their first getInstance(), since that first
    // call is the one that sends "initialize". That makes "initialize" entry 0 of calls(), and the
    // test's own calls start at entry 1.
    std::shared_ptr<runtime::FakeExtension> install() {
        return runtime::FakeExtension::install(Kestrom::kExtensionId);
    }
    runtime::testing::StageHarness harness_;
};

TEST_F(KestromTest, OneInstanceInitializedOnceAndNoSecondConstruction) {
    const auto native = install();
    auto& first = Kestrom::getInstance();
    EXPECT_EQ(&Kestrom::getInstance(), &first);
    EXPECT_EQ(native->callCount("initialize"), 1);
    // A try block stands here instead of EXPECT_THROW because the wording of the error is checked
    // too. FAIL() makes the test fail if the constructor returns normally.
    try {
        Kestrom second;
        FAIL() << "a second connector was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(),
            "This is a singleton, use getInstance(), do not call the constructor directly.");
    }
    // The count is read again after the refused construction: still 1, so the failed attempt sent
    // nothing to the native side.
    EXPECT_EQ(native->callCount("initialize"), 1);
}

// No getInstance() comes first here, so the refusal can't depend on an instance already existing.
TEST_F(KestromTest, DirectConstructionFailsAlsoBeforeTheInstance) {
    EXPECT_THROW(Kestrom(), std::logic_error);
}

// The empty value follows the return type: false for a flag, 0 for a number, nullopt for a text.
TEST_F(KestromTest, WithoutTheExtensionEveryOperationGivesItsEmptyValue) {
    auto& k = Kestrom::getInstance();
    EXPECT_FALSE(k.available());
    EXPECT_EQ(k.getNeutralAdNetworkName("firstNeutral"), std::nullopt);
    EXPECT_FALSE(k.doesSuccessAdProvideGUI(std::nullopt));
    EXPECT_EQ(k.getAppVersionCode(), 0);
    EXPECT_EQ(k.getMarket(), std::nullopt);
    k.showSuccessAd("success", std::nullopt);  // nothing to reach, nothing thrown
}

TEST_F(KestromTest, AnswersAreReadByTheirKind) {
    const auto native = install();
    auto& k = Kestrom::getInstance();
    struct Case {
        const char* function;
        Value answer;
        std::function<void()> check;
    };
    // Conversion depends on the getter and not just on the answer. The number 12 becomes the text
    // "12" for a network name, yet the number 3 gives no market at all. For flags, empty text, 0
    // and null are false while "yes" is true. The text "7" isn't parsed as a version code and
    // gives 0.
    const Case cases[] = {
        {"getSuccessAdNetworkName", Value(12),
         [&] { EXPECT_EQ(k.getSuccessAdNetworkName(std::nullopt), "12"); }},
        {"getHelperAdNetworkName", Value("vungle"),
         [&] { EXPECT_EQ(k.getHelperAdNetworkName(std::nullopt), "vungle"); }},
        {"getNeutralAdNetworkName", Value(),
         [&] { EXPECT_EQ(k.getNeutralAdNetworkName(std::nullopt), std::nullopt); }},
        {"doesSuccessAdProvideGUI", Value(""),
         [&] { EXPECT_FALSE(k.doesSuccessAdProvideGUI(std::nullopt)); }},
        {"doesHelperAdProvideGUI", Value(0),
         [&] { EXPECT_FALSE(k.doesHelperAdProvideGUI(std::nullopt)); }},
        {"doesNeutralAdProvideGUI", Value("yes"),
         [&] { EXPECT_TRUE(k.doesNeutralAdProvideGUI(std::nullopt)); }},
        {"isAdOverlayReady", Value(), [&] { EXPECT_FALSE(k.isAdOverlayReady()); }},
        {"getMarket", Value(3), [&] { EXPECT_EQ(k.getMarket(), std::nullopt); }},
        {"getAppVersionName", Value("2.1"), [&] { EXPECT_EQ(k.getAppVersionName(), "2.1"); }},
        {"getAppVersionCode", Value("7"), [&] { EXPECT_EQ(k.getAppVersionCode(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        native->reply(c.function, c.answer);
        c.check();
    }
    // Only a whole number that fits an int passes, negative ones included. 1.5 has a fraction, 3e9
    // is above 2147483647 and true is not a number, so each of them gives 0 and is neither rounded
    // nor cut off.
    for (const auto& [answer, expected] : std::vector<std::pair<Value, int>>{{Value(42), 42},
                                                                             {Value(1.5), 0},
                                                                             {Value(3e9), 0},
                                                                             {Value(-7), -7},
                                                                             {Value(true), 0}}) {
        native->reply("getAppVersionCode", answer);
        EXPECT_EQ(k.getAppVersionCode(), expected) << answer.toString();
    }
}

TEST_F(KestromTest, AbsentTextsReachTheNativeSideAsNullEmptyTextsAsText) {
    const auto native = install();
    auto& k = Kestrom::getInstance();
    k.filterNeutralAds(std::nullopt, std::string());
    k.setHelperAdsAutoMode(std::nullopt, "Reward:", std::nullopt, "OK", true);
    const auto& filter = native->calls().at(1);
    EXPECT_EQ(filter.function, "filterNeutralAds");
    EXPECT_TRUE(filter.args.at(0).isNull());
    // The kind is checked before the text, because toString() also turns other kinds of value into
    // text and so wouldn't prove that a string was sent.
    ASSERT_TRUE(filter.args.at(1).isString());
    EXPECT_EQ(filter.args.at(1).toString(), "");
    const auto& helper = native->calls().at(2);
    // The size is asserted first, since the indexing below has no bounds check of its own.
    ASSERT_EQ(helper.args.size(), 5u);
    EXPECT_TRUE(helper.args[0].isNull());
    EXPECT_EQ(helper.args[1].toString(), "Reward:");
    EXPECT_TRUE(helper.args[2].isNull());
    EXPECT_TRUE(helper.args[4].isBool());
}

TEST_F(KestromTest, ArgumentsGoInTheirOrderAndTypes) {
    const auto native = install();
    auto& k = Kestrom::getInstance();
    k.showAdOverlay(0.25, 0.5, 0.75, 1.0, 100, true);
    k.enableLocalNotificationWithDelay("Title", "Come back", 3600);
    const auto& overlay = native->calls().at(1);
    EXPECT_EQ(overlay.function, "showAdOverlay");
    EXPECT_TRUE(overlay.args.at(4) == Value(100));
    EXPECT_TRUE(overlay.args.at(5) == Value(true));
    // The four fractions all differ, so two swapped arguments would show: position 1 must hold
    // 0.5, between 0.25 and 0.75.
    EXPECT_DOUBLE_EQ(overlay.args.at(1).toNumber(), 0.5);
    const auto& notification = native->calls().at(2);
    EXPECT_EQ(notification.function, "enableLocalNotificationWithDelay");
    EXPECT_TRUE(notification.args.at(2) == Value(3600));
}

TEST_F(KestromTest, StatusEventsBeforeTheDispatcherAreDropped) {
    const auto native = install();
    auto& k = Kestrom::getInstance();
    const auto dispatcher = std::make_shared<runtime::EventDispatcher>();
    std::vector<std::string> seen;
    dispatcher->addEventListener(KestromEvent::KESTROM_NEUTRAL_REWARDED_AD_READY,
                                 [&](runtime::Event& e) {
                                     // The cast gives null for an event of another class, and the
                                     // assertion then leaves the listener before the pointer is
                                     // used.
                                     const auto* event = dynamic_cast<KestromEvent*>(&e);
                                     ASSERT_TRUE(event);
                                     EXPECT_FALSE(event->bubbles());
                                     seen.push_back(e.type() + "/" + event->param());
                                 });
    // This event is injected and the loop run while no dispatcher is set, so its delivery has
    // nowhere to go.
    native->injectStatus("onNeutralRewardedAdReady", "firstNeutral");
    harness_.advance(0);
    k.setEventDispatcher(dispatcher);
    // Running the loop again after the dispatcher is set shows that the first event was not kept
    // for later; a queued one would arrive here.
    harness_.advance(0);
    EXPECT_TRUE(seen.empty());
    native->injectStatus("onNeutralRewardedAdReady", "secondNeutral");
    harness_.advance(0);
    EXPECT_EQ(seen, std::vector<std::string>{"onNeutralRewardedAdReady/secondNeutral"});
}

}  // namespace
}  // namespace ads
