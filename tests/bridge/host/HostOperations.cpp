// The direct calls the test host answers, named as the app's game host offers them.
#include <algorithm>

#include "host/TestGameHost.h"

namespace bridgetest {

using runtime::Value;
using runtime::ValueList;

// The call is recorded before fn runs, so it stays in directCalls even if fn throws. An empty fn
// gives undefined.
Value TestGameHost::answer(const std::string& name, const ValueList& args,
                           const std::function<Value()>& fn) {
    directCalls.push_back({name, args});
    return fn ? fn() : Value();
}

// The operations read installedPackages and gameConfig when they are called, so a test may still
// change both after the host is built.
Value TestGameHost::buildHostObject() {
    std::weak_ptr<bool> alive = alive_;
    runtime::ValueMap ops;
    // An operation that records its call and gives fn's result (undefined without one).
    auto op = [&](const std::string& name, std::function<Value(const ValueList&)> fn = {}) {
        // name and fn are captured by value because the module calls the operation long after op
        // has returned.
        ops[name] = Value(runtime::ValueFunction([this, alive, name, fn](const ValueList& a) {
            // Once the host is destroyed the weak pointer has expired; the call then gives
            // undefined and touches no member.
            if (alive.expired()) return Value();
            // An empty fn has to stay empty for answer to notice it; wrapped in a lambda it would
            // throw when called. The inner lambda may hold references, as answer runs it before
            // returning.
            return answer(
                name, a,
                fn ? std::function<Value()>([&] { return fn(a); }) : std::function<Value()>());
        }));
    };
    op("isPackageInstalled", [this](const ValueList& a) {
        const std::string id = a.empty() ? "" : a[0].toString();
        const auto has = [this](const std::string& p) {
            return std::find(installedPackages.begin(), installedPackages.end(), p) !=
                   installedPackages.end();
        };
        // A package counts as installed under its plain id or with the "air." prefix: asking for
        // "demo.game" also finds "air.demo.game".
        return Value(has(id) || has("air." + id));
    });
    op("usingGameServices", [](const ValueList&) { return Value(false); });
    op("getGameServicesName", [](const ValueList&) { return Value("none"); });
    op("hasAchievement", [](const ValueList&) { return Value(false); });
    // "data.txt" becomes "/package/data.txt"; without an argument the result is "/package/".
    op("getFilePath", [](const ValueList& a) {
        return Value("/package/" + (a.empty() ? std::string() : a[0].toString()));
    });
    op("getConfigVariable", [this](const ValueList& a) {
        // find leaves the map unchanged, and a missing key gives null, which differs from a key
        // holding an empty text.
        const auto it = gameConfig.find(a.empty() ? "" : a[0].toString());
        return it == gameConfig.end() ? Value::null() : Value(it->second);
    });
    op("coinsGetLoggedIn", [](const ValueList&) { return Value(false); });
    op("coinsGetUsername", [](const ValueList&) { return Value("Guest"); });
    for (const char* name :
         {"displayScoreboard", "hideScoreboard", "submitScore", "grantAchievement",
          "showAchievements", "initChartBoost", "chartBoostShowInterstitial",
          "chartBoostShowMoreApps", "showAdvertisement", "initCoinlark", "showRewardScreen",
          "showShopScreen", "showMoreCoinlarkGames", "reportGameState", "coinsInit", "coinsGrant",
          "coinsSpend", "gamedataSubscribeEmail", "gamedataLogStat"}) {
        // No function is passed, so these calls are recorded and give undefined.
        op(name);
    }
    return Value(std::move(ops));
}

}  // namespace bridgetest
