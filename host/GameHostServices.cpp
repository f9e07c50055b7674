#include "host/GameHostServices.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ads/Kestrom.h"
#include "ads/NullAdManagers.h"
#include "ads/RewardAdManagerKestrom.h"
#include "engagement/OverlayManager.h"
#include "engagement/QuickLaunchManager.h"
#include "engagement/RetentionManager.h"
#include "engagement/SharingManager.h"
#include "host/AppController.h"
#include "host/DeviceComponents.h"
#include "host/GameWrapper.h"
#include "host/QVGameWrapper.h"
#include "hostbase/FileStorage.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/GameConfig.h"
#include "hostbase/settings/WholeNumber.h"
#include "services/JUTO.h"
#include "services/QVCoinsAPI.h"
#include "services/QVGameDataAPI.h"
#include "services/TrackingManager.h"
#include "services/WrapperTools.h"

namespace host {

using hostbase::ALSettings;
using hostbase::FileStorage;
using hostbase::GameConfig;
using hostbase::textDebug;

namespace {

// Achievement ids are granted and asked for without white space.
std::string withoutSpaces(std::string id) {
    // remove_if only shifts the kept characters forward, so erase must cut the leftover tail: "
    // level end " becomes "levelend". The parameter is unsigned because isspace is undefined for
    // negative char values, which bytes above 127 can be.
    id.erase(
        std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
        id.end());
    return id;
}

}  // namespace

GameHostServices::GameHostServices(const GameWrapper& host) : host_(host) {}

// Gives the rewarded manager as its Kestrom type, or null when the "vyk" setting is absent, no
// manager exists or it is of another type. Callers test the result and must not keep it, since the
// main object owns the manager.
ads::RewardAdManagerKestrom* GameHostServices::connector() {
    if (!ALSettings::has("vyk")) return nullptr;
    return dynamic_cast<ads::RewardAdManagerKestrom*>(QVGameWrapper::rewardAdManager.get());
}

// Without a context the answer is false, so requests then take the path to the real services
// rather than the test message.
bool GameHostServices::desktop() const {
    const auto& context = host_.context();
    return context && context->getPlatformName() == "desktop";
}

void GameHostServices::writeLog(const std::string& message, int level) const {
    host_.writeLog(message, level);
}

// Hands one state to each interested part in turn. The extra effects of particular states come
// before the general reports: "game_end" first calls gameEnd on the interstitial manager, which
// then also receives the state itself. "level_end" also counts as an achievement of the same name;
// on the desktop that grant runs an overlay check for "message" before the one for "level_end".
void GameHostServices::reportGameState(const std::string& state) {
    writeLog("Game state is:" + state);
    textDebug("Game state is:" + state);
    const auto& ads = QVGameWrapper::interstitialAdManager;
    // An unset variable compares unequal to "true", so the automatic ad needs an explicit setting.
    if (state == "main_menu" && GameConfig::getVariable("showAdOnMainMenu") == "true")
        showAdvertisement("main_menu_auto_ad");
    if (state == "game_end" && ads) ads->gameEnd();
    if (state == "level_end") grantAchievement("level_end");
    if (auto* k = connector()) k->reportGameState(state);
    engagement::RetentionManager::receiveGameState(state);
    if (ads) ads->receiveGameState(state);
    engagement::OverlayManager::checkOverlaysWithGameLocation(state);
    textDebug("Checking Quicklaunch Manager");
    engagement::QuickLaunchManager::checkOverlaysWithGameLocation(state);
    // Game services are optional and come last, after the ads and overlays have seen the state.
    if (gameServicesAPI) {
        textDebug("Passing the game state to GameServices of:" + gameServicesAPI->getName());
        gameServicesAPI->receiveGameState(state);
    }
    textDebug("End of receive game state.");
}

// The text is stored before the check runs, so an overlay for the location "message" can read it.
// There is one variable, so a second message overwrites the first.
void GameHostServices::testMessage(const std::string& text) {
    GameConfig::setVariable("testingMessage", text);
    engagement::OverlayManager::checkOverlaysWithGameLocation("message");
}

// The text "none" stands for having no game services, so callers get a name in either case.
std::string GameHostServices::getGameServicesName() const {
    return gameServicesAPI ? gameServicesAPI->getName() : "none";
}

void GameHostServices::displayScoreboard(const std::string& id) {
    writeLog("DisplayScoreboard: " + id);
    textDebug("DisplayScoreboard: " + id);
    // The desktop test comes before the service test, so a desktop run shows the message even if
    // game services are set.
    if (desktop()) {
        return testMessage("Display Leaderboard with id:\n" + id +
                           "\n\nThe actual leaderboard system used will vary by environment.");
    }
    if (gameServicesAPI) gameServicesAPI->displayScoreboard(id);
}

void GameHostServices::hideScoreboard() {
    if (gameServicesAPI) gameServicesAPI->hideScoreboard();
}

void GameHostServices::submitScore(const std::string& id, double score, const std::string& extra) {
    // This text form serves the logs and the test message; the service below receives the number
    // itself.
    const std::string points = runtime::Value(score).toString();
    writeLog("Submitting score of:" + points + "\n with leaderboard id:\n" + id +
             "\nIf you want to display a leaderboard you must call displayScoreboard");
    textDebug("Submitting score of:" + points + "\n with leaderboard id:" + id +
              "If you want to display a leaderboard you must call displayScoreboard");
    if (desktop()) {
        return testMessage("Submitting score of:" + points + "\n with leaderboard id:" + id +
                           "\n\n If you want to display a leaderboard you must call "
                           "displayScoreboard");
    }
    if (gameServicesAPI) gameServicesAPI->submitScore(id, score, extra);
}

void GameHostServices::showAchievements() {
    if (gameServicesAPI) gameServicesAPI->displayAchievements();
}

// Spaces are removed once at the top, so the log, the test message and the service see the same
// id. "level end" is granted as "levelend", while "level_end" is unchanged.
void GameHostServices::grantAchievement(const std::string& rawId) {
    const std::string id = withoutSpaces(rawId);
    textDebug("achievement granted:" + id);
    writeLog("achievement granted:" + id);
    if (desktop()) {
        return testMessage("Achievement granted with id:\n" + id +
                           "\n\nThe actual achievement system used will vary by environment.");
    }
    if (gameServicesAPI) gameServicesAPI->grantAchievement(id);
}

// Strips the id just as the grant does, otherwise "level end" would be looked up under a different
// id than it was granted. Without game services the answer is false. There is no desktop branch
// here, and a desktop grant ends in a message without reaching the service.
bool GameHostServices::hasAchievement(const std::string& id) const {
    return gameServicesAPI && gameServicesAPI->hasAchievement(withoutSpaces(id));
}

void GameHostServices::showAdvertisement(const std::string& location, const std::string&) {
    textDebug("show advertisement:" + location);
    writeLog("Calling show advertisment with location: " + location);
    if (desktop()) {
        return testMessage("Full screen ad called with location:\n" + location +
                           "\n\nThe actual ad system used will change over time. We monitor "
                           "and adjust to run the best performing networks.");
    }
    // With no interstitial manager the request ends after the two log entries above; it is not
    // kept for later.
    if (QVGameWrapper::interstitialAdManager)
        QVGameWrapper::interstitialAdManager->showAd(location);
}

void GameHostServices::chartBoostShowInterstitial(const std::string& location) {
    showAdvertisement(location);
}

std::string GameHostServices::getFilePath(const std::string& name) const {
    return FileStorage::getFilePath(name);
}

std::optional<std::string> GameHostServices::getConfigVariable(const std::string& name) const {
    return GameConfig::getVariable(name);
}

void GameHostServices::onDSOReady() {
    dsoReady_ = true;
    textDebug("GameWrapper::onDSOReady");
}

// Failure sets the ready flag too, so dsoReady_ means the wait is over, not that it succeeded.
// Code that needs success has to look at dsoFailed_ as well.
void GameHostServices::onDSOFailed() {
    dsoReady_ = true;
    dsoFailed_ = true;
    textDebug("GameWrapper::onDSOFailed");
}

void GameHostServices::scheduleLocalNotification(double seconds, const std::string& title,
                                                 const std::string& message) {
    // Whole seconds from now, never in the past.
    const int delay = std::max(0, hostbase::wholeNumber(seconds));
    // The line is built once but logged only in a branch that passes the notification on, so no
    // log entry appears when neither route exists. The clamp above turns a delay of -5 into 0.
    const std::string line =
        "Scheduling local notification " + title + " in " + std::to_string(delay) + " seconds";
    // The routes exclude each other, so one request is not scheduled twice; Kestrom wins when both
    // exist. Mind the argument order: Kestrom takes title, message, delay, while the extension
    // takes its leading number, then delay, title, message. The result of the extension call is
    // ignored, so the game is not told whether it worked.
    if (connector()) {
        textDebug(line);
        ads::Kestrom::getInstance().enableLocalNotificationWithDelay(title, message, delay);
    } else if (localNotifications().available()) {
        textDebug(line);
        (void)localNotifications().tryCall(
            "schedule", {runtime::Value(100), runtime::Value(delay), runtime::Value(title),
                         runtime::Value(message)});
    }
}

// A failed lookup becomes the text "Unknown" instead of an exception. coinsInit logs in with this
// result, so it can pass "Unknown" as the device id.
std::string GameHostServices::getDeviceId() const {
    try {
        return services::JUTO::getJUTO();
    } catch (const std::exception&) {
        return "Unknown";
    }
}

// Answers from a cached list that is read again only while checkForPackages is set. To pick up
// newly installed packages, set that flag before asking.
bool GameHostServices::isPackageInstalled(const std::string& id) {
    textDebug("Looking for package:" + id);
    if (checkForPackages) {
        // Cleared before the read, so a failing read is not repeated on every query; the fallback
        // list serves until the flag is set again.
        checkForPackages = false;
        std::optional<std::vector<std::string>> read;
        try {
            read = services::WrapperTools::getInstalledPackageIDs();
        } catch (const std::exception&) {
            read.reset();
        }
        // An empty list is treated like a failed read, and both switch to the internal ids. A good
        // list replaces the previous one and switches back.
        if (read && !read->empty()) {
            installedPackages_ = std::move(*read);
            usingInternalPackages_ = false;
        } else {
            textDebug("error getting package");
            usingInternalPackages_ = true;
        }
    }
    // The internal list is read live, so ids added later count until the next refresh.
    const auto& ids = usingInternalPackages_ ? internalPackageIds_ : installedPackages_;
    // Packages built with Adobe AIR carry an "air." prefix on Android, so asking for
    // "com.example.game" also finds "air.com.example.game". The reverse does not hold: a query
    // with the prefix does not match an id without it. Matching is exact and case-sensitive.
    const bool found = std::any_of(
        ids.begin(), ids.end(), [&](const std::string& p) { return p == id || p == "air." + id; });
    textDebug(found ? "found it" : "not found");
    return found;
}

void GameHostServices::shareImage(const runtime::BitmapData& picture, const std::string& title,
                                  const std::string& message) {
    textDebug("GameWrapper: Sharing Image");
    engagement::SharingManager::shareImage(picture, title, message);
}

void GameHostServices::shareText(const std::string& title, const std::string& message) {
    textDebug("GameWrapper: Sharing Text");
    engagement::SharingManager::shareText(title, message);
}

// Without an app controller there is nothing to open the page, and the request has no effect.
void GameHostServices::showMoreCoinlarkGames() {
    if (auto* controller = host_.appController())
        controller->showMoreGames("", kRewardsMoreGamesAddress);
}

// Starts the coin service for this device, using the id from getDeviceId and the given game id,
// and keeps both app and game id in the object.
void GameHostServices::coinsInit(const std::string& appId, int gameId) {
    services::QVCoinsAPI::getCurrencySchemas();
    services::QVCoinsAPI::loginFromDevice(getDeviceId(), gameId);
    // The handler is static and outlives this call, so it captures its own copy of the app id
    // rather than a reference. A second coinsInit replaces it, and a later authentication then
    // grants the install for the newer app only.
    services::QVCoinsAPI::onAuth = [appId] { services::QVCoinsAPI::grantAppInstall(appId); };
    coinsAppId_ = appId;
    coinsGameId_ = gameId;
}

bool GameHostServices::coinsGetLoggedIn() const {
    return services::QVCoinsAPI::loggedIn;
}

// The user name is used only while logged in; otherwise the game gets "Guest", so it need not
// check the login first.
std::string GameHostServices::coinsGetUsername() const {
    return services::QVCoinsAPI::loggedIn ? services::QVCoinsAPI::username : "Guest";
}

// The callbacks are moved on to the coin service, so nothing here keeps or calls them; the outcome
// is reported through them alone. coinsSpend works the same way.
void GameHostServices::coinsGrant(const std::string& currency, int amount,
                                  const std::string& reason, const std::string& trigger,
                                  Callback onSuccess, Callback onFailure) {
    services::QVCoinsAPI::grantCurrency(currency, amount, reason, trigger, std::move(onSuccess),
                                        std::move(onFailure));
}

void GameHostServices::coinsSpend(const std::string& currency, int amount,
                                  const std::string& reason, const std::string& trigger,
                                  Callback onSuccess, Callback onFailure) {
    services::QVCoinsAPI::spendCurrency(currency, amount, reason, trigger, std::move(onSuccess),
                                        std::move(onFailure));
}

void GameHostServices::gamedataSubscribeEmail(const std::string& email, const std::string& name,
                                              ValueCallback onSuccess, ValueCallback onFailure) {
    services::QVGameDataAPI::subscribe(email, name, std::move(onSuccess), std::move(onFailure));
}

void GameHostServices::gamedataLogStat(int stat, const std::string& data, ValueCallback onSuccess,
                                       ValueCallback onFailure) {
    services::QVGameDataAPI::logStat(stat, data, std::move(onSuccess), std::move(onFailure));
}

namespace {

// The global rewarded manager; the null one when the start-up made none.
hostapi::IRewardAdManager& rewarded(const char* method) {
    // Logs the calling method and picks the manager, so the rewarded methods below need no null
    // test of their own. The static is re-read on each call, which lets a manager created later
    // take over; for that reason the returned reference should be used at once and not stored.
    textDebug(std::string("GameWrapper:") + method);
    static ads::NullRewardAdManager none;
    const auto& m = QVGameWrapper::rewardAdManager;
    return m ? *m : none;
}

}  // namespace

void GameHostServices::requestRewardedVideoFiltered(const std::string& videoType,
                                                    const std::string& filterName) {
    rewarded("requestRewardedVideoFiltered").requestRewardedVideoFiltered(videoType, filterName);
}

bool GameHostServices::isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                        const std::string& filterName) {
    return rewarded("isRewardedVideoAvailableFiltered")
        .isRewardedVideoAvailableFiltered(videoType, filterName);
}

