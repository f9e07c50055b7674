// The first handling of bridge commands before they go on to the app controller, and the
// store pages of other apps.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/InGameAd.h"
#include "ads/RewardAdManagerKestrom.h"
#include "host/AppController.h"
#include "host/CallArguments.h"
#include "host/DeviceComponents.h"
#include "host/GameWrapper.h"
#include "host/QVGameWrapper.h"
#include "hostbase/context/SimpleURL.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/time/Loop.h"
#include "services/QVGameDataAPI.h"

namespace host {

using hostbase::ALSettings;
using hostbase::SimpleURL;
using hostbase::textDebug;

// Null without the vyk setting, and also when the rewarded manager is absent or of another type,
// so callers test the result each time.
ads::RewardAdManagerKestrom* GameWrapper::connector() {
    if (!ALSettings::has("vyk")) return nullptr;
    return dynamic_cast<ads::RewardAdManagerKestrom*>(QVGameWrapper::rewardAdManager.get());
}

void GameWrapper::countRatingEvent() {
    const auto* main = QVGameWrapper::instance;
    if (!main || !main->useRatingPrompt) return;
    (void)ratingPrompt().tryCall("incrementEventCount");
}

// At most one branch acts on a command, and unknown ones fall straight through. The dispatch at
// the end passes on the name alone, without game id or arguments. With vyk set, the more-games
// command returns before it, which keeps a second page from opening.
void GameWrapper::onGameApiEvent(const std::string& command, const std::string& gameId,
                                 const runtime::ValueList& args) {
    if (command == CMD_LOG) {
        textDebug("Log From API:" + args::text(args));
        writeLog("API log:" + args::text(args));
    } else if (command == protocol::CUSTOM_COMMAND) {
        const std::string text = args::text(args);
        runtime::trace("Custom Command:" + text);
        textDebug("Log From API:Custom Command:" + text);
        writeLog("API log:Custom Command:" + text);
        if (text == "show3rdpartyad") showAdvertisement("gameEndScreen");
        if (text == "incrementRateBox") countRatingEvent();
    } else if (command == CMD_CHANGE_PROFILE) {
        writeLog("onChangeProfile function");
    } else if (command == CMD_SHOW_LEADERBOARD) {
        const std::string name = args::text(args);
        writeLog("Show leaderboard command received for stat: " + name);
        if (gameServicesAPI) gameServicesAPI->displayScoreboard(name);
    } else if (command == CMD_OPEN_APP_PURCHASE_PAGE) {
        writeLog("openAppPurchasePage:" + args::text(args));
        onOpenAppPurchasePage(args::text(args));
    } else if (command == CMD_SHOW_AD) {
        showBanner(args::whole(args, 0), args::whole(args, 1));
    } else if (command == CMD_SHOW_AD_OVERLAY) {
        if (auto* k = connector()) {
            using args::flag, args::number;
            k->showNativeOverlayAd(number(args, 0), number(args, 1), number(args, 2),
                                   number(args, 3), flag(args, 4), flag(args, 5));
        }
    } else if (command == CMD_REMOVE_AD) {
        // The native advert is removed under the same condition that lets showBanner show it;
        // dropBanner does nothing when there is no banner.
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) k->removeNativeAd();
        dropBanner();
    } else if (command == CMD_SHOW_NEXT_AD) {
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced"))
            k->showNextNativeAd();
        if (inGameAd) inGameAd->showNextAd();
    } else if (command == CMD_RECEIVE_STAT) {
        writeLog("Stat Received, Name:" + args::text(args) + " value:" +
                 std::to_string(args::whole(args, 1)) + " statType:" + args::text(args, 3));
    } else if (command == CMD_PAUSE_GAME) {
        notifyGame(CONTAINER_GAME_PAUSING);
        if (QVGameWrapper::rewardAdManager) QVGameWrapper::rewardAdManager->pause();
    } else if (command == CMD_RESUME_GAME) {
        notifyGame(CONTAINER_GAME_RESUMED);
        if (QVGameWrapper::rewardAdManager) QVGameWrapper::rewardAdManager->resume();
    } else if (command == CMD_GAME_READY) {
        services::QVGameDataAPI::comboGameLoaded(gameId);
    } else if (command == CMD_QUIT_GAME) {
        services::QVGameDataAPI::unloadComboGame();
        writeLog("Game Quit.");
    } else if (command == CMD_SHOW_MORE_GAMES && ALSettings::has("vyk")) {
        // The connector's own page; the controller's is not opened.
        if (auto* k = connector()) k->showMoreGames();
        return;
    }
    signaller.dispatch(command);
}

