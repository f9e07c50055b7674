// Push notifications over the push extension's stand-in: registration and its token, and the
// link of an opened notification (or one whose alert was dismissed) handed to the store's
// link handler.
#include "engagement/PushNotificationManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engagement/desktop/DesktopPush.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "testing/StageHarness.h"

namespace engagement {
namespace {

using desktop::DesktopPush;
using Lines = std::vector<std::string>;

// The links handed to the store's handler, as protocol "|" rest ("-" for no protocol).
struct RecordingHandler : hostbase::IURLHandler {
    Lines links;
    void handleURL(const hostbase::SimpleURL& url) override {
        links.push_back(url.protocol.value_or("-") + "|" + url.rest);
    }
};

class PushNotificationManagerTest : public ::testing::Test {
  protected:
    PushNotificationManagerTest() {
        hostbase::QVGameWrapperStatics::ctx = hostbase::AppContext::googlePlayContext();
        hostbase::QVGameWrapperStatics::ctx->urlHandler = handler_;
        harness_.advance(1);  // its direct links load
        // Set after the context has loaded, so nothing written during its start-up ends up in
        // lines_.
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines_.emplace_back(l); });
    }
    ~PushNotificationManagerTest() override {
        // The manager goes first, while the context and the extension are still there. The debug
        // sink refers to lines_, so it is put back before the members are destroyed.
        PushNotificationManager::INSTANCE.reset();
        hostbase::setDebugLineSink(previous_);
        hostbase::QVGameWrapperStatics::resetStatics();
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
    }
    // The manager as the delayed start-up makes it, with its registration delivered.
    PushNotificationManager& start() {
        PushNotificationManager::create();
        // The result of the registration arrives on the next step of the loop, so without this
        // step the token line would be missing.
        harness_.advance(1);
        return *PushNotificationManager::INSTANCE;
    }

    runtime::testing::StageHarness harness_;
    // The token contains a word that occurs nowhere else, which lets a test search the output for
    // it.
    std::shared_ptr<DesktopPush> push_ = DesktopPush::install("tok-SECRET-1234");
    std::shared_ptr<RecordingHandler> handler_ = std::make_shared<RecordingHandler>();
    hostbase::DebugLineSink previous_;
    Lines lines_;
};

TEST_F(PushNotificationManagerTest, RegistrationAndItsToken) {
    struct Case {
        const char* name;
        bool supported;
        bool available;
        bool fails;
        bool active;
        Lines lines;
    };
    // The first two rows differ in the cause and not in the outcome: no start and one common line.
    // In the last row the manager still counts as active, because active means that the service
    // was started, not that a token came back.
    const Case cases[] = {
        {"not supported", false, true, false, false, {"Push is not supported or is turned off..."}},
        {"switched off", true, false, false, false, {"Push is not supported or is turned off..."}},
        {"registered",
         true,
         true,
         false,
         true,
         {"Starting the push notification system", "token was registered: ********"}},
        {"registration failed",
         true,
         true,
         true,
         true,
         {"Starting the push notification system", "reg failed: 3=no network"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        push_ = DesktopPush::install("tok-SECRET-1234");
        push_->setSupported(c.supported);
        push_->setNotificationsAvailable(c.available);
        if (c.fails) push_->failRegistration("3", "no network");
        runtime::LogCapture log;
        const auto& manager = start();
        EXPECT_EQ(manager.active(), c.active);
        EXPECT_EQ(lines_, c.lines);
        ASSERT_EQ(push_->starts().size(), c.active ? 1u : 0u);
        // The token is a credential: it reaches no line in the clear.
        for (const auto& l : lines_) EXPECT_EQ(l.find("SECRET"), std::string::npos) << l;
        // The captured log is searched too, as the token could leak there without showing in the
        // debug lines.
        EXPECT_FALSE(log.contains("SECRET"));
        // Without push nothing is ever opened.
        push_->receive({.data = {{"link", "https://x.example"}}}, false);
        harness_.advance(1);
        // The notification was sent as opened from the background, so its link must arrive exactly
        // once if push is active and not at all otherwise.
        EXPECT_EQ(handler_->links.size(), c.active ? 1u : 0u);
        // The handler is shared by all rows, so its links would add up.
        handler_->links.clear();
    }
}

TEST_F(PushNotificationManagerTest, TheServiceStartsWithTheAppsIds) {
    start();
    ASSERT_EQ(push_->starts().size(), 1u);
    const auto& args = push_->starts()[0];
    ASSERT_EQ(args.size(), 3u);
    // A GUID (8-4-4-4-12 hexadecimal digits), 12 decimal digits, and true.
    const std::string id = args[0].toString();
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes follow from the groups: 8 digits put the first at index 8, and each group of
        // 4 moves the next one on by 5, to 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i]))) << id;
    }
    const std::string sender = args[1].toString();
    EXPECT_EQ(sender.size(), 12u);
    // The cast is needed because std::isdigit is undefined for a negative char.
    for (const char d : sender) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(d))) << sender;
    EXPECT_TRUE(args[2].isBool() && args[2].toBool());
}

