// The coins client against qvserver on loopback: the login and what follows it, grants and
// spends with their callbacks, the install grant, a refused credential, an overspend, the
// trace without the credential, a restart of both sides, and a server that is down.
#include "services/QVCoinsAPI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "services/ServiceAddresses.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"
#include "tests/server/support/ServerFixture.h"

namespace services::testing {
namespace {

using C = QVCoinsAPI;

class QVCoinsAPITest : public ::testing::Test {
  protected:
    QVCoinsAPITest() {
        C::resetForTests();
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        storage_->setCurrency({"gold", "", " gold", 25});
        storage_->setCurrency({"gems", "$", "", 0});
        startServer();
    }
    ~QVCoinsAPITest() override {
        C::resetForTests();
        resetServicesBaseUrl();
        server_.reset();
        storage_.reset();
        std::filesystem::remove_all(dir_);
    }
    void startServer() {
        server_.reset();
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        ASSERT_TRUE(
            setServicesBaseUrl("http://127.0.0.1:" + std::to_string(server_->port()) + "/"));
    }
    // As the host's coinsInit does it.
    void init(const std::string& appId) {
        C::getCurrencySchemas();
        C::loginFromDevice("juto-1", 7);
        C::onAuth = [appId] { C::grantAppInstall(appId); };
    }
    bool loggedInWithAll() {
        return pumpUntil([] {
            return C::loggedIn && C::apps && C::balance.count("gold") && C::currencies.size() == 2;
        });
    }
    struct Outcome {
        std::optional<std::string> success, failure;
        bool done() const { return success || failure; }
    };
    Outcome transfer(bool spend, const std::string& currency, int amount) {
        Outcome out;
        auto ok = [&](const std::string& r) { out.success = r; };
        auto failed = [&](const std::string& r) { out.failure = r; };
        if (spend)
            C::spendCurrency(currency, amount, "shop", "button", ok, failed);
        else
            C::grantCurrency(currency, amount, "level", "end", ok, failed);
        EXPECT_TRUE(pumpUntil([&] { return out.done(); }));
        return out;
    }
    // Waits until the balance the client holds has that amount of gold.
    bool goldBecomes(std::int64_t amount) {
        return pumpUntil([&] { return C::balance["gold"] == amount; });
    }
    std::vector<std::string> apiCalls() const {
        std::vector<std::string> out;
        for (const auto& l : trace_.lines())
            if (l.starts_with("[APICall] http")) out.push_back(l);
        return out;
    }

    std::filesystem::path dir_ = qvtest::makeTempDir("qvcoins");
    runtime::testing::StageHarness harness_;
    runtime::TraceCapture trace_;
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
};

TEST_F(QVCoinsAPITest, TheLoginBringsTheBalanceTheAppsAndTheInstallGrant) {
    int hooks = 0;
    C::onAppsChange = [&] { ++hooks, runtime::trace("hook apps"); };
    C::onBalanceChange = [&] { ++hooks, runtime::trace("hook balance"); };
    init("com.quillvane.velmora");
    ASSERT_TRUE(loggedInWithAll());
    ASSERT_TRUE(pumpUntil([&] { return hooks >= 4; }));  // grant reply, then balance and apps
    pumpFor(50);

    EXPECT_EQ(C::deviceId, "juto-1");
    EXPECT_TRUE(C::username.starts_with("Player-"));
    EXPECT_EQ(C::userObject.get("username").toString(), C::username);
    EXPECT_EQ(C::balance["gold"], 25);
    EXPECT_EQ(*C::apps, (std::vector<std::string>{"com.quillvane.velmora"}));
    EXPECT_EQ(C::formatCurrency("gold", "25"), "25 gold");
    EXPECT_EQ(C::formatCurrency("gems", "3"), "$3");
    EXPECT_EQ(C::formatCurrency("silver", "3"), "3");
    // The grant's reply updates the apps before the balance.
    const auto& lines = trace_.lines();
    const auto granted = std::find_if(lines.begin(), lines.end(),
                                      [](const auto& l) { return l.starts_with("App install! "); });
    ASSERT_NE(granted, lines.end());
    std::vector<std::string> after;
    for (auto at = granted; at != lines.end(); ++at)
        if (at->starts_with("hook ")) after.push_back(*at);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "hook apps");
    EXPECT_EQ(after[1], "hook balance");
    EXPECT_EQ(storage_->coinsInstalledApps("juto-1").size(), 1u);

    // The apps list now holds the app: a second grant sends nothing.
    const auto sent = apiCalls().size();
    C::grantAppInstall("com.quillvane.velmora");
    pumpFor(50);
    EXPECT_EQ(apiCalls().size(), sent);

    // Every call in the trace, none with the credential; grants carry game_id 1, not 7.
    const auto calls = apiCalls();
    const std::string base = coinsUrl("api/");
    const std::vector<std::string> expectedStarts = {
        base + "getCurrencySchemas?", base + "loginFromDevice?device=juto-1",
        base + "grantAppInstall?device=juto-1&app_id=com.quillvane.velmora&game_id=1",
        base + "balance?device=juto-1", base + "getInstalledApps?device=juto-1"};
    ASSERT_EQ(calls.size(), expectedStarts.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], "[APICall] " + expectedStarts[i]);
    for (const auto& l : trace_.lines()) {
        EXPECT_EQ(l.find("auth="), std::string::npos) << l;
        EXPECT_EQ(l.find(C::auth), std::string::npos) << l;
    }
}

