// The network weights and the rewarded order through real HTTP, and the operator's
// set-weights subcommand that sets them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/net/UrlEncoding.h"
#include "server/cli/Commands.h"
#include "tests/server/support/ServerFixture.h"

namespace {

using nlohmann::json;
using server::NetworkWeights;

class AdRoutes : public qvtest::ServerFixture {
  protected:
    json weightsFor(const std::string& package) {
        const auto r = running->client().Get(
            "/api/network?" +
            runtime::buildQuery(
                {{"c", "googleplay"}, {"o", "landscape"}, {"p", package}, {"d", "JUTO-1"}}));
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, 200);
        return json::parse(r->body, nullptr, false);
    }
};

struct WeightsCase {
    const char* name;
    std::vector<std::pair<std::string, NetworkWeights>> set;
    const char* package;
    const char* reply;
};

TEST_F(AdRoutes, TheWeightsReplyHasTheFormTheClientReads) {
    const NetworkWeights heyzap{std::nullopt, {{"heyzap", 100}}};
    const NetworkWeights shared{"all", {{"admob", 50}, {"default", 2.5}}};
    const std::vector<WeightsCase> cases = {
        {"nothing set: the mode alone", {}, "com.a", R"({"network":"admob"})"},
        {"the package's own weights",
         {{"com.a", heyzap}},
         "com.a",
         R"({"network":"admob","packageNetworkWeights":[{"network":"heyzap","weight":100.0}]})"},
        {"another package gets the shared weights and mode",
         {{"com.a", heyzap}, {"", shared}},
         "com.b",
         R"({"network":"all","defaultNetworkWeights":[{"network":"admob","weight":50.0},)"
         R"({"network":"default","weight":2.5}]})"},
        {"both lists, the package's mode first",
         {{"com.a", {"heyzap", {{"heyzap", 100}}}}, {"", shared}},
         "com.a",
         R"({"network":"heyzap","packageNetworkWeights":[{"network":"heyzap","weight":100.0}],)"
         R"("defaultNetworkWeights":[{"network":"admob","weight":50.0},)"
         R"({"network":"default","weight":2.5}]})"},
        {"an empty list is kept as one",
         {{"com.a", {std::nullopt, {}}}},
         "com.a",
         R"({"network":"admob","packageNetworkWeights":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        running.reset();  // a fresh database for each case
        storage.reset();
        std::filesystem::remove_all(dir / "server.db");
        start(qvtest::testOptions());
        for (const auto& [scope, w] : c.set) storage->setNetworkWeights(scope, w);
        EXPECT_EQ(weightsFor(c.package), json::parse(c.reply));
    }
}

TEST_F(AdRoutes, TheRewardedOrderIsAListOfNames) {
    const auto r = running->client().Get("/api/getRewardedAdOrder");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(json::parse(r->body), json::parse(R"(["mediabrix","hyprmx","supersonic","inmobi",)"
                                                R"("adcolony","testRewardVideoAd"])"));
}

TEST_F(AdRoutes, AnOverlongPackageIsRefused) {
    const auto r = running->client().Get("/api/network?p=" + std::string(300, 'p'));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_TRUE(json::parse(r->body).contains("error"));
}

TEST_F(AdRoutes, SetWeightsReplacesAPackagesWeights) {
    running.reset();
    storage.reset();
    const std::string db = "sqlite:" + (dir / "server.db").string();
    std::ostringstream out, err;
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", db});
        return server::runCommandLine(args, out, err);
    };
    EXPECT_EQ(run({"set-weights", "--package", "com.a", "admob:10", "heyzap:100"}), 0);
    EXPECT_EQ(
        run({"set-weights", "--package", "com.a", "--mode", "heyzap", "heyzap:100", "default:2.5"}),
        0);
    EXPECT_EQ(run({"set-weights", "admob:1"}), 0);
    for (const char* bad : {"heyzap", "heyzap:", ":5", "heyzap:many", "heyzap:1e999"})
        EXPECT_NE(run({"set-weights", "--package", "com.a", bad}), 0) << bad;

    const auto storage = server::openStorage(db, 1);
    const auto own = storage->networkWeights("com.a");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mode, "heyzap");
    ASSERT_EQ(own->weights.size(), 2u);
    EXPECT_EQ(own->weights[0].network, "heyzap");
    EXPECT_EQ(own->weights[1].weight, 2.5);
    const auto shared = storage->networkWeights("");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->mode, std::nullopt);
    EXPECT_EQ(shared->weights.size(), 1u);
    EXPECT_FALSE(storage->networkWeights("com.b"));
}

}  // namespace
