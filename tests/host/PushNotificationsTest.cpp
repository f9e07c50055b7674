// Push notifications in the host: the manager that the delayed start-up makes opens a
// notification's link through the store context's handler, which sends statistic 6 through
// the game-data client and opens only web and store links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "engagement/PushNotificationManager.h"
#include "engagement/desktop/DesktopPush.h"
#include "runtime/net/OpenUrl.h"
#include "services/QVGameDataAPI.h"

namespace host::testing {
namespace {

using engagement::desktop::DesktopPush;
using Lines = std::vector<std::string>;

class PushNotificationsTest : public HostFixture {
  protected:
    PushNotificationsTest() {
        runtime::clearRecordedUrls();
        push_ = DesktopPush::install("device-token-1");
        recordStats([this](const std::string& stat, const std::string& data) {
            stats_.push_back(stat + ":" + data);
        });
    }
    ~PushNotificationsTest() override { runtime::clearRecordedUrls(); }
    void start() {
        startWith({{"ctx", "googleplay"}, {"dbg", "true"}});
        finishStartup();
        harness_.advance(1);  // the registration
    }
    std::shared_ptr<DesktopPush> push_;
    Lines stats_;  // stat ":" data of every statistic sent
};

TEST_F(PushNotificationsTest, ANotificationsLinkOpensThroughTheStoresHandlerWithStat6) {
    struct Case {
        const char* name;
        const char* link;
        bool foreground;
        bool dismissed;
        Lines stats;
        Lines opened;
    };
    const Case cases[] = {
        {"opened from the background",
         "https://games.example/velmora",
         false,
         false,
         {"6:games.example/velmora"},
         {"https://games.example/velmora"}},
        {"in the foreground", "https://games.example/velmora", true, false, {}, {}},
        {"in the foreground, its alert dismissed",
         "https://games.example/velmora",
         true,
         true,
         {"6:games.example/velmora"},
         {"https://games.example/velmora"}},
        {"a store link",
         "meepstore://details?id=com.a",
         false,
         false,
         {"6:details?id=com.a"},
         {"meepstore://details?id=com.a"}},
        // Only the handler opens links, and it refuses every scheme but the web's and the
        // stores'.
        {"a local scheme", "file:///etc/passwd", false, false, {"6:/etc/passwd"}, {}},
        {"script", "javascript://alert(1)", false, true, {"6:alert(1)", "6:alert(1)"}, {}},
    };
    start();
    ASSERT_TRUE(engagement::PushNotificationManager::INSTANCE);
    ASSERT_TRUE(engagement::PushNotificationManager::INSTANCE->active());
    EXPECT_TRUE(consoleHas("token was registered: ********"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stats_.clear();
        runtime::clearRecordedUrls();
        const DesktopPush::Notification notification{"p", 1, "News", {{"link", c.link}}};
        push_->receive(notification, c.foreground);
        if (c.dismissed) push_->dismissAlert(notification);
        harness_.advance(1);
        EXPECT_EQ(stats_, c.stats);
        EXPECT_EQ(runtime::recordedUrls(), c.opened);
    }
}

}  // namespace
}  // namespace host::testing
