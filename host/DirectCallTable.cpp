/*
 * Builds the by-name table through two helpers: ask wraps an operation that returns a value, and
 * act adapts one that returns nothing and registers it through ask. A call passes its argument
 * list to the stored function, which locks the services, reads the arguments by position with the
 * args helpers and calls the matching method. The position numbers below are therefore the
 * contract with the calling module.
 */
#include "host/DirectCallTable.h"

#include <stdexcept>
#include <utility>

#include "host/CallArguments.h"
#include "host/GameHostServices.h"
#include "runtime/display/BitmapData.h"

namespace host {

// The entries keep their own copies of the weak pointer and of the operation, so the returned
// table may outlive both the caller's pointer and the services.
runtime::Value directCallTable(const std::weak_ptr<GameHostServices>& services) {
    using V = runtime::Value;
    using L = runtime::ValueList;
    using S = GameHostServices;
    using namespace args;
    // Both helpers capture this local map or each other by reference, so they work only until the
    // return. Assigning by name means a repeated name replaces the earlier entry without notice.
    runtime::ValueMap ops;
    // An operation with a result.
    const auto ask = [&](const char* name, auto fn) {
        ops[name] = V(runtime::ValueFunction([services, fn](const L& a) -> V {
            // The locked pointer is held for the whole call, so the services cannot be destroyed
            // while an operation is running, even if it drops the last outside reference.
            const auto self = services.lock();
            if (!self) return V::null();
            return fn(*self, a);
        }));
    };
    // An operation without one.
    const auto act = [&](const char* name, auto fn) {
        // Going through ask gives these operations the same lifetime check. With live services the
        // caller gets a default-constructed value; null comes back only once the services are
        // gone.
        ask(name, [fn](S& w, const L& a) {
            fn(w, a);
            return V();
        });
    };

    act("scheduleLocalNotification", [](S& w, const L& a) {
        w.scheduleLocalNotification(number(a, 0), text(a, 1), text(a, 2));
    });
    act("reportGameState", [](S& w, const L& a) { w.reportGameState(text(a)); });
    ask("getDeviceId", [](S& w, const L&) { return V(w.getDeviceId()); });
    ask("usingGameServices", [](S& w, const L&) { return V(w.usingGameServices()); });
    ask("getGameServicesName", [](S& w, const L&) { return V(w.getGameServicesName()); });
    act("displayScoreboard", [](S& w, const L& a) { w.displayScoreboard(text(a)); });
    act("hideScoreboard", [](S& w, const L&) { w.hideScoreboard(); });
    act("submitScore", [](S& w, const L& a) { w.submitScore(text(a), number(a, 1), text(a, 2)); });
    act("showAchievements", [](S& w, const L&) { w.showAchievements(); });
    act("grantAchievement", [](S& w, const L& a) { w.grantAchievement(text(a)); });
    ask("hasAchievement", [](S& w, const L& a) { return V(w.hasAchievement(text(a))); });
    act("showAdvertisement", [](S& w, const L& a) { w.showAdvertisement(text(a), text(a, 1)); });
    act("chartBoostShowInterstitial",
        [](S& w, const L& a) { w.chartBoostShowInterstitial(text(a)); });
    // These names stay in the table so that a module calling them still finds a function; the
    // arguments are ignored and the services are not touched.
    for (const char* empty : {"initChartBoost", "chartBoostShowMoreApps", "initCoinlark",
                              "showRewardScreen", "showShopScreen"})
        act(empty, [](S&, const L&) {});
    ask("getFilePath", [](S& w, const L& a) { return V(w.getFilePath(text(a))); });
    // A variable without a value becomes null, which lets a module tell it from one that is set to
    // an empty text.
    ask("getConfigVariable", [](S& w, const L& a) {
        const auto v = w.getConfigVariable(text(a));
        return v ? V(*v) : V::null();
    });
    ask("isPackageInstalled", [](S& w, const L& a) { return V(w.isPackageInstalled(text(a))); });
    // shareImage takes its picture by reference, so an absent one is refused with an exception
    // before the call rather than dereferenced.
    act("shareImage", [](S& w, const L& a) {
        const auto picture = a.empty() ? nullptr : a[0].as<runtime::BitmapData>();
        if (!picture) throw std::invalid_argument("shareImage needs a picture");
        w.shareImage(*picture, text(a, 1), text(a, 2));
    });
    act("shareText", [](S& w, const L& a) { w.shareText(text(a), text(a, 1)); });
    act("showMoreCoinlarkGames", [](S& w, const L&) { w.showMoreCoinlarkGames(); });
    act("coinsInit", [](S& w, const L& a) { w.coinsInit(text(a), whole(a, 1)); });
    ask("coinsGetLoggedIn", [](S& w, const L&) { return V(w.coinsGetLoggedIn()); });
    ask("coinsGetUsername", [](S& w, const L&) { return V(w.coinsGetUsername()); });
    // Positions 0 to 3 are currency, amount, reason and trigger; 4 is the success callback and 5
    // the failure callback. coinsSpend uses the same layout.
    act("coinsGrant", [](S& w, const L& a) {
        w.coinsGrant(text(a), whole(a, 1), text(a, 2), text(a, 3), callback(a, 4), callback(a, 5));
    });
    act("coinsSpend", [](S& w, const L& a) {
        w.coinsSpend(text(a), whole(a, 1), text(a, 2), text(a, 3), callback(a, 4), callback(a, 5));
    });
    act("gamedataSubscribeEmail", [](S& w, const L& a) {
        w.gamedataSubscribeEmail(text(a), text(a, 1), valueCallback(a, 2), valueCallback(a, 3));
    });
    act("gamedataLogStat", [](S& w, const L& a) {
        w.gamedataLogStat(whole(a, 0), text(a, 1), valueCallback(a, 2), valueCallback(a, 3));
    });
    act("requestRewardedVideoFiltered",
        [](S& w, const L& a) { w.requestRewardedVideoFiltered(text(a), text(a, 1)); });
    ask("isRewardedVideoAvailableFiltered", [](S& w, const L& a) {
        return V(w.isRewardedVideoAvailableFiltered(text(a), text(a, 1)));
    });
    act("customOptInFiltered",
        [](S& w, const L& a) { w.customOptInFiltered(flag(a, 0), text(a, 1)); });
    act("changeMediabrixZone", [](S& w, const L& a) {
        w.changeMediabrixZone(text(a), text(a, 1), text(a, 2), flag(a, 3), text(a, 4));
    });
    act("listenForCurrencyEvent",
        [](S& w, const L& a) { w.listenForCurrencyEvent(valueCallback(a, 0)); });
    act("showCurrencyOffer", [](S& w, const L&) { w.showCurrencyOffer(); });
    act("requestRewardedVideo", [](S& w, const L&) { w.requestRewardedVideo(); });
    ask("isRewardedVideoAvailable", [](S& w, const L& a) {
        return V(w.isRewardedVideoAvailable(text(a, 0, "replace"), text(a, 1, "replace"),
                                            text(a, 2, "replace"), text(a, 3, "replace")));
    });
    // The function value is copied into the callback because the argument list belongs to this
    // call while the reward UI is shown later. Without a function in position 0 an empty callback
    // is still handed on.
    act("supplyRewardUI", [](S& w, const L& a) {
        hostapi::IRewardAdManager::ShowRewardUI show;
        if (!a.empty() && a[0].asFunction())
            show = [fn = a[0]](const std::string& type, const std::string& title) {
                (void)fn.call({V(type), V(title)});
            };
        w.supplyRewardUI(std::move(show));
    });
    act("customOptIn", [](S& w, const L& a) { w.customOptIn(flag(a, 0)); });
    // A call with only the event name gets an empty map as its parameters; a second argument is
    // passed on as it is, whatever its type.
    act("logEvent", [](S& w, const L& a) { w.logEvent(text(a), a.size() > 1 ? a[1] : V::map()); });
    return V(std::move(ops));
}

}  // namespace host
