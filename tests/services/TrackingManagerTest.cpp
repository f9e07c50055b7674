/*
 * Follows tracking events from the manager's static calls to fake or desktop extensions.
 * Constructing a manager reads the keys from the settings and tries to start each tracker, so
 * settings and fakes must be in place first. Later static calls write a debug line and go on to
 * the trackers that started. The tests compare the recorded calls and check that neither key shows
 * up in the captured debug, trace or log lines.
 */
#include "services/TrackingManager.h"

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/desktop/DesktopExtensions.h"
#include "testing/FakeExtension.h"

namespace services::testing {
namespace {

using hostbase::ALSettings;
using runtime::Value;

// Both keys are unusual texts, so a plain search through the captured lines finds any leak.
constexpr const char* kTrackingId = "UA-7777-Q";
constexpr const char* kFlurryKey = "FLURRY-KEY-4242";

class TrackingManagerTest : public ServicesFixture {
  protected:
    // Flattens each call to the function name and its arguments, separated by blanks, such as
    // "trackView UA-7777-Q GameLaunch", so that one comparison covers order, count and arguments.
    static std::vector<std::string> callsOf(const runtime::FakeExtension& fake) {
        std::vector<std::string> out;
        for (const auto& call : fake.calls()) {
            std::string line = call.function;
            for (const auto& a : call.args) line += " " + a.toString();
            out.push_back(line);
        }
        return out;
    }
    // Searches what has been captured so far, so it belongs at the end of a test. The extension
    // calls are not searched, since the keys have to be handed over there.
    bool noKeyAnywhere() const { return !anywhere(kTrackingId) && !anywhere(kFlurryKey); }
};

// Without a key an extension is not even asked whether it is supported, though both are installed.
// The debug lines are compared as a whole, which also shows that endSession() writes none.
TEST_F(TrackingManagerTest, WithoutKeysEveryEventOnlyWritesItsLine) {
    const auto google = runtime::FakeExtension::install(TrackingManager::kGoogleExtensionId);
    const auto flurry = runtime::FakeExtension::install(TrackingManager::kFlurryExtensionId);
    google->reply("isSupported", true);
    TrackingManager manager;
    TrackingManager::trackCustomEvent("GameDeactivate");
    TrackingManager::trackCustomEventWithParams("shareImage", Value::map());
    TrackingManager::endSession();
    EXPECT_EQ(debugLines_,
              (std::vector<std::string>{
                  "Checking if we should create Google Analytic Tracking",
                  "Checking if we should create Flurry Tracking", "TrackingManager: GameDeactivate",
                  "TrackingManager:: trackCustomEventWithParams - shareImage"}));
    EXPECT_TRUE(google->calls().empty());
    EXPECT_TRUE(flurry->calls().empty());
}

// Construction itself sends the GameLaunch view. Events with parameters reach this extension as a
// screen view of their name alone; the parameter map is not passed on.
TEST_F(TrackingManagerTest, GoogleAnalyticsGetsScreenViewsAndNeverShowsItsId) {
    // Set before the manager is made, because the constructor looks the key up.
    ALSettings::setSetting("ana", kTrackingId);
    const auto google = runtime::FakeExtension::install(TrackingManager::kGoogleExtensionId);
    google->reply("isSupported", true);
    TrackingManager manager;
    EXPECT_TRUE(manager.useGoogle());
    TrackingManager::trackCustomEvent("GameQuit");
    TrackingManager::trackCustomEventWithParams("AdCalled-admob", Value::map());
    const std::string id = kTrackingId;
    EXPECT_EQ(callsOf(*google),
              (std::vector<std::string>{"isSupported", "trackView " + id + " GameLaunch",
                                        "trackView " + id + " GameQuit",
                                        "trackView " + id + " AdCalled-admob"}));
    // The line stays, the value is masked.
    EXPECT_TRUE(debugHas("Google-Analytics tracking code was found:********"));
    EXPECT_TRUE(
        debugHas("Google-Analytics is supported.  Creating instance and logging GameLaunch."));
    EXPECT_TRUE(noKeyAnywhere());
}

// Runs once without the extension and once with one that answers false. Both must leave the
// tracker off, and the second may see no call beyond the question itself.
TEST_F(TrackingManagerTest, UnsupportedGoogleAnalyticsStaysOff) {
    ALSettings::setSetting("ana", kTrackingId);
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        std::shared_ptr<runtime::FakeExtension> google;
        if (present) {
            google = runtime::FakeExtension::install(TrackingManager::kGoogleExtensionId);
            google->reply("isSupported", false);
        }
        TrackingManager manager;
        EXPECT_FALSE(manager.useGoogle());
        TrackingManager::trackCustomEvent("GameQuit");
        // In the first turn there is no fake to inspect.
        if (google) {
            EXPECT_EQ(callsOf(*google), std::vector<std::string>{"isSupported"});
        }
        EXPECT_TRUE(debugHas("No supported.  Most likely extension is not enabled."));
    }
    EXPECT_TRUE(noKeyAnywhere());
}

// Five calls are expected in order: the session start with the key, GameQuit, the event with
// parameters, the event without them, and the session end.
TEST_F(TrackingManagerTest, FlurryEventsWithAndWithoutParametersAndTheSessionEnd) {
    ALSettings::setSetting("flr", kFlurryKey);
    const auto flurry = runtime::FakeExtension::install(TrackingManager::kFlurryExtensionId);
    // The tracker is switched on only if the session starts; the next test shows the failing case.
    flurry->reply("startSession", true);
    TrackingManager manager;
    EXPECT_TRUE(manager.useFlurry());
    auto params = Value::map();
    params.set("network", "admob");
    TrackingManager::trackCustomEvent("GameQuit");
    TrackingManager::trackCustomEventWithParams("withParams", params);
    TrackingManager::trackCustomEventWithParams("withoutParams", Value());
    TrackingManager::endSession();
    // An assertion that ends the test, because the lines below index into the calls.
    ASSERT_EQ(flurry->calls().size(), 5u);
    EXPECT_EQ(flurry->calls()[0].args.at(0).toString(), kFlurryKey);
    EXPECT_EQ(flurry->calls()[1].args.size(), 1u);
    EXPECT_EQ(flurry->calls()[2].args.size(), 2u);
    EXPECT_TRUE(flurry->calls()[2].args[1] == params);
    EXPECT_EQ(flurry->calls()[3].args.size(), 1u);  // no parameter object: a plain event
    EXPECT_EQ(flurry->calls()[4].function, "endSession");
    EXPECT_TRUE(debugHas("Flurry key found."));
    EXPECT_TRUE(debugHas("Flurry init complete."));
    EXPECT_TRUE(noKeyAnywhere());
}

// Covers a missing extension and a start that fails. After either, events and the session end must
// not be forwarded, so the one recorded call is the start attempt.
TEST_F(TrackingManagerTest, AFlurrySessionThatFailsToStartStaysOff) {
    ALSettings::setSetting("flr", kFlurryKey);
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        std::shared_ptr<runtime::FakeExtension> flurry;
        if (present) {
            flurry = runtime::FakeExtension::install(TrackingManager::kFlurryExtensionId);
            // The error text carries the key on purpose: copying it into a debug or log line would
            // make the last check fail.
            flurry->fail("startSession", std::string("bad key ") + kFlurryKey);
        }
        TrackingManager manager;
        EXPECT_FALSE(manager.useFlurry());
        TrackingManager::trackCustomEvent("GameQuit");
        TrackingManager::endSession();
        if (flurry) {
            EXPECT_EQ(flurry->calls().size(), 1u);
        }
        EXPECT_TRUE(debugHas("Problem setting up flurry."));
    }
    EXPECT_TRUE(noKeyAnywhere());
}

