// The synced store's first answer: held until the delayed start-up has finished, then the
// defaults, the one-shot launch message and the game host's notice.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "host/AppController.h"
#include "host/GameHostServices.h"
#include "services/DeviceSharedObject.h"

namespace host::testing {
namespace {

using services::DeviceSharedObject;

// Tests install their transport before startWith, because the store's first request may go out
// while the app starts. Time moves only through the harness, so a reply delay given here is
// compared with how far the test has advanced the loop.
class StoreAnswersTest : public HostFixture {
  protected:
    // A store server that answers every request `delayMs` later with this reply.
    void serveReply(std::string reply, double delayMs) {
        // The reply text and delay are captured by value because the transport is used long after
        // serveReply has returned. The answer goes through the loop, so it arrives when the test
        // advances time and not inside the request. The failure callback is dropped: a store
        // served this way gets its answer late but never gets an error.
        DeviceSharedObject::setTransport(
            [this, reply, delayMs](const DeviceSharedObject::Request& r,
                                   DeviceSharedObject::Reply ok, DeviceSharedObject::Failure) {
                requests_.push_back(r);
                runtime::Loop::current().callLater(delayMs, [ok, reply] { ok(reply); });
            });
    }
    // Reads the store's data directly and sends no request. The instance is dereferenced
    // unchecked, so call it after startWith has created the store.
    runtime::Value stored(const std::string& key) {
        return DeviceSharedObject::instance->data().get(key);
    }
    std::shared_ptr<GameWrapper> gameHost() { return QVGameWrapper::appController->gameWrapper(); }

    // Kept in sending order: index 0 is the first load, index 1 the first flush of changed values.
    std::vector<DeviceSharedObject::Request> requests_;
    // The JSON replies in the tests spell this key out, so a change here has to be made there too.
    const std::string messageKey_ = "air.com.test.app_message";
};

TEST_F(StoreAnswersTest, AnswerAt200MsWaitsForTheDelayedStartup) {
    // The reply already has b as 5 while the settings offer 2 as its default, and it lacks a. One
    // run thus covers both a default that is skipped and one that is written.
    serveReply(R"({"subObjects":{"b":"5","air.com.test.app_message":"spring.xml"}})", 200);
    startWith({{"dbg", "true"}, {"ctx", "amazon"}, {"dso", "a,1;b,2"}, {"ovr", "promo"}});
    // At 300 ms the 200 ms reply is in, so b can be read, but start-up is still running and the
    // default for a has not been applied.
    harness_.advance(300);
    EXPECT_TRUE(stored("b") == runtime::Value("5"));
    EXPECT_TRUE(stored("a").isNullish());  // not handled yet
    EXPECT_FALSE(consoleHas("DSO is ready.  Check for any default variables."));

    // Brings the clock to 1000 ms, by which time start-up has ended and the held answer has been
    // handled.
    harness_.advance(700);
    EXPECT_TRUE(wrapper_->fullyInitialized());
    EXPECT_TRUE(stored("a") == runtime::Value("1"));
    EXPECT_TRUE(stored("b") == runtime::Value("5"));
    // The message is handed to the overlay and then overwritten, which is what makes it one-shot.
    // The overlay still has spring.xml while the store has moved on to complete.
    EXPECT_TRUE(stored(messageKey_) == runtime::Value("complete"));
    ASSERT_EQ(engagement::OverlayManager::overlays().size(), 1u);
    EXPECT_EQ(engagement::OverlayManager::overlays()[0]->currentGameLocation(), "spring.xml");
    EXPECT_TRUE(gameHost()->services().dsoReady());
    EXPECT_TRUE(inOrder(
        consoleLines(),
        {"Fully Initialized.", "DSO is ready.  Check for any default variables.",
         "Found dso default values", "Variable:a does not exist yet.  Setting default value of :1",
         "Variable:b already exists. With a value of:5", "Dump--------------",
         "Checking for:" + messageKey_, "Message of:spring.xml"}));
    // One flush posts both defaults.
    ASSERT_GE(requests_.size(), 2u);
    // The flush also carries b with the served 5, so a value that already existed is posted again
    // and not replaced by its default 2.
    EXPECT_EQ(requests_[1].method, "POST");
    EXPECT_NE(requests_[1].body.find("\"a\":\"1\""), std::string::npos);
    EXPECT_NE(requests_[1].body.find("\"b\":\"5\""), std::string::npos);
    // The reply to that flush raises a second "dso_synced" that nobody acts on.
    harness_.advance(300);
    // The 300 ms above outlast the 200 ms reply delay, so the flush has been answered before the
    // lines are counted.
    const auto lines = consoleLines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "DSO is ready.  Check for any default variables."),
        1);
}

