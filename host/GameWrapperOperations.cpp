// The table of host operations that a hosted module may call by name. Nothing else of the
// game host is reachable: a name outside it gives the module null.
#include <stdexcept>

#include "host/CallArguments.h"
#include "host/GameWrapper.h"
#include "runtime/display/BitmapData.h"

namespace host {

// The table is built anew on each call. A module's call first reaches the function that ask
// stores, which finds the host object again and hands it to the entry's lambda. That lambda picks
// typed parameters out of the argument list by position and calls the method of the same name; the
// five empty entries are the exception and call nothing.
runtime::Value GameWrapper::hostObject() {
    using V = runtime::Value;
    using L = runtime::ValueList;
    using namespace args;
    // The stored functions hold a weak pointer, so a module that keeps the table does not keep the
    // host object alive. weak_from_this gives an empty pointer unless a shared_ptr already owns
    // the object, so the table must be built after that; otherwise its operations would all answer
    // null.
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    runtime::ValueMap ops;
    // An operation with a result.
    const auto ask = [&](const char* name, auto fn) {
        // weak and fn are captured by value because these functions outlive this method. A second
        // entry under the same name would replace the first without notice.
        ops[name] = V(runtime::ValueFunction([weak, fn](const L& a) -> V {
            // The locked pointer is held until fn returns, so the object survives the call even if
            // its last other owner lets go meanwhile.
            const auto self = weak.lock();
            if (!self) return V::null();
            return fn(*self, a);
        }));
    };
    // An operation without one.
    const auto act = [&](const char* name, auto fn) {
        // Built on ask, so the same check for a vanished host applies. A finished operation
        // answers an empty V(), whereas null here means that the host object is gone.
        ask(name, [fn](GameWrapper& w, const L& a) {
            fn(w, a);
            return V();
        });
    };

    act("scheduleLocalNotification", [](GameWrapper& w, const L& a) {
        w.scheduleLocalNotification(number(a, 0), text(a, 1), text(a, 2));
    });
    act("reportGameState", [](GameWrapper& w, const L& a) { w.reportGameState(text(a)); });
    ask("getDeviceId", [](GameWrapper& w, const L&) { return V(w.getDeviceId()); });
    ask("usingGameServices", [](GameWrapper& w, const L&) { return V(w.usingGameServices()); });
    ask("getGameServicesName", [](GameWrapper& w, const L&) { return V(w.getGameServicesName()); });
    act("displayScoreboard", [](GameWrapper& w, const L& a) { w.displayScoreboard(text(a)); });
    act("hideScoreboard", [](GameWrapper& w, const L&) { w.hideScoreboard(); });
    act("submitScore",
        [](GameWrapper& w, const L& a) { w.submitScore(text(a), number(a, 1), text(a, 2)); });
    act("showAchievements", [](GameWrapper& w, const L&) { w.showAchievements(); });
    act("grantAchievement", [](GameWrapper& w, const L& a) { w.grantAchievement(text(a)); });
    ask("hasAchievement", [](GameWrapper& w, const L& a) { return V(w.hasAchievement(text(a))); });
    act("showAdvertisement",
        [](GameWrapper& w, const L& a) { w.showAdvertisement(text(a), text(a, 1)); });
    act("chartBoostShowInterstitial",
        [](GameWrapper& w, const L& a) { w.chartBoostShowInterstitial(text(a)); });
    // These names stay in the table so that a module calling one finds a function and gets an
    // empty value, not the null that an unknown name gives.
    for (const char* empty : {"initChartBoost", "chartBoostShowMoreApps", "initCoinlark",
                              "showRewardScreen", "showShopScreen"})
        act(empty, [](GameWrapper&, const L&) {});
    ask("getFilePath", [](GameWrapper& w, const L& a) { return V(w.getFilePath(text(a))); });
    // An unset variable becomes null, which lets the module tell it from a variable that is set to
    // an empty text.
    ask("getConfigVariable", [](GameWrapper& w, const L& a) {
        const auto v = w.getConfigVariable(text(a));
        return v ? V(*v) : V::null();
    });
    ask("isPackageInstalled",
        [](GameWrapper& w, const L& a) { return V(w.isPackageInstalled(text(a))); });
    act("shareImage", [](GameWrapper& w, const L& a) {
        // The size is checked before a[0] is read, since an empty list has no first element. The
        // test below must come before the call, which dereferences the pointer. Neither act nor
        // ask catches the exception, so it travels on to whoever called the operation.
        const auto picture = a.empty() ? nullptr : a[0].as<runtime::BitmapData>();
        if (!picture) throw std::invalid_argument("shareImage needs a picture");
        w.shareImage(*picture, text(a, 1), text(a, 2));
    });
    act("shareText", [](GameWrapper& w, const L& a) { w.shareText(text(a), text(a, 1)); });
    act("showMoreCoinlarkGames", [](GameWrapper& w, const L&) { w.showMoreCoinlarkGames(); });
    act("coinsInit", [](GameWrapper& w, const L& a) { w.coinsInit(text(a), whole(a, 1)); });
    ask("coinsGetLoggedIn", [](GameWrapper& w, const L&) { return V(w.coinsGetLoggedIn()); });
    ask("coinsGetUsername", [](GameWrapper& w, const L&) { return V(w.coinsGetUsername()); });
    // The positions are a contract with the modules: text, whole number, two more texts, then the
    // two callbacks at 4 and 5. coinsSpend uses the same layout, so a change to one should be
    // weighed against the other.
    act("coinsGrant", [](GameWrapper& w, const L& a) {
        w.coinsGrant(text(a), whole(a, 1), text(a, 2), text(a, 3), callback(a, 4), callback(a, 5));
    });
    act("coinsSpend", [](GameWrapper& w, const L& a) {
        w.coinsSpend(text(a), whole(a, 1), text(a, 2), text(a, 3), callback(a, 4), callback(a, 5));
    });
    act("gamedataSubscribeEmail", [](GameWrapper& w, const L& a) {
        w.gamedataSubscribeEmail(text(a), text(a, 1), callback(a, 2), callback(a, 3));
    });
    act("gamedataLogStat", [](GameWrapper& w, const L& a) {
        w.gamedataLogStat(whole(a, 0), text(a, 1), callback(a, 2), callback(a, 3));
    });
    act("requestRewardedVideoFiltered",
        [](GameWrapper& w, const L& a) { w.requestRewardedVideoFiltered(text(a), text(a, 1)); });
    ask("isRewardedVideoAvailableFiltered", [](GameWrapper& w, const L& a) {
        return V(w.isRewardedVideoAvailableFiltered(text(a), text(a, 1)));
    });
    act("customOptInFiltered",
        [](GameWrapper& w, const L& a) { w.customOptInFiltered(flag(a, 0), text(a, 1)); });
    act("changeMediabrixZone", [](GameWrapper& w, const L& a) {
        w.changeMediabrixZone(text(a), text(a, 1), text(a, 2), flag(a, 3), text(a, 4));
    });
    act("listenForCurrencyEvent",
        [](GameWrapper& w, const L& a) { w.listenForCurrencyEvent(valueCallback(a, 0)); });
    act("showCurrencyOffer", [](GameWrapper& w, const L&) { w.showCurrencyOffer(); });
    act("requestRewardedVideo", [](GameWrapper& w, const L&) { w.requestRewardedVideo(); });
    ask("isRewardedVideoAvailable", [](GameWrapper& w, const L& a) {
        return V(w.isRewardedVideoAvailable(text(a, 0, "replace"), text(a, 1, "replace"),
                                            text(a, 2, "replace"), text(a, 3, "replace")));
    });
    act("supplyRewardUI",
        [](GameWrapper& w, const L& a) { w.supplyRewardUI(valueCallback(a, 0)); });
    act("customOptIn", [](GameWrapper& w, const L& a) { w.customOptIn(flag(a, 0)); });
    // The second argument goes through unconverted. With a single argument an empty map takes its
    // place, but a null given explicitly counts as an argument and is passed on as null.
    act("logEvent",
        [](GameWrapper& w, const L& a) { w.logEvent(text(a), a.size() > 1 ? a[1] : V::map()); });
    // The map is moved into the result, so the caller owns the table and nothing of it stays
    // behind in the host object.
    return V(std::move(ops));
}

}  // namespace host
