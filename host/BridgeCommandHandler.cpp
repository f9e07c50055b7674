/*
 * Acts on a command from the hosted module and then dispatches it through the game host's
 * signaller, so the app controller reacts after the host has done its part. Arguments are read
 * with the args helpers, which turn a missing or null one into empty text, zero or false. Banner
 * requests take one of two routes: the connector's native adverts in the noScaleForced stage mode,
 * or an InGameAd owned here and replaced on each request. Store pages are looked up among the
 * context's direct links first and built from its default link second.
 */
#include "host/BridgeCommandHandler.h"

#include <cmath>

#include "ads/InGameAd.h"
#include "ads/RewardAdManagerKestrom.h"
#include "host/AppController.h"
#include "host/CallArguments.h"
#include "host/DeviceComponents.h"
#include "host/GameHostServices.h"
#include "host/GameWrapper.h"
#include "host/PackageId.h"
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

namespace {

// The result can be null, and every caller here tests it before use.
ads::RewardAdManagerKestrom* connector() {
    return GameHostServices::connector();
}

}  // namespace

BridgeCommandHandler::BridgeCommandHandler(GameWrapper& host) : host_(host) {}

BridgeCommandHandler::~BridgeCommandHandler() = default;

void BridgeCommandHandler::countRatingEvent() {
    const auto* main = QVGameWrapper::instance;
    // Start-up sets this flag after asking for the prompt to be created, so without that request
    // no event is counted.
    if (!main || !main->useRatingPrompt) return;
    (void)ratingPrompt().tryCall("incrementEventCount");
}

void BridgeCommandHandler::handle(const std::string& command, const std::string& gameId,
                                  const runtime::ValueList& args) {
    using G = GameWrapper;
    auto& hostServices = host_.services();
    if (command == G::CMD_LOG) {
        textDebug("Log From API:" + args::text(args));
        host_.writeLog("API log:" + args::text(args));
    } else if (command == protocol::CUSTOM_COMMAND) {
        const std::string text = args::text(args);
        runtime::trace("Custom Command:" + text);
        textDebug("Log From API:Custom Command:" + text);
        host_.writeLog("API log:Custom Command:" + text);
        // A custom command is told apart by its text alone. Other texts are just logged, and all
        // of them are still dispatched at the end.
        if (text == "show3rdpartyad") hostServices.showAdvertisement("gameEndScreen");
        if (text == "incrementRateBox") countRatingEvent();
    } else if (command == G::CMD_CHANGE_PROFILE) {
        host_.writeLog("onChangeProfile function");
    } else if (command == G::CMD_SHOW_LEADERBOARD) {
        const std::string name = args::text(args);
        host_.writeLog("Show leaderboard command received for stat: " + name);
        // Start-up attaches this service after the controller is built, so until then a
        // leaderboard request is only logged.
        if (const auto& gameServices = hostServices.gameServicesAPI)
            gameServices->displayScoreboard(name);
    } else if (command == G::CMD_OPEN_APP_PURCHASE_PAGE) {
        host_.writeLog("openAppPurchasePage:" + args::text(args));
        onOpenAppPurchasePage(args::text(args));
    } else if (command == G::CMD_SHOW_AD) {
        // Fractions are cut towards zero, so 12.9 becomes 12, and a missing coordinate is 0.
        showBanner(args::whole(args, 0), args::whole(args, 1));
    } else if (command == G::CMD_SHOW_AD_OVERLAY) {
        if (auto* k = connector()) {
            using args::flag, args::number;
            k->showNativeOverlayAd(number(args, 0), number(args, 1), number(args, 2),
                                   number(args, 3), flag(args, 4), flag(args, 5));
        }
    } else if (command == G::CMD_REMOVE_AD) {
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) k->removeNativeAd();
        // Runs in every stage mode, since a house banner may be up even when there is no native
        // advert to remove.
        dropBanner();
    } else if (command == G::CMD_SHOW_NEXT_AD) {
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced"))
            k->showNextNativeAd();
        if (inGameAd) inGameAd->showNextAd();
    } else if (command == G::CMD_RECEIVE_STAT) {
        host_.writeLog("Stat Received, Name:" + args::text(args) + " value:" +
                       std::to_string(args::whole(args, 1)) + " statType:" + args::text(args, 3));
    } else if (command == G::CMD_PAUSE_GAME) {
        // The module asked for the pause itself but still gets the pausing message as its answer,
        // before the reward adverts are paused.
        host_.notifyGame(G::CONTAINER_GAME_PAUSING);
        if (QVGameWrapper::rewardAdManager) QVGameWrapper::rewardAdManager->pause();
    } else if (command == G::CMD_RESUME_GAME) {
        host_.notifyGame(G::CONTAINER_GAME_RESUMED);
        if (QVGameWrapper::rewardAdManager) QVGameWrapper::rewardAdManager->resume();
    } else if (command == G::CMD_GAME_READY) {
        services::QVGameDataAPI::comboGameLoaded(gameId);
    } else if (command == G::CMD_QUIT_GAME) {
        services::QVGameDataAPI::unloadComboGame();
        host_.writeLog("Game Quit.");
    } else if (command == G::CMD_SHOW_MORE_GAMES && ALSettings::has("vyk")) {
        // The connector's own page; the controller's is not opened.
        if (auto* k = connector()) k->showMoreGames();
        return;
    }
    // Dispatching comes last, so a quit has been counted and logged before the controller shuts
    // the game down.
    host_.signaller.dispatch(command);
}