TEST_F(StoreAnswersTest, LaterRunsPassCompleteToTheOverlays) {
    serveReply(R"({"subObjects":{"air.com.test.app_message":"complete"}})", 10);
    startWith({{"dbg", "true"}, {"ctx", "amazon"}, {"dso", ""}, {"ovr", "promo"}});
    finishStartup();
    // The marker left by an earlier run gets no special treatment here: it is passed on as a
    // location like any other, and the overlay has to cope with it.
    EXPECT_TRUE(consoleHas("Message of:complete"));
    EXPECT_FALSE(consoleHas("No Message Found"));
    EXPECT_EQ(engagement::OverlayManager::overlays()[0]->currentGameLocation(), "complete");
    EXPECT_TRUE(stored(messageKey_) == runtime::Value("complete"));
}

TEST_F(StoreAnswersTest, ClearSettingQueuesTheNextRunsLocation) {
    // The reply holds no message, so the location found at the end must have been written during
    // this run.
    serveReply(R"({"subObjects":{}})", 10);
    startWith({{"ctx", "amazon"}, {"dso", "x,1"}, {"clr", "true"}});
    finishStartup();
    EXPECT_TRUE(stored(messageKey_) == runtime::Value("appgratis.xml"));
}

TEST_F(StoreAnswersTest, WithoutDsoSettingOnlyTheNoticeRuns) {
    serveReply(R"({"subObjects":{"air.com.test.app_message":"spring.xml"}})", 10);
    startWith({{"dbg", "true"}, {"ctx", "amazon"}});
    finishStartup();
    EXPECT_TRUE(gameHost()->services().dsoReady());
    EXPECT_FALSE(consoleHas("Found dso default values"));
    // Still spring.xml and not complete: without the dso setting the message step is skipped along
    // with the defaults, and the message stays for a later run.
    EXPECT_TRUE(stored(messageKey_) == runtime::Value("spring.xml"));
}

TEST_F(StoreAnswersTest, DesktopOfflineAnswerIsHeldNotLost) {
    // No transport is served, as the desktop store is already offline when startWith returns. That
    // is earlier than the game host can be told, so the notice has to be kept until start-up ends.
    startWith({{"dbg", "true"}, {"ctx", "desktop"}});
    ASSERT_TRUE(DeviceSharedObject::instance);
    EXPECT_TRUE(DeviceSharedObject::instance->offline());
    finishStartup();
    EXPECT_TRUE(gameHost()->services().dsoFailed());
    EXPECT_TRUE(inOrder(consoleLines(), {"Fully Initialized.", "DSO is offline.  Dumping values.",
                                         "Dump--------------"}));
}

TEST_F(StoreAnswersTest, OfflineThenLateAnswerRunBothInOrder) {
    // One request gets both outcomes, a failure at 100 ms and an answer at 500 ms. The store must
    // accept the answer although it has already reported the error.
    DeviceSharedObject::setTransport([](const DeviceSharedObject::Request&,
                                        DeviceSharedObject::Reply ok,
                                        DeviceSharedObject::Failure fail) {
        runtime::Loop::current().callLater(100, [fail] { fail("refused"); });
        runtime::Loop::current().callLater(500, [ok] { ok(R"({"subObjects":{}})"); });
    });
    startWith({{"dbg", "true"}, {"ctx", "amazon"}});
    finishStartup();
    EXPECT_TRUE(gameHost()->services().dsoFailed());
    EXPECT_TRUE(gameHost()->services().dsoReady());
    // The error line is logged as it happens, ahead of the end of start-up, while the two notices
    // wait for it and then keep the order in which they arose.
    EXPECT_TRUE(inOrder(consoleLines(), {"DSO: IO Error event:refused", "Fully Initialized.",
                                         "DSO is offline.  Dumping values.",
                                         "DSO is ready.  Check for any default variables."}));
}

TEST_F(StoreAnswersTest, AnswerAfterTheStartupIsHandledAtOnce) {
    // 1500 ms is chosen to outlast finishStartup, as the false check below confirms. If start-up
    // grew longer than that, this test would no longer cover the late case.
    serveReply(R"({"subObjects":{}})", 1500);
    startWith({{"ctx", "amazon"}});
    finishStartup();
    EXPECT_FALSE(gameHost()->services().dsoReady());
    harness_.advance(500);
    EXPECT_TRUE(gameHost()->services().dsoReady());
}

}  // namespace
}  // namespace host::testing