// A static call made before any manager exists creates one, which goes through the full set-up.
// The set-up lines therefore come before the line of the event that caused it.
TEST_F(TrackingManagerTest, AStaticCallBeforeTheHostsManagerMakesOne) {
    EXPECT_EQ(TrackingManager::instance(), nullptr);
    ALSettings::setSetting("ana", kTrackingId);
    const auto google = runtime::FakeExtension::install(TrackingManager::kGoogleExtensionId);
    google->reply("isSupported", true);
    TrackingManager::trackCustomEvent("early");
    // Stops the test here if no manager was made, as the next line follows the pointer.
    ASSERT_NE(TrackingManager::instance(), nullptr);
    EXPECT_TRUE(TrackingManager::instance()->useGoogle());
    EXPECT_EQ(debugLines_.front(), "Checking if we should create Google Analytic Tracking");
    EXPECT_EQ(debugLines_.back(), "TrackingManager: early");
    EXPECT_EQ(google->callCount("trackView"), 2);  // GameLaunch, then the event
}

TEST_F(TrackingManagerTest, DesktopStandInsTrackWithoutWritingEitherKey) {
    runtime::ExtensionRegistry::clear();
    desktop::installDesktopExtensions();
    ALSettings::setSetting("ana", kTrackingId);
    ALSettings::setSetting("flr", kFlurryKey);
    TrackingManager manager;
    EXPECT_TRUE(manager.useGoogle());
    EXPECT_TRUE(manager.useFlurry());
    TrackingManager::trackCustomEvent("GameQuit");
    TrackingManager::endSession();
    // Each event is logged twice, once as a screen view and once as an event, which shows that
    // both trackers got it.
    EXPECT_TRUE(log_.contains("screen view GameQuit"));
    EXPECT_TRUE(log_.contains("event GameQuit"));
    EXPECT_TRUE(noKeyAnywhere());
}

}  // namespace
}  // namespace services::testing