// A link is followed when the notification is opened from the background or when its alert is
// dismissed. One that arrives in the foreground is only logged until then.
TEST_F(PushNotificationManagerTest, ANotificationsLinkGoesToTheStoresHandler) {
    struct Case {
        const char* name;
        DesktopPush::Notification notification;
        bool foreground;
        bool dismissed;
        Lines lines;
        Lines links;
    };
    // The first three fields are what the payload lines show, here "p1,2,News". The custom data
    // behind them gives one line per entry when the notification is opened.
    const DesktopPush::Notification withLink{
        "p1", 2, "News", {{"link", "https://x.example/a"}, {"topic", "sale"}}};
    const Case cases[] = {
        {"opened from the background",
         withLink,
         false,
         false,
         {"onResumeNotification, payload=p1,2,News", "link: https://x.example/a", "topic: sale"},
         {"https|x.example/a"}},
        {"in the foreground: only logged",
         withLink,
         true,
         false,
         {"onForegroundNotificationm, payload=p1,2,News"},
         {}},
        {"in the foreground, its alert dismissed",
         withLink,
         true,
         true,
         {"onForegroundNotificationm, payload=p1,2,News", "Alert dismissed, payload=p1,2,News"},
         {"https|x.example/a"}},
        {"custom data without a link",
         {"p2", 0, "Hi", {{"topic", "sale"}}},
         false,
         true,
         {"onResumeNotification, payload=p2,0,Hi", "topic: sale",
          "Alert dismissed, payload=p2,0,Hi"},
         {}},
        {"no custom data",
         {"p3", 1, "Hi", {}},
         false,
         false,
         {"onResumeNotification, payload=p3,1,Hi"},
         {}},
        {"a link without \"://\"",
         {"p4", 0, "Hi", {{"link", "market:details"}}},
         false,
         false,
         {"onResumeNotification, payload=p4,0,Hi", "link: market:details"},
         {"-|market:details"}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        handler_->links.clear();
        push_->receive(c.notification, c.foreground);
        // Sent before the loop advances, so both events are waiting together and must be handled
        // in the order they were sent.
        if (c.dismissed) push_->dismissAlert(c.notification);
        harness_.advance(1);
        Lines shown;
        // Lines starting with "raw:" carry the event's own text and are left out of the
        // comparison; the check at the end of the loop covers them.
        for (const auto& l : lines_)
            if (l.rfind("raw:", 0) != 0) shown.push_back(l);
        EXPECT_EQ(shown, c.lines);
        EXPECT_EQ(handler_->links, c.links);
        // A foreground notification also shows the event as it came.
        const bool raw = !lines_.empty() && lines_[0].rfind("raw:", 0) == 0;
        // The raw line has to be the very first one, and must be absent for a notification opened
        // from the background.
        EXPECT_EQ(raw, c.foreground);
    }
}

TEST_F(PushNotificationManagerTest, MalformedEventFieldsOpenNothing) {
    start();
    runtime::LogCapture log;
    // Goes to the extension's event directly, since receive() takes a structured notification and
    // could not send this broken JSON.
    push_->emitStatus(PushNotificationManager::RESUMED_FROM_NOTIFICATION, "{\"data\":");
    harness_.advance(1);
    EXPECT_TRUE(handler_->links.empty());
    EXPECT_TRUE(log.contains("not a JSON object"));
    // The event is still logged, with null in place of each field that could not be read.
    EXPECT_EQ(lines_.back(), "onResumeNotification, payload=null,null,null");
}

}  // namespace
}  // namespace engagement
