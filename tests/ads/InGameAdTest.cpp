// The house-advert banner against a loopback advert server and the packaged feeds: the
// request, the fallbacks, rotation, the stage place, the stats, the picture address rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ads/InGameAd.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/context/SimpleURL.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/display/Stage.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/render/Snapshot.h"
#include "runtime/storage/AppStorage.h"
#include "services/QVGameDataAPI.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"
#include "testing/TestOutput.h"

namespace ads {
namespace {

using hostbase::ALSettings;
using hostbase::AppContext;
using S = hostbase::QVGameWrapperStatics;
using runtime::testing::StageHarness;

// Keeps links as toString gives them instead of following them. One shared instance serves the
// contexts the fixture prepares, and an advert without a link leaves an empty string here.
class RecordingHandler : public hostbase::IURLHandler {
  public:
    void handleURL(const hostbase::SimpleURL& url) override { links.push_back(url.toString()); }
    std::vector<std::string> links;
};

struct Stat {
    std::string code, data;
    bool operator==(const Stat&) const = default;
};

// Wraps attribute strings into a feed, one advert element per string. The closing element named
// other makes a reader pick by element name: four adverts in give four entries out, not five.
std::string feed(const std::vector<std::string>& adverts) {
    std::string xml = "<adverts>";
    for (const auto& a : adverts) xml += "<advert " + a + "/>";
    return xml + "<other id=\"x\"/></adverts>";
}

// The debug sink, stats transport, settings and orientation are static, so the constructor puts
// them in place and the destructor undoes them. At most one banner is held in ad between calls.
class InGameAdTest : public ::testing::Test {
  protected:
    InGameAdTest() {
        S::ORIENTATION = "landscape";
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines.emplace_back(l); });
        services::QVGameDataAPI::init("com.test.app", "dev-1", "desktop");
        services::QVGameDataAPI::setTransport(
            [this](const services::QVGameDataAPI::Request& r, auto, auto) {
                if (r.kind != "logStat") return;
                Stat s;
                for (const auto& [k, v] : r.fields) {
                    if (k == "stat") s.code = v;
                    if (k == "data") s.data = v;
                }
                stats.push_back(s);
            });
        picture = *runtime::PackageFiles::read("ads/advert-velmora.png");
        // With the module at index 0 and the host's sprite at 1, a banner inserted at index 1 lies
        // above the module and pushes the host's sprite to 2. The checks on getChildIndex rely on
        // these two.
        harness_.stage().addChild(std::make_shared<runtime::Sprite>());  // the hosted module
        harness_.stage().addChild(std::make_shared<runtime::Sprite>());  // the host's own
    }
    ~InGameAdTest() override {
        // The banner goes first: its log callback writes to logs, and members declared after ad
        // are destroyed before it, so leaving this to the member order could let a late message
        // reach a dead vector.
        ad.reset();
        hostbase::setDebugLineSink(previous_);
        services::QVGameDataAPI::resetForTests();
        S::resetStatics();
        ALSettings::clear();
    }

    std::shared_ptr<AppContext> context(std::shared_ptr<AppContext> c) {
        c->urlHandler = handler;
        // The address already carries a query, so the banner has to append its own part with an
        // ampersand: "d=googleplay" becomes "d=googleplay&g=..." in the request that the first
        // test reads.
        c->inGameAdURL = server.url("/selector/ads/") + "?d=" + c->getPlatformName();
        return c;
    }
    InGameAd& make(std::shared_ptr<AppContext> c, StageHarness* on = nullptr,
                   std::string id = "com.test.app") {
        // The new banner is built before the assignment lets go of the old one, so tests that loop
        // reset ad themselves to keep the two from overlapping.
        ad = std::make_unique<InGameAd>((on ? *on : harness_).stage(), context(std::move(c)),
                                        std::move(id));
        ad->log = [this](const std::string& m, int) { logs.push_back(m); };
        return *ad;
    }
    // Pumps until the banner has its adverts (or gave up) and their pictures are in.
    bool settle() {
        // adRotator() is null both before the feed is in and after a failure, so the check below
        // would pass at once. This first wait gives the feed time to arrive.
        pumpFor(60);
        const bool done = pumpUntil([this] {
            if (!ad->adRotator()) return true;
            // Waits just for pictures with an http address. One named otherwise may be refused for
            // good, and waiting for it would run into the time limit.
            for (const auto& a : ad->adRotator()->adverts())
                if (!a->picture() && a->imageUrl().starts_with("http")) return false;
            return true;
        });
        harness_.advance(100);  // packaged pictures load on a later turn
        return done;
    }
    void servePictures() {
        for (const char* p : {"/p0.png", "/p1.png", "/p2.png"}) {
            auto reply = qvtest::ScriptedReply::text(picture);
            server.script(p, reply);
        }
    }
    std::string pic(int i) const { return server.url("/p" + std::to_string(i) + ".png"); }
    int stat9() const {
        return static_cast<int>(std::count(stats.begin(), stats.end(), Stat{"9", ""}));
    }

