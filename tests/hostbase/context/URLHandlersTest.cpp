/*
 * Checks where each handler sends a link: to the system, to a store's extension or to the host's
 * link services, and which statistic it reports. A link is split by SimpleURL, given to a handler,
 * and the outcome is read from the recorded system urls, the recorded services and the fake
 * extensions. These recorders are set up by the fixture or the test and reach the handlers through
 * process-wide registration, so the fixture's destructor takes them away again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "hostbase/NativeExtension.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/context/urlHandlers/LinkServices.h"
#include "hostbase/context/urlHandlers/NabiURLHandler.h"
#include "hostbase/context/urlHandlers/NookURLHandler.h"
#include "hostbase/context/urlHandlers/SnappCloudURLHandler.h"
#include "hostbase/context/urlHandlers/iOSURLHandler.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/net/OpenUrl.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace hostbase {
namespace {

// The host's link services, recorded; logStat throws while the statistics are stopped.
struct RecordedLinkServices : hostapi::ILinkServices {
    std::vector<std::string> stats;
    std::vector<std::string> nabiPages;
    bool stopped = false;
    void logStat(int stat, std::string_view data) override {
        // Throws before anything is recorded, so a stopped service leaves no entry in stats.
        if (stopped) throw std::logic_error("statistics not started");
        stats.push_back(std::to_string(stat) + ":" + std::string(data));
    }
    void launchNabiStore(std::string_view appId) override { nabiPages.emplace_back(appId); }
};

class URLHandlersTest : public ::testing::Test {
  protected:
    URLHandlersTest() {
        runtime::setOpenUrlRecording(true);
        runtime::clearRecordedUrls();
        // The recorder replaces the installed services for one test, and the earlier ones are kept
        // for the destructor to put back.
        previous_ = setLinkServices(services_);
    }
    ~URLHandlersTest() override {
        setLinkServices(previous_);
        // Without this, fakes installed by the table test would still be registered in
        // HandlersWithoutTheirExtensionsDoNothing, which relies on there being none.
        runtime::ExtensionRegistry::clear();
        NativeExtension::closeAll();
        runtime::clearRecordedUrls();
    }
    runtime::testing::StageHarness harness_;
    std::shared_ptr<RecordedLinkServices> services_ = std::make_shared<RecordedLinkServices>();
    std::shared_ptr<hostapi::ILinkServices> previous_;
};

TEST_F(URLHandlersTest, ProtocolsOfTheirOwnAndTheSystemForTheRest) {
    // The fakes go in before the table builds its handlers, so an extension is found whether a
    // handler looks for it when made or when called.
    auto nook = runtime::FakeExtension::install("com.nook.store");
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
        // Urls and statistics start afresh for each case, while the extension calls and nabiPages
        // gather over the whole table and are checked once after the loop.
        runtime::clearRecordedUrls();
        services_->stats.clear();
        c.handler->handleURL(SimpleURL::parseString(c.link));
        EXPECT_EQ(runtime::recordedUrls(), c.opened);
        EXPECT_EQ(services_->stats, c.stats);
    }
    // Two cases go through the nook handler, but only the nookdetails link reaches the extension,
    // and just with the part after "://"; the https link goes to the system.
    ASSERT_EQ(nook->callCount("showDetails"), 1);
    EXPECT_EQ(nook->calls()[0].args.at(0).toString(), "2940");
    EXPECT_EQ(services_->nabiPages, std::vector<std::string>{"com.a"});
    ASSERT_EQ(android->callCount("launchViewIntent"), 1);
    // Unlike the nook and nabi stores, which get the bare id, this extension is given the whole
    // link with its scheme.
    EXPECT_EQ(android->calls()[0].args.at(0).toString(), "appplace://com.a");
}

// No fake extension is installed here. The store links have to end quietly and must not fall back
// to being opened by the system.
TEST_F(URLHandlersTest, HandlersWithoutTheirExtensionsDoNothing) {
    runtime::clearRecordedUrls();
    NookURLHandler().handleURL(SimpleURL::parseString("nookdetails://1"));
    NabiURLHandler().handleURL(SimpleURL::parseString("nabidetails://1"));
    SnappCloudURLHandler().handleURL(SimpleURL::parseString("appplace://1"));
    EXPECT_TRUE(runtime::recordedUrls().empty());
}

TEST_F(URLHandlersTest, LinkOpensBeforeStatisticsStart) {
    // The statistic is sent before the link is opened, so a handler that let this exception
    // through would never reach the opening.
    services_->stopped = true;
    StandardURLHandler().handleURL(SimpleURL::parseString("https://x.example"));
    EXPECT_EQ(runtime::recordedUrls(), (std::vector<std::string>{"https://x.example"}));
}

}  // namespace
}  // namespace hostbase
