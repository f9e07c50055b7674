/*
 * Lets a test module call the bridge by request name with a plain list of values. makeRequest
 * looks the name up in one table, whose handler unpacks the list through str, num and arg, calls
 * the bridge, and wraps the result. Short argument lists are filled with defaults, so a handler
 * does not check their length. Nothing here catches exceptions, so an error thrown by the bridge
 * reaches the caller of makeRequest.
 */
#include "modules/GameRequests.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "bridge/CoinsAPI.h"
#include "bridge/GamedataAPI.h"
#include "bridge/InsightsAPI.h"
#include "bridge/QVGameAPIStatics.h"

namespace bridgetest {

namespace {

using runtime::Value;
using runtime::ValueList;
namespace s = bridge::statics;
using Request = std::function<Value(const ValueList&)>;

// No value becomes null, which a test can tell apart from an empty text and from the undefined of
// a request without a result.
Value text(const std::optional<std::string>& t) {
    return t ? Value(*t) : Value::null();
}
// A missing argument reads as an empty text, so a request can't tell it from an empty one that was
// passed.
std::string str(const ValueList& a, std::size_t i) {
    return a.size() > i ? a[i].toString() : "";
}
// A missing argument reads as 0: showAd with the single argument 5 is called with 5 and 0.
double num(const ValueList& a, std::size_t i) {
    return a.size() > i ? a[i].toNumber() : 0;
}
// Hands the value on unconverted, for requests that take more than texts and numbers; a missing
// one becomes null.
Value arg(const ValueList& a, std::size_t i) {
    return a.size() > i ? a[i] : Value::null();
}

// A request without a result.
template <class F>
Request none(F f) {
    // f is captured by value because the returned request stays in the static table after none has
    // returned. The undefined result gives these calls the same signature as those with a result.
    return [f](const ValueList& a) {
        f(a);
        return Value();
    };
}

// std::less<> lets find take a string_view without building a std::string first.
const std::map<std::string, Request, std::less<>>& requests() {
    // Built once, on the first request, and shared by later ones. The handlers hold no bridge
    // object: each asks for it when it is called, so the table stays usable when the instance
    // changes.
    static const std::map<std::string, Request, std::less<>> table = {
        {"log", none([](const ValueList& a) { s::log(str(a, 0)); })},
        {"setFrameRate", none([](const ValueList& a) { s::setFrameRate(num(a, 0)); })},
        {"changeProfile", none([](const ValueList&) { s::changeProfile(); })},
        {"showLeaderboard",
         none([](const ValueList& a) { s::getInstance()->showLeaderboard(str(a, 0)); })},
        {"openAppPurchasePage",
         none([](const ValueList& a) { s::openAppPurchasePage(str(a, 0)); })},
        {"showAd", none([](const ValueList& a) { s::showAd(num(a, 0), num(a, 1)); })},
        {"removeAd", none([](const ValueList&) { s::removeAd(); })},
        {"showNextAd", none([](const ValueList&) { s::showNextAd(); })},
        {"customCommand", none([](const ValueList& a) { s::customCommand(str(a, 0)); })},
        {"showMoreGames", none([](const ValueList&) { s::showMoreGames(); })},
        {"setStageQuality", none([](const ValueList& a) { s::setStageQuality(str(a, 0)); })},
        {"requestPause", none([](const ValueList&) { s::requestPause(); })},
        {"requestResume", none([](const ValueList&) { s::requestResume(); })},
        {"requestQuit", none([](const ValueList&) { s::requestQuit(); })},
        {"submitStat", none([](const ValueList& a) {
             // The cast drops the fraction, so 12.9 is submitted as 12 and -12.9 as -12. The
             // number must fit 32 bits, as the conversion is undefined beyond that range.
             s::getInstance()->submitStat(str(a, 0), static_cast<std::int32_t>(num(a, 1)));
         })},
        {"isPackageInstalled",
         [](const ValueList& a) { return Value(s::isPackageInstalled(str(a, 0))); }},
        {"usingGameServices", [](const ValueList&) { return Value(s::usingGameServices()); }},
        {"getGameServicesName", [](const ValueList&) { return text(s::getGameServicesName()); }},
        {"displayScoreboard", none([](const ValueList& a) { s::displayScoreboard(arg(a, 0)); })},
        {"hideScoreboard", none([](const ValueList&) { s::hideScoreboard(); })},
        {"submitScore",
         none([](const ValueList& a) { s::submitScore(arg(a, 0), num(a, 1), arg(a, 2)); })},
        {"grantAchievement", none([](const ValueList& a) { s::grantAchievement(arg(a, 0)); })},
        {"showAchievements", none([](const ValueList&) { s::showAchievements(); })},
        {"hasAchievement", [](const ValueList& a) { return Value(s::hasAchievement(arg(a, 0))); }},
        {"initChartBoost",
         none([](const ValueList& a) { s::initChartBoost(arg(a, 0), arg(a, 1)); })},
        {"chartBoostShowInterstitial",
         none([](const ValueList& a) { s::chartBoostShowInterstitial(str(a, 0)); })},
        {"chartBoostShowMoreApps", none([](const ValueList&) { s::chartBoostShowMoreApps(); })},
        {"show3rdPartyAd", none([](const ValueList&) { s::show3rdPartyAd(); })},
        {"getFilePath", [](const ValueList& a) { return text(s::getFilePath(str(a, 0))); }},
        {"getConfigVariable",
         [](const ValueList& a) { return text(s::getConfigVariable(str(a, 0))); }},
        {"initCoinlark", none([](const ValueList& a) { s::initCoinlark(arg(a, 0)); })},
        {"showRewardScreen", none([](const ValueList&) { s::showRewardScreen(); })},
        {"showShopScreen", none([](const ValueList&) { s::showShopScreen(); })},
        {"showMoreCoinlarkGames", none([](const ValueList&) { s::showMoreCoinlarkGames(); })},
        {"reportGameState", none([](const ValueList& a) { s::reportGameState(str(a, 0)); })},
        {"showRewardsOverlay",
         none([](const ValueList& a) { s::showRewardsOverlay(arg(a, 0), arg(a, 1)); })},
        {"hideRewardsOverlay", none([](const ValueList&) { s::hideRewardsOverlay(); })},
        {"coinsInit", none([](const ValueList& a) {
             // The second argument is cut to a whole number as in submitStat; left out, it is 0.
             s::coins()->init(str(a, 0), static_cast<std::int32_t>(num(a, 1)));
         })},
        {"coinsLoggedIn", [](const ValueList&) { return Value(s::coins()->loggedIn()); }},
        {"coinsUsername", [](const ValueList&) { return text(s::coins()->username()); }},
        {"coinsGrant", none([](const ValueList& a) {
             // Position matters, as the list carries no names: text, whole number, text, text. A
             // list of two still makes the call, with empty texts for the last two.
             s::coins()->grantCurrency(str(a, 0), static_cast<std::int32_t>(num(a, 1)), str(a, 2),
                                       str(a, 3));
         })},
        {"coinsSpend", none([](const ValueList& a) {
             // Takes its arguments in the same order and form as coinsGrant.
             s::coins()->spendCurrency(str(a, 0), static_cast<std::int32_t>(num(a, 1)), str(a, 2),
                                       str(a, 3));
         })},
        {"insightsInit",
         none([](const ValueList& a) { s::insights()->init(str(a, 0), str(a, 1)); })},
        {"insightsLoadAB", none([](const ValueList& a) { s::insights()->loadAB(str(a, 0)); })},
        {"insightsEvent", none([](const ValueList& a) { s::insights()->recordEvent(arg(a, 0)); })},
        {"insightsIsABLoaded",
         [](const ValueList& a) { return Value(s::insights()->isABLoaded(str(a, 0))); }},
        {"insightsGetABVariable",
         [](const ValueList& a) {
             // The three texts are passed in list order, and a lookup without a result comes back
             // as null.
             return text(s::insights()->getABVariable(str(a, 0), str(a, 1), str(a, 2)));
         }},
        {"gamedataSubscribe",
         none([](const ValueList& a) { s::gamedata()->subscribe(str(a, 0), str(a, 1)); })},
        {"gamedataLogStat", none([](const ValueList& a) {
             // Here the number comes first and the text second, the reverse of submitStat. Swapped
             // arguments raise no error in this table, since str and num convert whatever they
             // get.
             s::gamedata()->logStat(static_cast<std::int32_t>(num(a, 0)), str(a, 1));
         })},
    };
    return table;
}

}  // namespace

Value makeRequest(std::string_view name, const ValueList& args) {
    const auto& table = requests();
    const auto it = table.find(name);
    // An unknown name gives undefined, just as a request without a result does, so a misspelt name
    // does not show in the return value.
    return it == table.end() ? Value() : it->second(args);
}

}  // namespace bridgetest