    StageHarness harness_;
    qvtest::LoopbackServer server;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::unique_ptr<InGameAd> ad;
    std::vector<std::string> lines, logs;
    std::vector<Stat> stats;
    std::string picture;
    hostbase::DebugLineSink previous_;
};

TEST_F(InGameAdTest, ServerFeedShowsAboveTheModuleRotatesAndFollowsAClick) {
    servePictures();
    server.script("/selector/ads/",
                  qvtest::ScriptedReply::text(
                      feed({"id=\"a\" imageUrl=\"" + pic(0) + "\" link=\"https://x.example/a\"",
                            "id=\"b\" imageUrl=\"" + pic(1) + "\" link=\"nookdetails://1://2\"",
                            "imageUrl=\"" + pic(2) + "\""})));
    // The id holds a space, an ampersand and an equals sign: unencoded, it would break into a
    // second parameter x in the query.
    make(AppContext::googlePlayContext(), nullptr, "com.test app&x=1").loadAndShowAd(100, 50);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requestCount(), 4u);  // the feed and its three pictures
    const auto request = server.requests()[0];
    EXPECT_EQ(request.path, "/selector/ads/");
    EXPECT_EQ(request.query, "d=googleplay&g=" + runtime::encodeQueryComponent("com.test app&x=1"));
    ASSERT_TRUE(ad->loaded());
    EXPECT_EQ(harness_.stage().getChildIndex(ad->banner().get()), 1);
    EXPECT_EQ(ad->banner()->x(), 100);
    EXPECT_EQ(stat9(), 1);
    for (const int expected : {0, 1, 2, 0}) {
        EXPECT_EQ(ad->adRotator()->currentIndex(), expected);
        EXPECT_EQ(ad->adRotator()->numChildren(), 1);
        ad->showNextAd();
    }
    EXPECT_EQ(stat9(), 1);  // once per banner, not per rotation
    // Clicks: stat 5 with the id (none without one), the link through the handler.
    for (const int i : {1, 2}) {
        ad->adRotator()->showAdvert(i);
        harness_.tap(StageHarness::centreOf(*ad->adRotator()->currentAdvert()));
    }
    EXPECT_EQ(stats, (std::vector<Stat>{{"9", ""}, {"5", "b"}, {"5", ""}}));
    EXPECT_EQ(handler->links, (std::vector<std::string>{"nookdetails://1://2", ""}));

    const auto folder = runtime::testing::testOutputFolder("ads");
    std::filesystem::create_directories(folder);
    ad->adRotator()->showAdvert(0);
    EXPECT_TRUE(runtime::snapshot(harness_.stage(), 1024, 600, 0xFF505050)
                    .writePng(folder / "inGameAd.png"));
}

TEST_F(InGameAdTest, FeedsFallBackToThePackagedOneAtMostOnceEach) {
    // The server has a reply scripted in every row, even where it must not be asked, so a count of
    // 0 proves that the packaged feed came first. An error status or an empty feed falls back to
    // the packaged one; a reply that does not parse ends the attempt with no banner.
    struct Case {
        const char* name;
        std::shared_ptr<AppContext> context;
        bool useMoreGames;
        qvtest::ScriptedReply server;
        std::size_t serverRequests;
        bool banner;
    };
    const std::string empty = "<adverts/>";
    const Case cases[] = {
        {"no more games: the local feed first", AppContext::appWorldContext(), false,
         qvtest::ScriptedReply::text(feed({"id=\"s\""})), 0, true},
        {"server error", AppContext::appWorldContext(), true,
         qvtest::ScriptedReply::text("down", 500), 1, true},
        {"server empty", AppContext::nookContext(), true, qvtest::ScriptedReply::text(empty), 1,
         true},
        {"server not XML", AppContext::appWorldContext(), true,
         qvtest::ScriptedReply::text("<adverts"), 1, false},
        {"no local feed", AppContext::googlePlayContext(), true,
         qvtest::ScriptedReply::text("down", 500), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stats.clear();
        const auto before = server.requestCount();
        server.script("/selector/ads/", c.server);
        c.context->useMoreGames = c.useMoreGames;
        make(c.context).loadAndShowAd(0, 0);
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.requestCount() - before, c.serverRequests);
        EXPECT_EQ(ad->loaded(), c.banner);
        EXPECT_EQ(ad->banner()->parent() == &harness_.stage(), c.banner);
        EXPECT_EQ(stat9(), c.banner ? 1 : 0);
        if (c.banner) {
            const auto& a = *ad->adRotator()->adverts().at(0);
            // The server's feed uses the id "s", so "1" shows that the advert came from the
            // packaged feed.
            EXPECT_EQ(a.id(), "1");
            EXPECT_TRUE(a.picture()) << "the packaged picture loads";
        }
        ad.reset();
    }
}