void BridgeCommandHandler::showBanner(int x, int y) {
    const auto s = host_.stage.lock();
    if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) {
        if (s) k->showNativeAd(x, y, *s);
        // The native route ends here even without a stage: it brings no interstitial and creates
        // no house banner.
        return;
    }
    const auto* main = QVGameWrapper::instance;
    if (main && main->show3rdPartyWithInternal) {
        const double now = runtime::Loop::current().msSinceStart();
        // lastAdShown starts at -50000, so the first request passes: at 2000 ms the gap is 52000.
        // The test is strict, so the next request at 47000 ms, with a gap of exactly 45000, brings
        // no interstitial, though its banner still follows.
        if (now - lastAdShown > BANNER_INTERSTITIAL_GAP_MS) {
            host_.services().showAdvertisement("synced with internall 300x250");
            lastAdShown = now;
        } else {
            textDebug("Ad already shown within the last 45 seconds.");
        }
    }
    dropBanner();
    if (!s) return;
    inGameAd = std::make_unique<ads::InGameAd>(*s, host_.context(), ALSettings::applicationId);
    textDebug("showing ad");
    // Set before loading starts, so messages from the load already reach the host's log.
    inGameAd->log = [this](const std::string& message, int level) {
        host_.writeLog(message, level);
    };
    // Rounds to the nearest whole number, halves upwards: 10.5 gives 11 and -10.5 gives -10.
    const auto offset = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    const auto& loader = host_.gameLoader;
    const double lx = loader ? loader->x() : 0;
    const double ly = loader ? loader->y() : 0;
    // The requested position is shifted by the module loader's own. With the loader at x 12.5, a
    // request for x 100 lands at 113.
    inGameAd->loadAndShowAd(x + offset(lx), y + offset(ly));
}

void BridgeCommandHandler::dropBanner() {
    if (!inGameAd) return;
    // Moved out before the shutdown, so a call back into dropBanner finds nothing to shut down
    // twice. The banner is destroyed when this function returns.
    const auto banner = std::move(inGameAd);
    banner->shutdownAd();
}

void BridgeCommandHandler::onOpenAppPurchasePage(const std::string& packageName) {
    host_.writeLog("open app purchase with:" + packageName);
    textDebug("open app purchase with:" + packageName);
    const auto context = host_.context();
    if (!context) return;
    // With useMoreGames off no store link is tried; the controller's more-games page opens
    // instead, if there is a controller.
    if (!context->useMoreGames) {
        if (auto* controller = host_.appController()) controller->showMoreGames();
        return;
    }
    const auto open = [&context](const std::string& link) {
        if (context->urlHandler) context->urlHandler->handleURL(SimpleURL::parseString(link));
    };
    // Only a package id goes into a store link; anything else matches no entry either.
    const auto link = isPackageId(packageName) ? context->directLinkFor(packageName) : std::nullopt;
    if (link) {
        services::QVGameDataAPI::logStat(7, packageName);
        textDebug("uri:" + *link);
        return open(*link);
    }
    const std::string unable =
        "Unable to determine link URL when trying to open app purchase page for: " + packageName;
    host_.writeLog(unable);
    textDebug(unable);
    // A default link of "NA" means there is none to fall back on. Text that is no package id stops
    // here too, so it never becomes part of a link.
    if (!isPackageId(packageName) || context->defaultDirectLink == "NA") return;
    std::string id = packageName;
    // AIR puts "air." before the Android package ids of its apps, so com.example.game is tried as
    // air.com.example.game. An id that already starts with "air." is left alone.
    if (id.front() == 'c') {
        textDebug("Adding air.");
        id = "air." + id;
    }
    textDebug("Trying the default:" + context->defaultDirectLink + id);
    // The %3D is an encoded equals sign, which keeps utm_source and the application id together as
    // the value of the one referrer parameter.
    open(context->defaultDirectLink + id + "&referrer=utm_source%3D" + ALSettings::applicationId);
}

}  // namespace host