// In connector mode with noScaleForced the coordinates go to the native advert unchanged and the
// rest is skipped. Otherwise an interstitial may be requested first, and then a new banner
// replaces the old one.
void GameWrapper::showBanner(int x, int y) {
    const auto s = stage.lock();
    if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) {
        if (s) k->showNativeAd(x, y, *s);
        return;
    }
    const auto* main = QVGameWrapper::instance;
    if (main && main->show3rdPartyWithInternal) {
        const double now = runtime::Loop::current().msSinceStart();
        // The gap must be exceeded, not just reached: with a gap of 45000 and an advert noted at
        // 100000, a call at 145000 is refused and one at 145001 goes through.
        if (now - lastAdShown > BANNER_INTERSTITIAL_GAP_MS) {
            showAdvertisement("synced with internall 300x250");
            lastAdShown = now;
        } else {
            textDebug("Ad already shown within the last 45 seconds.");
        }
    }
    // Comes before the stage test, so the old banner goes even when no new one can be shown.
    dropBanner();
    if (!s) return;
    inGameAd = std::make_unique<ads::InGameAd>(*s, context_, ALSettings::applicationId);
    textDebug("showing ad");
    inGameAd->log = [this](const std::string& message, int level) { writeLog(message, level); };
    // Halves round up, so 7.5 becomes 8 and -7.5 becomes -7. The loader's position is added
    // because the module was offset on the stage: a banner at 10, 20 with the loader at 0, 7.5 is
    // placed at 10, 28.
    const auto offset = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    const double lx = gameLoader ? gameLoader->x() : 0;
    const double ly = gameLoader ? gameLoader->y() : 0;
    inGameAd->loadAndShowAd(x + offset(lx), y + offset(ly));
}

// The banner is moved out first, so a call that comes back here during shutdownAd finds inGameAd
// empty and returns.
void GameWrapper::dropBanner() {
    if (!inGameAd) return;
    const auto banner = std::move(inGameAd);
    banner->shutdownAd();
}

// Empty text needs its own test, since all_of accepts an empty range. The unsigned char parameter
// matters too: isalnum is undefined for negative values. An id such as "com.app&x=1" is refused
// for its ampersand and equals sign.
bool GameWrapper::isPackageId(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-';
    });
}

// Without useMoreGames the package name is ignored and the controller's page opens. Otherwise a
// direct link for the package is preferred, and the default link is the fallback unless it is
// "NA".
void GameWrapper::onOpenAppPurchasePage(const std::string& packageName) {
    writeLog("open app purchase with:" + packageName);
    textDebug("open app purchase with:" + packageName);
    if (!context_) return;
    if (!context_->useMoreGames) {
        if (appController_) appController_->showMoreGames();
        return;
    }
    const auto open = [this](const std::string& link) {
        if (context_->urlHandler) context_->urlHandler->handleURL(SimpleURL::parseString(link));
    };
    // Only a package id goes into a store link; anything else matches no entry either.
    const auto link =
        isPackageId(packageName) ? context_->directLinkFor(packageName) : std::nullopt;
    if (link) {
        services::QVGameDataAPI::logStat(7, packageName);
        textDebug("uri:" + *link);
        return open(*link);
    }
    const std::string unable =
        "Unable to determine link URL when trying to open app purchase page for: " + packageName;
    writeLog(unable);
    textDebug(unable);
    if (!isPackageId(packageName) || context_->defaultDirectLink == "NA") return;
    std::string id = packageName;
    // Tests the first letter alone: "com.example.game" becomes "air.com.example.game", while an id
    // already starting with "air." stays as it is. The id is not empty here, because isPackageId
    // has accepted it.
    if (id.front() == 'c') {
        textDebug("Adding air.");
        id = "air." + id;
    }
    textDebug("Trying the default:" + context_->defaultDirectLink + id);
    // The encoded equals sign keeps utm_source and its value together inside the referrer
    // parameter.
    open(context_->defaultDirectLink + id + "&referrer=utm_source%3D" + ALSettings::applicationId);
}

}  // namespace host