TEST_F(InGameAdTest, AServerFeedsPicturesMustBeWebAddresses) {
    servePictures();
    // Advert 1 names a picture that is in the package, the one the fixture reads, so it stays
    // empty because of the rule and not for want of a file. A refused picture does not drop its
    // advert: the list keeps all four.
    server.script(
        "/selector/ads/",
        qvtest::ScriptedReply::text(feed(
            {"id=\"1\" imageUrl=\"ads/advert-velmora.png\"", "id=\"2\" imageUrl=\"../host/x.png\"",
             "id=\"3\" imageUrl=\"file:///etc/passwd\"", "id=\"4\" imageUrl=\"" + pic(0) + "\""})));
    make(AppContext::appWorldContext()).loadAndShowAd(0, 0);
    ASSERT_TRUE(settle());
    const auto& adverts = ad->adRotator()->adverts();
    ASSERT_EQ(adverts.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(adverts[i]->picture()) << adverts[i]->imageUrl();
    EXPECT_TRUE(adverts[3]->picture());

    // The packaged feed's own names stay inside the package.
    std::vector<AdvertEntry> entries;
    ASSERT_TRUE(InGameAd::readFeed(feed({"imageUrl=\"../x.png\"", "imageUrl=\"/etc/x.png\""}), true,
                                   entries));
    for (const auto& e : entries) {
        const auto a = std::make_shared<Advert>(e, nullptr, "g");
        harness_.advance(100);
        EXPECT_FALSE(a->picture()) << e.imageUrl;
    }
}

TEST_F(InGameAdTest, AFeedHoldsAtMostAHundredAdverts) {
    std::vector<std::string> many(130, "id=\"n\"");
    std::vector<AdvertEntry> entries;
    // 130 entries go in and the reading still succeeds: what lies beyond the limit is dropped, the
    // feed is not refused.
    ASSERT_TRUE(InGameAd::readFeed(feed(many), false, entries));
    EXPECT_EQ(entries.size(), InGameAd::kMaxAdverts);
}

TEST_F(InGameAdTest, AFeedArrivingWhileHiddenShowsAtTheNextShowAd) {
    server.script("/selector/ads/", qvtest::ScriptedReply::text(feed({"id=\"a\""})));
    make(AppContext::googlePlayContext()).loadAndShowAd(10, 20);
    // Hiding before the reply does not stop the loading. The stat goes out once the feed is in,
    // although the banner has no parent yet.
    ad->hideAd();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ad->loaded());
    EXPECT_EQ(stat9(), 1);
    EXPECT_FALSE(ad->banner()->parent());
    ad->showNextAd();
    ad->showAd();
    EXPECT_EQ(harness_.stage().getChildIndex(ad->banner().get()), 1);
    ad->showAd();  // already there: stays at index 1
    EXPECT_EQ(harness_.stage().getChildIndex(ad->banner().get()), 1);
}

TEST_F(InGameAdTest, ShutdownIsFinalOnlyOnceTheBannerLoaded) {
    server.script("/selector/ads/", qvtest::ScriptedReply::text(feed({"id=\"a\""}), 200));
    auto& banner = make(AppContext::googlePlayContext());
    banner.showNextAd();  // nothing before a feed
    banner.shutdownAd();  // before loadAndShowAd: still usable
    EXPECT_FALSE(banner.shutDown());
    banner.loadAndShowAd(0, 0);
    // loadAndShowAd is the turning point, not the arrival of its feed: nothing is pumped between
    // the two calls, yet shutDown() is now true. From here another load or showAd has no effect.
    banner.shutdownAd();
    EXPECT_TRUE(banner.shutDown());
    banner.shutdownAd();
    banner.loadAndShowAd(0, 0);
    banner.showAd();
    EXPECT_FALSE(banner.visible());
    pumpFor(100);  // a reply that reaches it does nothing
    EXPECT_FALSE(banner.loaded());
    EXPECT_EQ(stat9(), 0);
    EXPECT_EQ(harness_.stage().numChildren(), 2);
}

TEST_F(InGameAdTest, ForcedNoScaleAndTheAdsSettingScaleTheBanner) {
    // Twice the size of the snapshot above. Forced, place and scale double, from (100, 50) to
    // (200, 100) at scale 2; otherwise they stay as given. The ads setting works on the adverts
    // inside, so 0.5 holds in both passes.
    StageHarness big(2048, 1200);
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        ALSettings::clear();
        if (forced) ALSettings::setSetting("stg", "noScaleForced");
        ALSettings::setSetting("ads", "0.5");
        auto c = AppContext::appWorldContext();
        c->useMoreGames = false;
        make(c, &big).loadAndShowAd(100, 50);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ad->banner()->x(), forced ? 200 : 100);
        EXPECT_EQ(ad->banner()->y(), forced ? 100 : 50);
        EXPECT_EQ(ad->banner()->scaleX(), forced ? 2 : 1);
        ASSERT_TRUE(ad->loaded());
        EXPECT_EQ(ad->adRotator()->adverts()[0]->scaleX(), 0.5);
        // ad is a fixture member and would outlive big, a local of this test, so the banner has to
        // go before the test ends.
        ad.reset();
    }
}

}  // namespace
}  // namespace ads