void GameHostServices::customOptInFiltered(bool optIn, const std::string& filterName) {
    rewarded("customOptInFiltered").customOptInFiltered(optIn, filterName);
}

// This goes through connector() rather than rewarded(), as the zone belongs to the Kestrom
// manager's own type. With another manager, or none, the change is only logged.
void GameHostServices::changeMediabrixZone(const std::string& placement,
                                           const std::string& rewardTitle,
                                           const std::string& rewardText, bool useCustomUI,
                                           const std::string& zone) {
    textDebug("GameWrapper:changeMediabrixZone");
    if (auto* k = connector())
        k->changeMediabrixZone(placement, rewardTitle, rewardText, useCustomUI, zone);
}

// The listener goes to whichever manager is current. One registered while the null manager stands
// in is not carried over here when a real manager appears, so register after the start-up has made
// it.
void GameHostServices::listenForCurrencyEvent(
    hostapi::IRewardAdManager::CurrencyListener listener) {
    rewarded("listenForCurrencyEvent").listenForCurrencyEvent(std::move(listener));
}

void GameHostServices::showCurrencyOffer() {
    rewarded("showCurrencyOffer").showCurrencyOffer();
}

void GameHostServices::requestRewardedVideo() {
    rewarded("requestRewardedVideo").requestRewardedVideo();
}