TEST_F(QVCoinsAPITest, GrantsAndSpendsReachTheServerAndTheBalanceFollows) {
    init("com.app");
    ASSERT_TRUE(loggedInWithAll());
    ASSERT_TRUE(goldBecomes(25));

    // The server answers {"error": null, "success": true}: a success.
    const auto granted = transfer(false, "gold", 30);
    ASSERT_TRUE(granted.success);
    EXPECT_EQ(runtime::parseJson(*granted.success)->get("success").toBool(), true);
    EXPECT_TRUE(goldBecomes(55));
    EXPECT_TRUE(transfer(true, "gold", 50).success);
    EXPECT_TRUE(goldBecomes(5));

    // Beyond the balance: refused, the balance asked for again, the caller told.
    const auto overspent = transfer(true, "gold", 6);
    ASSERT_TRUE(overspent.failure);
    EXPECT_EQ(runtime::parseJson(*overspent.failure)->get("error").toString(),
              "insufficient balance");
    EXPECT_TRUE(std::any_of(trace_.lines().begin(), trace_.lines().end(), [](const auto& l) {
        return l == "Transfer Error insufficient balance";
    }));
    const auto balanceCalls = [&] {
        return std::count_if(trace_.lines().begin(), trace_.lines().end(), [](const auto& l) {
            return l.find("/api/balance?") != std::string::npos;
        });
    };
    const auto before = balanceCalls();
    EXPECT_TRUE(transfer(true, "gems", 1).failure);
    EXPECT_EQ(balanceCalls(), before + 1);
    pumpFor(50);
    EXPECT_EQ(C::balance["gold"], 5);
    EXPECT_EQ(storage_->coinsBalance("juto-1")[0].second, 5);

    // A credential the server did not hand out is refused.
    C::auth = std::string(64, '0');
    const auto refused = transfer(false, "gold", 1);
    ASSERT_TRUE(refused.failure);
    EXPECT_NE(refused.failure->find("401"), std::string::npos) << *refused.failure;
    EXPECT_EQ(storage_->coinsBalance("juto-1")[0].second, 5);
}

TEST_F(QVCoinsAPITest, TheWalletHoldsAcrossARestartOfClientAndServer) {
    init("com.app");
    ASSERT_TRUE(loggedInWithAll());
    ASSERT_TRUE(transfer(false, "gold", 10).success);
    ASSERT_TRUE(goldBecomes(35));

    C::resetForTests();
    startServer();
    init("com.app");
    ASSERT_TRUE(loggedInWithAll());
    ASSERT_TRUE(goldBecomes(35));  // the install grant was not paid again
    EXPECT_TRUE(transfer(true, "gold", 35).success);
    EXPECT_TRUE(goldBecomes(0));
}

TEST_F(QVCoinsAPITest, BeforeALoginNothingIsSentAndNoCallbackRuns) {
    server_->stop();  // the login fails: a server that is down
    init("com.app");
    bool called = false;
    C::grantCurrency(
        "gold", 5, "r", "t", [&](const std::string&) { called = true; },
        [&](const std::string&) { called = true; });
    C::spendCurrency(
        "gold", 5, "r", "t", [&](const std::string&) { called = true; },
        [&](const std::string&) { called = true; });
    C::requestBalance();
    C::getInstalledApps();
    C::grantAppInstall("com.app");
    ASSERT_TRUE(pumpUntil([&] {
        return std::count_if(trace_.lines().begin(), trace_.lines().end(), [](const auto& l) {
                   return l.starts_with("[APICall] Error ");
               }) == 2;  // schemas and login
    }));
    pumpFor(50);
    EXPECT_FALSE(called);
    EXPECT_FALSE(C::loggedIn);
    EXPECT_FALSE(C::apps);
    EXPECT_EQ(apiCalls().size(), 2u);
}

// The calls go out one at a time: a balance asked for while the install grant is on its way
// is sent only after the grant's answer, so the server never answers it with the balance from
// before the grant after the grant's own reply has been applied.
TEST(QVCoinsAPIOrder, EachCallWaitsForTheAnswerOfTheOneBefore) {
    C::resetForTests();
    qvtest::LoopbackServer server;
    server.script("/coins/api/loginFromDevice",
                  qvtest::ScriptedReply::text(
                      R"({"auth_hash":"a","username":"Player-1","device_id":"juto-1"})"));
    auto slow = qvtest::ScriptedReply::text(R"({"apps":[],"balance":[]})");
    slow.delayMs = 1500;
    server.script("/coins/api/grantAppInstall", slow);
    server.scriptDefault(qvtest::ScriptedReply::text("[]"));
    ASSERT_TRUE(setServicesBaseUrl(server.url("/")));
    C::onAuth = [] { C::grantAppInstall("com.quillvane.velmora"); };
    C::loginFromDevice("juto-1", 7);
    const auto paths = [&] {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.path);
        return out;
    };
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 2; }));
    pumpFor(300);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/coins/api/loginFromDevice",
                                                 "/coins/api/grantAppInstall"}));
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() >= 4; }));
    EXPECT_EQ(paths(),
              (std::vector<std::string>{"/coins/api/loginFromDevice", "/coins/api/grantAppInstall",
                                        "/coins/api/balance", "/coins/api/getInstalledApps"}));
    C::resetForTests();
    resetServicesBaseUrl();
}

}  // namespace
}  // namespace services::testing
