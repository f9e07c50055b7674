// The link handlers' services as the host wires them at start-up: statistic 6 through the
// game-data client, the nabi store's page through the wrapper tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/QVGameWrapper.h"
#include "hostbase/context/SimpleURL.h"
#include "runtime/net/OpenUrl.h"
#include "services/QVGameDataAPI.h"

namespace host::testing {
namespace {

using hostbase::SimpleURL;

// Sends links through the handler that the host put in its context and checks where each one ends
// up: a statistic, a device extension call or the URL opener. The constructor's transport keeps
// the data of each stat 6 in links_, so no server is needed. The tests differ in whether
// finishStartup() has run, since the game-data client is initialised only by then.
class LinkServicesTest : public HostFixture {
  protected:
    LinkServicesTest() {
        runtime::clearRecordedUrls();
        // Installed after the base constructor has reset the game-data client, so that reset
        // cannot undo it.
        recordStats([this](const std::string& stat, const std::string& data) {
            if (stat == "6") links_.push_back(data);
        });
    }
    ~LinkServicesTest() override { runtime::clearRecordedUrls(); }
    void open(const char* link) {
        QVGameWrapper::ctx->urlHandler->handleURL(SimpleURL::parseString(link));
    }
    std::vector<std::string> links_;  // the data of each statistic 6
};

TEST_F(LinkServicesTest, TheStoreContextsHandlerReachesTheServices) {
    startWith({{"ctx", "nabi"}});
    finishStartup();
    ASSERT_TRUE(services::QVGameDataAPI::initialized());
    open("nabidetails://com.a");
    open("https://x.example/a");
    EXPECT_EQ(links_, (std::vector<std::string>{"com.a", "x.example/a"}));
    ASSERT_EQ(deviceLog_->callCount("launchNabiStore"), 1);
    const auto& calls = deviceLog_->calls();
    const auto launch = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& c) { return c.function == "launchNabiStore"; });
    EXPECT_EQ(launch->args.at(0).toString(), "com.a");
    // Only the web link reaches the URL opener; the store link went to the extension instead.
    EXPECT_EQ(runtime::recordedUrls(), (std::vector<std::string>{"https://x.example/a"}));
}

TEST_F(LinkServicesTest, ALinkOpensBeforeTheStatisticsStart) {
    startWith({{"ctx", "nabi"}});
    ASSERT_FALSE(services::QVGameDataAPI::initialized());
    open("https://x.example");
    // The link is opened without being counted, so opening must not depend on the client being
    // initialised.
    EXPECT_TRUE(links_.empty());
    EXPECT_EQ(runtime::recordedUrls(), (std::vector<std::string>{"https://x.example"}));
}

}  // namespace
}  // namespace host::testing
