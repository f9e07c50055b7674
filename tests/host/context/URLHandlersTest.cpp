/*
 * Checks where the URL handlers of the different stores send a link: to the system, to a native
 * extension or nowhere. A link is parsed into a SimpleURL and given to a handler, and three traces
 * are then compared: the addresses opened, the statistics sent and the calls made on fake
 * extensions. The recorder, the statistics service and the extension registry are shared by the
 * whole process, so the fixture sets them up and clears them around each test. The remaining tests
 * take away the extensions or the statistics and check that handling a link still works.
 */
#include <gtest/gtest.h>

#include "host/context/AppContext.h"
#include "host/context/urlHandlers/NabiURLHandler.h"
#include "host/context/urlHandlers/NookURLHandler.h"
#include "host/context/urlHandlers/SnappCloudURLHandler.h"
#include "host/context/urlHandlers/iOSURLHandler.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/net/OpenUrl.h"
#include "services/NativeExtension.h"
#include "services/QVGameDataAPI.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace host {
namespace {

class URLHandlersTest : public ::testing::Test {
  protected:
    URLHandlersTest() {
        runtime::setOpenUrlRecording(true);
        runtime::clearRecordedUrls();
        // Statistics are started first and then given a transport that keeps them in the test, so
        // nothing is sent out.
        services::QVGameDataAPI::init("com.test.app", "dev", "nook");
        services::QVGameDataAPI::setTransport(
            [this](const services::QVGameDataAPI::Request& r, auto, auto) {
                std::string stat, data;
                // A request becomes one "stat:data" entry, so a nook link to 2940 is kept as
                // 6:2940. Fields other than these two are ignored.
                for (const auto& [k, v] : r.fields) {
                    if (k == "stat") stat = v;
                    if (k == "data") data = v;
                }
                stats_.push_back(stat + ":" + data);
            });
    }
    // The transport holds a pointer to this fixture, so the service is reset here, while stats_
    // still exists.
    ~URLHandlersTest() override {
        services::QVGameDataAPI::resetForTests();
        runtime::ExtensionRegistry::clear();
        services::NativeExtension::closeAll();
        runtime::clearRecordedUrls();
    }
    runtime::testing::StageHarness harness_;
    std::vector<std::string> stats_;
};

TEST_F(URLHandlersTest, ProtocolsOfTheirOwnAndTheSystemForTheRest) {
    // Installed before the table below builds its handlers, so the extensions are there from the
    // start.
    auto nook = runtime::FakeExtension::install("com.nook.store");
    auto tools = runtime::FakeExtension::install("com.brisklet.wrappertools");
    auto android = runtime::FakeExtension::install("com.quillvane.android");
    struct Case {
        const char* name;
        std::shared_ptr<IURLHandler> handler;
        const char* link;
        std::vector<std::string> opened;
        std::vector<std::string> stats;
    };
    const Case cases[] = {
        {"standard",
         std::make_shared<StandardURLHandler>(),
         "https://x.example/a",
         {"https://x.example/a"},
         {"6:x.example/a"}},
        // Only web and store links reach the system; the statistic is sent first regardless.
        {"standard without protocol",
         std::make_shared<StandardURLHandler>(),
         "mailto:a@x.example",
         {},
         {"6:mailto:a@x.example"}},
        {"scheme in capitals",
         std::make_shared<StandardURLHandler>(),
         "HTTPS://x.example",
         {"HTTPS://x.example"},
         {"6:x.example"}},
        {"store scheme",
         std::make_shared<StandardURLHandler>(),
         "meepstore://details?id=com.a",
         {"meepstore://details?id=com.a"},
         {"6:details?id=com.a"}},
        {"local file",
         std::make_shared<StandardURLHandler>(),
         "file:///etc/passwd",
         {},
         {"6:/etc/passwd"}},
        {"other scheme", std::make_shared<StandardURLHandler>(), "smb://host/x", {}, {"6:host/x"}},
        {"nook details", std::make_shared<NookURLHandler>(), "nookdetails://2940", {}, {"6:2940"}},
        {"nook other",
         std::make_shared<NookURLHandler>(),
         "https://n.example",
         {"https://n.example"},
         {"6:n.example"}},
        {"nabi details",
         std::make_shared<NabiURLHandler>(),
         "nabidetails://com.a",
         {},
         {"6:com.a"}},
        {"snappcloud appplace",
         std::make_shared<SnappCloudURLHandler>(),
         "appplace://com.a",
         {},
         {}},
        {"snappcloud other",
         std::make_shared<SnappCloudURLHandler>(),
         "https://s.example",
         {"https://s.example"},
         {}},
        {"ios", std::make_shared<iOSURLHandler>(), "https://i.example", {"https://i.example"}, {}},
        {"ios other scheme", std::make_shared<iOSURLHandler>(), "ssh://a", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, but the fakes keep counting through the whole
        // table and are checked once after it.
        runtime::clearRecordedUrls();
        stats_.clear();
        c.handler->handleURL(SimpleURL::parseString(c.link));
        EXPECT_EQ(runtime::recordedUrls(), c.opened);
        EXPECT_EQ(stats_, c.stats);
    }
    // One call each, although the nook and SnappCloud handlers also got a web link: those went to
    // the system and did not reach the extension. The first two extensions receive the part after
    // the scheme, the Android one the full link.
    ASSERT_EQ(nook->callCount("showDetails"), 1);
    EXPECT_EQ(nook->calls()[0].args.at(0).toString(), "2940");
    ASSERT_EQ(tools->callCount("launchNabiStore"), 1);
    EXPECT_EQ(tools->calls()[0].args.at(0).toString(), "com.a");
    ASSERT_EQ(android->callCount("launchViewIntent"), 1);
    EXPECT_EQ(android->calls()[0].args.at(0).toString(), "appplace://com.a");
}

TEST_F(URLHandlersTest, HandlersWithoutTheirExtensionsDoNothing) {
    // No fakes are installed here. The store links must neither crash nor fall back to being
    // opened by the system.
    runtime::clearRecordedUrls();
    NookURLHandler().handleURL(SimpleURL::parseString("nookdetails://1"));
    NabiURLHandler().handleURL(SimpleURL::parseString("nabidetails://1"));
    SnappCloudURLHandler().handleURL(SimpleURL::parseString("appplace://1"));
    EXPECT_TRUE(runtime::recordedUrls().empty());
}

TEST_F(URLHandlersTest, LinkOpensBeforeStatisticsStart) {
    // Undoes the start made by the fixture's constructor, so the handler meets a statistics
    // service that is not running. Opening the link must not depend on it.
    services::QVGameDataAPI::resetForTests();
    StandardURLHandler().handleURL(SimpleURL::parseString("https://x.example"));
    EXPECT_EQ(runtime::recordedUrls(), (std::vector<std::string>{"https://x.example"}));
}

}  // namespace
}  // namespace host
