// The coins routes through real HTTP: the login's credential checked on every later call,
// balances that never go below zero, one install grant per device and app.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "tests/server/support/ServerFixture.h"

namespace {

using nlohmann::json;

class CoinsRoutes : public qvtest::ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        storage->setCurrency({"gold", "", " gold", 25});
        storage->setCurrency({"gems", "$", "", 0});
    }
    struct Answer {
        int status = 0;
        json body;
    };
    Answer call(const std::string& name, const httplib::Params& params) const {
        auto client = running->client();
        const auto r = client.Get("/coins/api/" + name, params, httplib::Headers{});
        if (!r) return {};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    // A login of the device; its credential.
    std::string login(const std::string& device) const {
        const auto a = call("loginFromDevice", {{"device", device}});
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body["device_id"], device);
        return a.body.value("auth_hash", "");
    }
    Answer transfer(const std::string& name, const std::string& device, const std::string& auth,
                    const std::string& currency, const std::string& amount) const {
        return call(name, {{"device", device},
                           {"auth", auth},
                           {"currency", currency},
                           {"amount", amount},
                           {"reason", "level"},
                           {"trigger", "end"},
                           {"game_id", "1"}});
    }
    json balanceOf(const std::string& device, const std::string& auth) const {
        return call("balance", {{"device", device}, {"auth", auth}}).body;
    }
};

TEST_F(CoinsRoutes, EveryCallAfterTheLoginNeedsTheDevicesCurrentCredential) {
    const std::string first = login("dev-1");
    const std::string auth = login("dev-1");  // a new login replaces the credential
    const std::string other = login("dev-2");
    ASSERT_EQ(auth.size(), 64u);
    EXPECT_NE(first, auth);
    EXPECT_EQ(call("balance", {{"device", "dev-1"}, {"auth", auth}}).status, 200);

    const std::vector<std::string> calls = {"balance", "grantCurrency", "spendCurrency",
                                            "getInstalledApps", "grantAppInstall"};
    struct Credential {
        const char* what;
        httplib::Params params;
    };
    const Credential refused[] = {
        {"none", {{"device", "dev-1"}}},
        {"an empty one", {{"device", "dev-1"}, {"auth", ""}}},
        {"the previous login's", {{"device", "dev-1"}, {"auth", first}}},
        {"another device's", {{"device", "dev-1"}, {"auth", other}}},
        {"of a device never logged in", {{"device", "dev-9"}, {"auth", auth}}},
        {"no device", {{"auth", auth}}},
    };
    for (const auto& name : calls)
        for (const auto& c : refused) {
            SCOPED_TRACE(name + " with " + c.what);
            auto params = c.params;
            params.insert({{"currency", "gold"},
                           {"amount", "5"},
                           {"reason", "r"},
                           {"trigger", "t"},
                           {"game_id", "1"},
                           {"app_id", "com.app"}});
            const auto a = call(name, params);
            EXPECT_EQ(a.status, 401);
            EXPECT_TRUE(a.body["error"].is_string());
        }
    EXPECT_EQ(balanceOf("dev-1", auth), json::array());  // nothing was granted
    // Only the digest of a credential is held.
    EXPECT_FALSE(storage->coinsAuthMatches("dev-1", auth));
}

TEST_F(CoinsRoutes, GrantsAndSpendsKeepTheBalanceAtZeroOrMore) {
    const std::string auth = login("dev-1");
    const auto granted = transfer("grantCurrency", "dev-1", auth, "gold", "30");
    EXPECT_EQ(granted.status, 200);
    EXPECT_TRUE(granted.body.contains("error") && granted.body["error"].is_null());
    EXPECT_EQ(transfer("spendCurrency", "dev-1", auth, "gold", "12").body["error"], nullptr);

    struct Refused {
        const char* name;
        const char* currency;
        const char* amount;
    };
    const Refused refused[] = {
        {"spendCurrency", "gold", "19"},   // one beyond the balance
        {"spendCurrency", "gems", "1"},    // nothing of it yet
        {"grantCurrency", "silver", "1"},  // no such currency
        {"grantCurrency", "gold", "0"},   {"grantCurrency", "gold", "-5"},
        {"spendCurrency", "gold", "-5"},  {"grantCurrency", "gold", "1000001"},
        {"grantCurrency", "gold", "2.5"}, {"grantCurrency", "gold", "ten"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.name) + " " + r.currency + " " + r.amount);
        const auto a = transfer(r.name, "dev-1", auth, r.currency, r.amount);
        EXPECT_TRUE(a.body["error"].is_string());
    }
    EXPECT_EQ(balanceOf("dev-1", auth), json::parse(R"([{"currency_id":"gold","amount":18}])"));
    EXPECT_EQ(transfer("spendCurrency", "dev-1", auth, "gold", "18").body["error"], nullptr);
    EXPECT_EQ(balanceOf("dev-1", auth), json::parse(R"([{"currency_id":"gold","amount":0}])"));
}

TEST_F(CoinsRoutes, ConcurrentSpendsNeverOverdraw) {
    const std::string auth = login("dev-1");
    ASSERT_EQ(transfer("grantCurrency", "dev-1", auth, "gold", "100").status, 200);
    std::atomic<int> spent{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (transfer("spendCurrency", "dev-1", auth, "gold", "30").body["error"].is_null())
                ++spent;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(spent.load(), 3);
    EXPECT_EQ(balanceOf("dev-1", auth), json::parse(R"([{"currency_id":"gold","amount":10}])"));
}

TEST_F(CoinsRoutes, TheInstallGrantIsPaidOncePerDeviceAndApp) {
    const std::string auth = login("dev-1");
    const httplib::Params grant = {
        {"device", "dev-1"}, {"auth", auth}, {"app_id", "com.app"}, {"game_id", "1"}};
    const json expected = json::parse(
        R"({"apps":[{"app_id":"com.app"}],"balance":[{"currency_id":"gold","amount":25}]})");
    EXPECT_EQ(call("grantAppInstall", grant).body, expected);
    EXPECT_EQ(call("grantAppInstall", grant).body, expected);  // not paid again
    // Not again after a new login, nor after a restart of the server.
    start(qvtest::testOptions());
    const std::string again = login("dev-1");
    auto params = grant;
    params.erase("auth");
    params.insert({"auth", again});
    EXPECT_EQ(call("grantAppInstall", params).body, expected);
    EXPECT_EQ(call("getInstalledApps", {{"device", "dev-1"}, {"auth", again}}).body,
              json::parse(R"([{"app_id":"com.app"}])"));
    // Another device gets its own.
    const std::string other = login("dev-2");
    EXPECT_EQ(balanceOf("dev-2", other), json::array());
    EXPECT_EQ(call("getCurrencySchemas", {}).body,
              json::parse(R"([{"currency":"gems","prefix":"$","suffix":""},
                              {"currency":"gold","prefix":"","suffix":" gold"}])"));
}

TEST_F(CoinsRoutes, OverlongValuesAreRefused) {
    EXPECT_EQ(call("loginFromDevice", {{"device", std::string(129, 'd')}}).status, 400);
    EXPECT_EQ(call("loginFromDevice", {}).status, 400);
    const std::string auth = login("dev-1");
    const auto a = call("grantCurrency", {{"device", "dev-1"},
                                          {"auth", auth},
                                          {"currency", "gold"},
                                          {"amount", "1"},
                                          {"reason", std::string(257, 'r')},
                                          {"trigger", "t"},
                                          {"game_id", "1"}});
    EXPECT_TRUE(a.body["error"].is_string());
}

}  // namespace
