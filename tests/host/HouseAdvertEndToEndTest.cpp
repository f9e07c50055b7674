// The house-advert banner against the real qvserver on loopback: a game's "qvShowAd" fetches
// the feed below the services base, the banner stands just above the hosted module, and the
// server keeps the feed's stat 9 and, after a tap, stat 5 with the advert's id and stat 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "HostingFixture.h"
#include "ads/InGameAd.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/storage/AppStorage.h"
#include "services/ServiceAddresses.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "tests/server/support/ServerFixture.h"

namespace host::testing {
namespace {

// A real server on temporary SQLite storage answers the host over loopback HTTP, while the stage
// runs on the manual clock. The constructor brings up storage, then the server, then the services
// base address; the destructor undoes this in reverse. The test seeds one advert, sends the game's
// event and then polls the client's state and the server's rows together, because replies do not
// come at a fixed clock time.
class HouseAdvertEndToEndTest : public HostingFixture {
  protected:
    HouseAdvertEndToEndTest() {
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        // The port is read from the running server, so the base address can be set only once the
        // server is up.
        EXPECT_TRUE(services::setServicesBaseUrl(
            "http://127.0.0.1:" + std::to_string(server_->port()) + "/"));
        runtime::clearRecordedUrls();
    }
    ~HouseAdvertEndToEndTest() override {
        services::resetServicesBaseUrl();
        runtime::clearRecordedUrls();
        // The server was built on a reference to the storage, so it goes first. The database file
        // lies in dir_, so the folder is removed last.
        server_.reset();
        storage_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Filters the 1000 latest records by code. An empty result means nothing has arrived yet,
    // which is what the polls wait on.
    std::vector<server::StatRecord> rows(std::int64_t code) {
        std::vector<server::StatRecord> out;
        for (const auto& r : storage_->latestStats(1000))
            if (r.stat == code) out.push_back(r);
        return out;
    }

    std::filesystem::path dir_ = qvtest::makeTempDir("qv-adverts");
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
};

TEST_F(HouseAdvertEndToEndTest, ShowAdBringsTheServersFeedAndATapReachesTheServer) {
    qvtest::LoopbackServer pictures;  // where the operator keeps the advert's picture
    pictures.script("/velmora.png", qvtest::ScriptedReply::text(
                                        *runtime::PackageFiles::read("ads/advert-velmora.png")));
    // Stored before the event below, because the feed is fetched when the game asks for the ad.
    storage_->addAdvert({"desktop", "42", pictures.url("/velmora.png"),
                         "https://www.quillvane.example/games/velmora", 0});
    startPack();
    gameHost().onGameApiEvent("qvShowAd", "launcher", {runtime::Value(100), runtime::Value(50)});
    const auto& ad = gameHost().commands().inGameAd;
    ASSERT_TRUE(ad);
    // Three things arrive separately: the feed, the advert's picture from the second server, and
    // the stat 9 row.
    ASSERT_TRUE(pumpUntil([&] {
        return ad->loaded() && ad->adRotator()->currentAdvert()->picture() && !rows(9).empty();
    }));
    EXPECT_EQ(harness_.stage().getChildIndex(ad->banner().get()), 1);
    EXPECT_EQ(ad->adRotator()->currentAdvert()->id(), "42");

    harness_.tap(runtime::testing::StageHarness::centreOf(*ad->adRotator()->currentAdvert()));
    ASSERT_TRUE(pumpUntil([&] { return !rows(5).empty() && !rows(6).empty(); }));
    EXPECT_EQ(rows(5).at(0).data, "42");
    // Still one row after the tap: the tap adds stats 5 and 6 but does not count the feed again.
    EXPECT_EQ(rows(9).size(), 1u);
    EXPECT_EQ(runtime::recordedUrls(),
              std::vector<std::string>{"https://www.quillvane.example/games/velmora"});
}

}  // namespace
}  // namespace host::testing
