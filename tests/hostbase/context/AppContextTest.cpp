/*
 * Checks the per-platform contexts and two helpers beside them, the platform names and the
 * splitting of links. A context factory fills in fixed fields, and the packaged direct links file
 * arrives on the next turn of the harness clock; readDirectLinks takes the same XML as text at
 * once. Either way the links of the context's own platform land in directLinks, which
 * directLinkFor searches by name. The application id, package root and debug sink outlast a single
 * test, so whatever changes them has to be undone.
 */
#include "hostbase/context/AppContext.h"

#include <gtest/gtest.h>

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

#include <filesystem>
#include <fstream>
#include "runtime/app/Trace.h"
#include "runtime/storage/StorageRoots.h"
#include "testing/StageHarness.h"

namespace hostbase {
namespace {

TEST(PlatformTypeTest, Names) {
    struct Case {
        int id;
        const char* name;
    };
    // Ids without a name are valid input: 17, just past the last named one, and -1 both answer
    // "unknown".
    const Case cases[] = {{0, "nook"},     {2, "desktop"},  {6, "googleplay"}, {7, "ark"},
                          {11, "mobiroo"}, {14, "appebee"}, {15, "mobile8"},   {16, "opera"},
                          {17, "unknown"}, {-1, "unknown"}};
    for (const auto& c : cases) EXPECT_EQ(PlatformType::platformToString(c.id), c.name) << c.id;
}

TEST(SimpleURLTest, ParseString) {
    struct Case {
        const char* link;
        std::optional<std::string> protocol;
        const char* rest;
    };
    // The split falls at the first "://", so a second one inside a query stays in rest. A missing
    // protocol and an empty one differ: "example.com/a" has none, while "://rest" has an empty
    // string.
    const Case cases[] = {
        {"https://example.com/a", "https", "example.com/a"},
        {"example.com/a", std::nullopt, "example.com/a"},
        {"nookdetails://2940", "nookdetails", "2940"},
        {"https://x.example/?next=ftp://y", "https", "x.example/?next=ftp://y"},
        {"://rest", "", "rest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto url = SimpleURL::parseString(c.link);
        EXPECT_EQ(url.protocol, c.protocol);
        EXPECT_EQ(url.rest, c.rest);
        // The round trip depends on that difference: toString writes "://" for an empty protocol
        // and leaves it out for a missing one, or "://rest" would come back as "rest".
        EXPECT_EQ(url.toString(), c.link);
    }
}

class AppContextTest : public ::testing::Test {
  protected:
    // The settings are static and DirectLinksOfThePlatformWithReferrer sets the application id,
    // which would otherwise carry over into the next test.
    ~AppContextTest() override { ALSettings::clear(); }
    runtime::testing::StageHarness harness_;  // the manual clock for the links' load
};

TEST_F(AppContextTest, ContextsAndTheirFields) {
    struct Case {
        const char* name;
        std::shared_ptr<AppContext> (*factory)();
        int platform;
        std::string prefix;
        bool useMoreGames;
        bool testing;
        bool referrer;
    };
    // Only desktop is a testing context and only googleplay adds a referrer; ark and mobil8 are
    // the two that go without more games. A new factory needs its own row here, since nothing else
    // in this test would notice it.
    const Case cases[] = {
        {"desktop", AppContext::desktopContext, 2, AppContext::kAmazonPagePrefix, true, true,
         false},
        {"nook", AppContext::nookContext, 0, "NA", true, false, false},
        {"amazon", AppContext::amazonContext, 1, AppContext::kAmazonPagePrefix, true, false, false},
        {"appworld", AppContext::appWorldContext, 4, "NA", true, false, false},
        {"nabi", AppContext::nabiContext, 5, "NA", true, false, false},
        {"googleplay", AppContext::googlePlayContext, 6, AppContext::kGooglePlayPagePrefix, true,
         false, true},
        {"tstore", AppContext::tstoreContext, 12, "NA", true, false, false},
        {"ark", AppContext::arkContext, 7, "NA", false, false, false},
        {"mobiroo", AppContext::mobirooContext, 7, "NA", true, false, false},
        {"meep", AppContext::meepContext, 10, "meepstore://details?id=", true, false, false},
        {"mobil8", AppContext::mobil8Context, 15, "NA", false, false, false},
        {"opera", AppContext::operaContext, 16, AppContext::kOperaPagePrefix, true, false, false},
        {"synapsy", AppContext::synapsyContext, 13, AppContext::kSynapsyPagePrefix, true, false,
         false},
        {"samsung", AppContext::samsungContext, 3, "samsungapps://ProductDetail/", true, false,
         false},
        {"snappcloud", AppContext::snappCloudContext, 8, "NA", true, false, false},
        {"ios", AppContext::iOSContext, 9, "NA", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ctx = c.factory();
        EXPECT_EQ(ctx->platform, c.platform);
        EXPECT_EQ(ctx->defaultDirectLink, c.prefix);
        EXPECT_EQ(ctx->useMoreGames, c.useMoreGames);
        EXPECT_EQ(ctx->testing, c.testing);
        EXPECT_EQ(ctx->addsReferrer(), c.referrer);
        EXPECT_EQ(ctx->yOffset, 0);
        EXPECT_FALSE(ctx->wrapperTapToResume);
        EXPECT_FALSE(ctx->skipSplash);
        EXPECT_FALSE(ctx->developer);
        // Still empty because the clock has not moved since the factory ran, so the load of the
        // links file has not come yet.
        EXPECT_TRUE(ctx->directLinks.empty());
        // Both ad addresses are built from the platform name, not from the factory's. The ark and
        // mobiroo contexts both carry platform 7, so each gets ads/adverts-ark.xml.
        EXPECT_EQ(ctx->localAdURL, "ads/adverts-" + ctx->getPlatformName() + ".xml");
        EXPECT_EQ(ctx->inGameAdURL, std::string(AppContext::kSiteAddress) +
                                        "selector/ads/?d=" + ctx->getPlatformName());
        EXPECT_TRUE(ctx->urlHandler);
    }
    // The name comes from the platform id: the mobil8 context holds 15, which platformToString
    // turns into "mobile8".
    EXPECT_EQ(AppContext::mobil8Context()->getPlatformName(), "mobile8");
    EXPECT_EQ(AppContext::mobirooContext()->getPlatformName(), "ark");
}

constexpr const char* kLinks = R"(<directLinks>
  <googleplay>
    <link name="com.a" uri="https://play.example/a?id=com.a"/>
    <link name="com.a" uri="https://play.example/second"/>
    <link name="com.b" uri="https://play.example/b?id=com.b"/>
  </googleplay>
  <amazon><link name="com.a" uri="amzn://a"/></amazon>
</directLinks>)";

TEST_F(AppContextTest, DirectLinksOfThePlatformWithReferrer) {
    // The id has to be set before the links are read, because the referrer is already part of the
    // stored url: com.test.app ends up as utm_source%3Dcom.test.app.
    ALSettings::applicationId = "com.test.app";
    const auto ctx = AppContext::googlePlayContext();
    ASSERT_TRUE(ctx->readDirectLinks(kLinks));
    // Three entries are the googleplay ones, with both com.a links counted; the amazon link in the
    // same text is left out.
    ASSERT_EQ(ctx->directLinks.size(), 3u);
    EXPECT_EQ(ctx->directLinks[1].url,
              "https://play.example/second&referrer=utm_source%3Dcom.test.app");
    // Duplicates stay; a lookup takes the first.
    EXPECT_EQ(ctx->directLinkFor("com.a"),
              "https://play.example/a?id=com.a&referrer=utm_source%3Dcom.test.app");
    EXPECT_FALSE(ctx->directLinkFor("com.c"));

    const auto amazon = AppContext::amazonContext();
    ASSERT_TRUE(amazon->readDirectLinks(kLinks));
    EXPECT_EQ(amazon->directLinkFor("com.a"), "amzn://a");  // no referrer
    const auto nook = AppContext::nookContext();
    // Well-formed text without an element for the platform still counts as read, so true does not
    // mean that any link was found.
    ASSERT_TRUE(nook->readDirectLinks(kLinks));
    EXPECT_TRUE(nook->directLinks.empty());  // no element for the platform
}

TEST_F(AppContextTest, DirectLinksFileErrors) {
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so the previous sink has to be back
    // before this test returns.
    const auto previous = setDebugLineSink([&](std::string_view l) { lines.emplace_back(l); });
    const auto ctx = AppContext::amazonContext();
    harness_.advance(1);  // its own load of the packaged file
    // Drops whatever the context's own load logged, so that the next comparison sees only the line
    // from readDirectLinks.
    lines.clear();
    EXPECT_FALSE(ctx->readDirectLinks("<directLinks><amazon>"));
    EXPECT_EQ(lines, (std::vector<std::string>{"Could not parse direct link xml data."}));

    // A package without the file: the load on the next turn reports it.
    lines.clear();
    const auto empty = std::filesystem::temp_directory_path() / "qv-no-links";
    std::filesystem::create_directories(empty);
    // The root must point at the empty folder until the clock has advanced, because the file is
    // looked up when the load runs and not when the context is made.
    runtime::setPackageRoot(empty);
    const auto missing = AppContext::amazonContext();
    harness_.advance(1);
    runtime::setPackageRoot({});
    EXPECT_EQ(lines, (std::vector<std::string>{"Error loading direct link XML."}));
    EXPECT_TRUE(missing->directLinks.empty());

    // The packaged file beside the test loads on the next turn.
    lines.clear();
    const auto withFile = std::filesystem::temp_directory_path() / "qv-links";
    std::filesystem::create_directories(withFile);
    { std::ofstream(withFile / "directLinks.xml") << kLinks; }
    // The file is complete by now: the stream above is a temporary, closed at the end of its
    // statement, so the load cannot meet a half-written file.
    runtime::setPackageRoot(withFile);
    const auto loaded = AppContext::amazonContext();
    EXPECT_TRUE(loaded->directLinks.empty());  // not before the load has come
    harness_.advance(1);
    runtime::setPackageRoot({});
    // A load that succeeds logs a line too, so an empty log would mean that the load never ran.
    EXPECT_EQ(lines, (std::vector<std::string>{"links loaded"}));
    EXPECT_EQ(loaded->directLinkFor("com.a"), "amzn://a");
    setDebugLineSink(previous);
}

}  // namespace
}  // namespace hostbase
