// Direct calls by name on the host object, and the readings of their results.
#include "BridgeTestSupport.h"
#include "bridge/BridgeError.h"
#include "bridge/CoinsAPI.h"
#include "bridge/GamedataAPI.h"
#include "bridge/InsightsAPI.h"
#include "bridge/QVGameAPIStatics.h"
#include "runtime/core/Log.h"
#include "runtime/module/ModuleGuard.h"

namespace bridgetest {
namespace {

using bridge::QVGameAPI;
using runtime::Value;
using runtime::ValueList;
namespace statics = bridge::statics;

// Table for EachReachesItsHostOperation: a label for failure output, the call to make, then the
// host operation and the exact arguments it must arrive with. Rows mix calls on the instance with
// calls through the statics; only isPackageInstalled and showAdvertisement are tried both ways.
// The label is separate from the operation name because the two can differ, as with
// show3rdPartyAd, which arrives as showAdvertisement.
std::vector<RequestCase> callCases() {
    // The coinsSpend row needs one function value twice, as the argument passed and as the
    // argument expected, so it is created once here. The row's lambda captures it by copy because
    // the table outlives this function.
    const Value onSuccess = runtime::ValueFunction([](const ValueList&) { return Value(); });
    return {
        {"isPackageInstalled",
         [](QVGameAPI& a) { a.isPackageInstalled("com.p"); },
         "isPackageInstalled",
         {"com.p"}},
        {"static isPackageInstalled",
         [](QVGameAPI&) { statics::isPackageInstalled("com.q"); },
         "isPackageInstalled",
         {"com.q"}},
        {"usingGameServices", [](QVGameAPI& a) { a.usingGameServices(); }, "usingGameServices", {}},
        {"getGameServicesName",
         [](QVGameAPI&) { statics::getGameServicesName(); },
         "getGameServicesName",
         {}},
        {"displayScoreboard",
         [](QVGameAPI& a) { a.displayScoreboard("b1"); },
         "displayScoreboard",
         {"b1"}},
        {"hideScoreboard", [](QVGameAPI&) { statics::hideScoreboard(); }, "hideScoreboard", {}},
        {"submitScore",
         [](QVGameAPI& a) { a.submitScore("b1", 99, "x"); },
         "submitScore",
         {"b1", 99, "x"}},
        {"grantAchievement",
         [](QVGameAPI&) { statics::grantAchievement("a1"); },
         "grantAchievement",
         {"a1"}},
        {"showAchievements", [](QVGameAPI& a) { a.showAchievements(); }, "showAchievements", {}},
        {"hasAchievement",
         [](QVGameAPI&) { statics::hasAchievement("a2"); },
         "hasAchievement",
         {"a2"}},
        {"initChartBoost",
         [](QVGameAPI& a) { a.initChartBoost("id", "sig"); },
         "initChartBoost",
         {"id", "sig"}},
        {"chartBoostShowInterstitial",
         [](QVGameAPI&) { statics::chartBoostShowInterstitial(); },
         "chartBoostShowInterstitial",
         {""}},
        {"chartBoostShowMoreApps",
         [](QVGameAPI& a) { a.chartBoostShowMoreApps(); },
         "chartBoostShowMoreApps",
         {}},
        {"show3rdPartyAd",
         [](QVGameAPI&) { statics::show3rdPartyAd(); },
         "showAdvertisement",
         {"", ""}},
        {"show3rdPartyAd at",
         [](QVGameAPI& a) { a.show3rdPartyAd("gameEnd", "e"); },
         "showAdvertisement",
         {"gameEnd", "e"}},
        {"getFilePath",
         [](QVGameAPI&) { statics::getFilePath("a.xml"); },
         "getFilePath",
         {"a.xml"}},
        {"getConfigVariable",
         [](QVGameAPI& a) { a.getConfigVariable("v"); },
         "getConfigVariable",
         {"v"}},
        {"initCoinlark", [](QVGameAPI&) { statics::initCoinlark(7); }, "initCoinlark", {7}},
        {"showRewardScreen", [](QVGameAPI& a) { a.showRewardScreen(); }, "showRewardScreen", {}},
        {"showShopScreen", [](QVGameAPI&) { statics::showShopScreen(); }, "showShopScreen", {}},
        {"showMoreCoinlarkGames",
         [](QVGameAPI& a) { a.showMoreCoinlarkGames(); },
         "showMoreCoinlarkGames",
         {}},
        {"reportGameState",
         [](QVGameAPI&) { statics::reportGameState(bridge::GAMESTATE_LEVEL_END); },
         "reportGameState",
         {"level_end"}},
        {"coins.init", [](QVGameAPI& a) { a.coins()->init("app", 3); }, "coinsInit", {"app", 3}},
        {"coins.grantCurrency",
         [](QVGameAPI&) { statics::coins()->grantCurrency("gold", 5, "why", "win"); },
         "coinsGrant",
         {"gold", 5, "why", "win", nullptr, nullptr}},
        {"coins.spendCurrency",
         [onSuccess](QVGameAPI&) {
             // The fifth argument is the callback given here. The one left out still arrives, as
             // null, so the expected list has six entries for five arguments passed.
             statics::coins()->spendCurrency("gold", 2, "buy", "tap", onSuccess);
         },
         "coinsSpend",
         {"gold", 2, "buy", "tap", onSuccess, nullptr}},
        {"coins.loggedIn",
         [](QVGameAPI&) { statics::coins()->loggedIn(); },
         "coinsGetLoggedIn",
         {}},
        {"coins.username",
         [](QVGameAPI&) { statics::coins()->username(); },
         "coinsGetUsername",
         {}},
        {"gamedata.subscribe",
         [](QVGameAPI&) { statics::gamedata()->subscribe("a@b.c"); },
         "gamedataSubscribeEmail",
         {"a@b.c", "", nullptr, nullptr}},
        {"gamedata.logStat",
         [](QVGameAPI&) { statics::gamedata()->logStat(31, "d"); },
         "gamedataLogStat",
         {31, "d", nullptr, nullptr}},
    };
}

class DirectCalls : public BridgeTest {};

// Each row must cause exactly one direct call. Arguments the caller leaves out must still reach
// the host: grantCurrency("gold", 5, "why", "win") passes four values and arrives with six, the
// last two null.
TEST_F(DirectCalls, EachReachesItsHostOperation) {
    auto api = ready();
    for (const auto& c : callCases()) {
        // The host keeps adding to this list, so it is emptied for each row; otherwise the size
        // check below would fail from the second row on.
        host.directCalls.clear();
        c.send(*api);
        // This has to be an ASSERT, since the next two checks index element 0 and would read past
        // the end of an empty list.
        ASSERT_EQ(host.directCalls.size(), 1u) << c.label;
        EXPECT_EQ(host.directCalls[0].name, c.name) << c.label;
        EXPECT_TRUE(Value(host.directCalls[0].args).deepEquals(Value(c.args))) << c.label;
    }
    // The command list is not cleared inside the loop, so this one check covers every row: a
    // direct call must not also send a command.
    EXPECT_TRUE(host.commands.empty());
}

// First the test host's normal answers are read, then its operations are replaced by ones that
// return unexpected types. The readers differ on purpose-relevant points: getFilePath accepts text
// only, getGameServicesName converts to text, and the yes/no calls take the truth value of
// whatever comes back.
TEST_F(DirectCalls, ResultsAreReadByTheirDeclaredType) {
    auto api = ready();
    // The host's entry carries an "air." prefix that the caller leaves out: asking for "com.a"
    // finds "air.com.a", while "com.b" finds nothing.
    host.installedPackages = {"air.com.a"};
    host.gameConfig = {{"showAdOnMainMenu", "true"}};
    EXPECT_TRUE(api->isPackageInstalled("com.a"));
    EXPECT_FALSE(api->isPackageInstalled("com.b"));
    EXPECT_EQ(api->getGameServicesName(), "none");
    EXPECT_EQ(api->getFilePath("x.xml"), "/package/x.xml");
    EXPECT_EQ(api->getConfigVariable("showAdOnMainMenu"), "true");
    EXPECT_EQ(api->getConfigVariable("unset"), std::nullopt);
    EXPECT_EQ(statics::coins()->username(), "Guest");

    // The reference edits the host object in place. The bridge was made ready before these edits,
    // yet the calls below see them, so operations are looked up at the time of each call and not
    // stored at the handshake.
    auto& ops = *host.hostObject().asMap();
    ops["getFilePath"] = runtime::ValueFunction([](const ValueList&) { return Value(42); });
    ops["getGameServicesName"] = runtime::ValueFunction([](const ValueList&) { return Value(7); });
    ops["usingGameServices"] =
        runtime::ValueFunction([](const ValueList&) { return Value("yes"); });
    ops["hasAchievement"] = runtime::ValueFunction([](const ValueList&) { return Value(); });
    EXPECT_EQ(api->getFilePath("x"), std::nullopt);  // text only
    EXPECT_EQ(api->getGameServicesName(), "7");      // text, converted
    EXPECT_TRUE(api->usingGameServices());
    EXPECT_FALSE(api->hasAchievement("a"));  // undefined reads false
    // A second round on the same operations. The number 0 must read false just as undefined did
    // above, and undefined must read as null for both the config variable and the coins user name.
    ops["hasAchievement"] = runtime::ValueFunction([](const ValueList&) { return Value(0); });
    ops["getConfigVariable"] = runtime::ValueFunction([](const ValueList&) { return Value(); });
    ops["coinsGetUsername"] = runtime::ValueFunction([](const ValueList&) { return Value(); });
    EXPECT_FALSE(api->hasAchievement("a"));                // its truth value
    EXPECT_EQ(api->getConfigVariable("v"), std::nullopt);  // undefined reads null
    EXPECT_EQ(statics::coins()->username(), std::nullopt);
}

// An operation that is missing, or present but null, is treated as unsupported: the caller gets
// null or false and nobody is told. A member that holds something other than a function is a
// failure instead, as the next test shows.
TEST_F(DirectCalls, AbsentOrNullMembersGiveNullSilently) {
    auto api = ready();
    auto& ops = *host.hostObject().asMap();
    // The two ways of being unsupported: the key is gone altogether, or it is there with a null
    // value. Both must give the same quiet result.
    ops.erase("getConfigVariable");
    ops["usingGameServices"] = nullptr;
    EXPECT_EQ(api->getConfigVariable("v"), std::nullopt);
    EXPECT_FALSE(api->usingGameServices());
    // The overlay and insights operations are not removed here because the test host does not
    // offer them; ModulesTest relies on the same gap.
    api->showRewardsOverlay("here", "x");
    api->hideRewardsOverlay();
    EXPECT_FALSE(statics::insights()->isABLoaded("p"));
    // The third argument is not returned when the operation is absent. The caller gets null and
    // has to apply a default itself.
    EXPECT_EQ(statics::insights()->getABVariable("p", "v", "fallback"), std::nullopt);
    statics::insights()->init("k", "p");
    statics::insights()->loadAB("p");
    statics::insights()->recordEvent("e");
    // A reported failure would show up here as a "qvLog" command, so an empty list is what proves
    // the silence.
    EXPECT_TRUE(host.commands.empty());
}

// Once the handshake is done, a failed direct call is reported through the command channel as
// "qvLog", with "failed" in place of the instance's game id. The caller sees no exception, only
// null or false. Two causes are covered: an operation that throws and a member that cannot be
// called.
TEST_F(DirectCalls, AFailureIsReportedUnderTheFailedGameId) {
    auto api = ready();
    auto& ops = *host.hostObject().asMap();
    ops["getFilePath"] = runtime::ValueFunction(
        [](const ValueList&) -> Value { throw runtime::ModuleError("no such file", 2044); });
    // A text value is neither absent nor null, so the bridge does try to call it. That gives error
    // 1006 and a report, unlike the silent null case.
    ops["hasAchievement"] = "not an operation";
    EXPECT_EQ(api->getFilePath("a"), std::nullopt);
    EXPECT_FALSE(api->hasAchievement("b"));
    // One command for each failure, in the order of the calls. The ASSERT protects the indexing
    // below.
    ASSERT_EQ(host.commands.size(), 2u);
    EXPECT_EQ(host.commands[0].command, "qvLog");
    EXPECT_EQ(host.commands[0].gameId, "failed");
    EXPECT_TRUE(Value(host.commands[0].args)
                    .deepEquals(ValueList{"failed api call of:getFilePath message:no such file "
                                          "error id:2044"}));
    EXPECT_EQ(host.commands[1].gameId, "failed");
    EXPECT_EQ(host.commands[1].args.at(0).toString(),
              "failed api call of:hasAchievement message:hasAchievement is not a function. "
              "error id:1006");
}

// Before the handshake there is no callback to carry a report to the host, so the same message
// text goes to the local log. The caller is still shielded from the exception.
TEST_F(DirectCalls, AFailureBeforeTheHandshakeGivesNullAndIsLoggedHere) {
    auto api = createListening();
    // Set by hand because neither half of the handshake runs in this test. Direct calls depend on
    // this member alone, which the last check confirms with a successful getFilePath.
    cls->wrapperAPI = host.hostObject();
    auto& ops = *host.hostObject().asMap();
    ops["showAdvertisement"] = runtime::ValueFunction(
        [](const ValueList&) -> Value { throw runtime::ModuleError("no network", 7); });
    ops["usingGameServices"] = "not an operation";
    // The capture has to be open before the failing calls, since their messages are looked for in
    // it afterwards.
    runtime::LogCapture log;
    // The same failing operation is called twice: through apiCall, where the null result can be
    // seen, and then through show3rdPartyAd, which must not let the ModuleError out.
    EXPECT_TRUE(cls->apiCall("showAdvertisement", {}).isNull());
    EXPECT_NO_THROW(api->show3rdPartyAd());
    EXPECT_FALSE(api->usingGameServices());
    EXPECT_TRUE(log.contains("failed api call of:showAdvertisement message:no network error id:7"));
    EXPECT_TRUE(
        log.contains("failed api call of:usingGameServices message:usingGameServices is "
                     "not a function. error id:1006"));
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(cls->apiCall("getFilePath", {"f"}).toString(), "/package/f");  // no handshake needed
}

// The module has done its half with gameReady, but no host object was ever stored. Each kind of
// result then falls back to its empty form: false for a yes/no call, nullopt for text and null for
// a raw apiCall.
TEST_F(DirectCalls, WithoutAHostObjectEveryCallGivesNull) {
    auto api = createListening();
    api->gameReady();
    EXPECT_FALSE(api->isPackageInstalled("x"));
    EXPECT_EQ(api->getFilePath("x"), std::nullopt);
    EXPECT_EQ(statics::coins()->username(), std::nullopt);
    EXPECT_TRUE(host.directCalls.empty());
    EXPECT_TRUE(info->callStatic("apiCall", {"getFilePath", ValueList{"f"}}).isNull());
}

// Coins need only the stored host object, so they can be used before create. Gamedata does not
// exist until create has run, and reportGameState needs an instance.
TEST_F(DirectCalls, CoinsWorkBeforeCreateGamedataDoesNot) {
    // Storing the host object through the class's static by name has the same effect as assigning
    // cls->wrapperAPI: the coins call on the next line already reaches the host.
    info->setStatic("wrapperAPI", host.hostObject());
    statics::coins()->init("app", 1);
    EXPECT_EQ(host.directCalls.size(), 1u);
    EXPECT_FALSE(statics::gamedata());
    // The error is raised to the caller here, unlike a failing host operation, which is turned
    // into null. A missing instance is misuse by the module, not a fault on the host's side.
    EXPECT_EQ(errorOf([] { statics::reportGameState("playing"); }), bridge::kNotInitialized);
    auto api = createListening();
    EXPECT_EQ(api->coins(), statics::coins());
    EXPECT_TRUE(statics::gamedata());
}

TEST_F(DirectCalls, ThePackageCheckLeavesATrace) {
    ready();
    // Opened after ready(), so the captured text starts with the package check and holds nothing
    // from the handshake.
    runtime::LogCapture capture;
    statics::isPackageInstalled("com.p");
    EXPECT_TRUE(capture.contains("[QVGameAPI] Checking if package is installed: com.p"));
}

TEST_F(DirectCalls, TheHostCallsByNameToo) {
    ready();
    // By name, apiCall takes two values: the operation and one list with all of its arguments.
    // "m.xml" therefore sits in a nested list and is not passed as a second plain argument.
    const Value path = info->callStatic("apiCall", {"getFilePath", ValueList{"m.xml"}});
    EXPECT_EQ(path.toString(), "/package/m.xml");
}

}  // namespace
}  // namespace bridgetest