bool GameHostServices::isRewardedVideoAvailable(const std::string& videoType,
                                                const std::string& title,
                                                const std::string& bonusOffer,
                                                const std::string& bonusConfirmation) {
    return rewarded("isRewardedVideoAvailable")
        .isRewardedVideoAvailable(videoType, title, bonusOffer, bonusConfirmation);
}

// As with the currency listener, the callback stays with the manager that is current now, so
// supply it again if the manager is replaced.
void GameHostServices::supplyRewardUI(hostapi::IRewardAdManager::ShowRewardUI show) {
    rewarded("supplyRewardUI").supplyRewardUI(std::move(show));
}

void GameHostServices::customOptIn(bool optIn) {
    rewarded("customOptIn").customOptIn(optIn);
}

// Tracking receives each event with its parameters. Kestrom, when connected, gets the name alone
// and gets it first, so details a game puts in the parameters reach tracking only.
void GameHostServices::logEvent(const std::string& event, const runtime::Value& parameters) {
    textDebug("GameWrapper::logEvent:: " + event);
    if (connector()) {
        textDebug("logEvent: Send this event to Kestrom: " + event);
        ads::Kestrom::getInstance().reportGameEvent(event);
    }
    services::TrackingManager::trackCustomEventWithParams(event, parameters);
}

}  // namespace host
