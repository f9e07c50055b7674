// The game host's direct calls (the operations games reach by name) and the first handling of
// bridge commands before they go on to the app controller.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ads/InGameAd.h"
#include "ads/RewardAdManagerKestrom.h"
#include "engagement/OverlayManager.h"
#include "engagement/QuickLaunchManager.h"
#include "engagement/RetentionManager.h"
#include "host/AppController.h"
#include "host/FileStorage.h"
#include "host/GameWrapper.h"
#include "host/QVGameWrapper.h"
#include "host/context/SimpleURL.h"
#include "host/settings/ALSettings.h"
#include "host/settings/DebugConsole.h"
#include "host/settings/GameConfig.h"
#include "runtime/app/Trace.h"
#include "runtime/time/Loop.h"
#include "services/QVGameDataAPI.h"

namespace host {

namespace {

// Reads the argument at any index, not just the first. One that is absent, null or undefined gives
// an empty string, so callers need not check the count.
std::string firstText(const runtime::ValueList& args, std::size_t i = 0) {
    return args.size() > i && !args[i].isNullish() ? args[i].toString() : std::string();
}

// A whole-number argument; its fraction goes (towards zero).
int wholeNumber(const runtime::ValueList& args, std::size_t i) {
    // A missing argument counts as 0, the same as one that is not a finite number.
    if (i >= args.size()) return 0;
    const double v = args[i].toNumber();
    // NaN has to be sorted out before the clamp, which cannot order it. Infinity gives 0 here too,
    // not the nearest limit.
    if (!std::isfinite(v)) return 0;
    // Converting a double outside the range of int is undefined in C++, so the value is clamped
    // before the cast. With a 32-bit int, 12.9 gives 12, -3.7 gives -3 and 5000000000 gives
    // 2147483647.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}

// The connector's rewarded manager, in connector mode.
ads::RewardAdManagerKestrom* connector() {
    // The result is null without the vyk setting, and also when the manager in place is of another
    // kind, such as the do-nothing one that startup puts in after a failure. Callers therefore
    // test the pointer before each use.
    if (!ALSettings::has("vyk")) return nullptr;
    return dynamic_cast<ads::RewardAdManagerKestrom*>(QVGameWrapper::rewardAdManager.get());
}

}  // namespace

// The first matching branch does the host's own part, and then the command's name goes to the
// signaller, without its arguments. A command that matches no branch goes straight there. The one
// early return is in the more games branch.
void GameWrapper::onGameApiEvent(const std::string& command, const std::string& gameId,
                                 const runtime::ValueList& args) {
    if (command == CMD_LOG) {
        textDebug("Log From API:" + firstText(args));
        writeLog("API log:" + firstText(args));
    } else if (command == "customCommand") {
        const std::string text = firstText(args);
        runtime::trace("Custom Command:" + text);
        textDebug("Log From API:Custom Command:" + text);
        writeLog("API log:Custom Command:" + text);
        // This one text has an effect, a full-screen ad; other custom commands are just logged and
        // passed on.
        if (text == "show3rdpartyad") showAdvertisement("gameEndScreen");
    } else if (command == CMD_CHANGE_PROFILE) {
        writeLog("onChangeProfile function");
    } else if (command == CMD_SHOW_LEADERBOARD) {
        const std::string name = firstText(args);
        writeLog("Show leaderboard command received for stat: " + name);
        if (gameServicesAPI) gameServicesAPI->displayScoreboard(name);
    } else if (command == CMD_OPEN_APP_PURCHASE_PAGE) {
        writeLog("openAppPurchasePage:" + firstText(args));
        onOpenAppPurchasePage(firstText(args));
    } else if (command == CMD_SHOW_AD) {
        showBanner(wholeNumber(args, 0), wholeNumber(args, 1));
    } else if (command == CMD_SHOW_AD_OVERLAY) {
        // Without the connector this branch does nothing and the command is merely passed on. The
        // numbers stay doubles here, unlike the whole numbers of CMD_SHOW_AD, and missing
        // arguments count as 0 or false.
        if (auto* k = connector()) {
            const auto number = [&](std::size_t i) {
                return i < args.size() ? args[i].toNumber() : 0;
            };
            const auto flag = [&](std::size_t i) { return i < args.size() && args[i].toBool(); };
            k->showNativeOverlayAd(number(0), number(1), number(2), number(3), flag(4), flag(5));
        }
    } else if (command == CMD_REMOVE_AD) {
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) k->removeNativeAd();
        // Runs in both modes; dropBanner returns at once when there is no banner.
        dropBanner();
    } else if (command == CMD_SHOW_NEXT_AD) {
        if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced"))
            k->showNextNativeAd();
        if (inGameAd) inGameAd->showNextAd();
    } else if (command == CMD_RECEIVE_STAT) {
        writeLog("Stat Received, Name:" + firstText(args) + " value:" +
                 std::to_string(wholeNumber(args, 1)) + " statType:" + firstText(args, 3));
    } else if (command == CMD_PAUSE_GAME) {
        // The game is told before the rewarded manager is paused, and resuming keeps the same
        // order.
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
        // With vyk set, the command ends here even if connector() gave null, so the listeners of
        // the signaller do not hear of it. Without vyk the branch is not taken and the command is
        // dispatched like the others.
        return;
    }
    // Comes last, so the handling above is finished by the time the listeners react.
    signaller.dispatch(command);
}

// Takes one of two paths. In connector mode with stg at noScaleForced the connector draws a native
// ad and nothing else happens. Otherwise a full-screen ad may be asked for first, and then a new
// in-game banner replaces the old one.
void GameWrapper::showBanner(int x, int y) {
    const auto s = stage.lock();
    if (auto* k = connector(); k && ALSettings::is("stg", "noScaleForced")) {
        if (s) k->showNativeAd(x, y, *s);
        // Returns even when there is no stage, so this mode does not fall back to the in-game
        // banner.
        return;
    }
    const auto* main = QVGameWrapper::instance;
    if (main && main->show3rdPartyWithInternal) {
        const double now = runtime::Loop::current().msSinceStart();
        // Limits how often banner requests also bring up a full-screen ad. lastAdShown moves
        // forward only when an ad is asked for, so refused requests do not lengthen the wait.
        if (now - lastAdShown > BANNER_INTERSTITIAL_GAP_MS) {
            showAdvertisement("synced with internall 300x250");
            lastAdShown = now;
        } else {
            textDebug("Ad already shown within the last 45 seconds.");
        }
    }
    // The old banner goes before the stage is checked. Without a stage the game therefore ends up
    // with no banner at all, not with the old one.
    dropBanner();
    if (!s) return;
    inGameAd = std::make_unique<ads::InGameAd>(*s, context_, ALSettings::applicationId);
    textDebug("showing ad");
    // Set before loading so that messages from the load reach the log. The lambda holds a plain
    // this, which relies on the wrapper owning the ad through inGameAd.
    inGameAd->log = [this](const std::string& message, int level) { writeLog(message, level); };
    // Rounds to the nearest whole number with halves going up: 10.5 gives 11 and -10.5 gives -10.
    const auto offset = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    const double lx = gameLoader ? gameLoader->x() : 0;
    const double ly = gameLoader ? gameLoader->y() : 0;
    // The game gives positions relative to itself, so the loader's place is added: x = 10 with the
    // loader at 100.4 loads the ad at 110. Without a loader the offset is 0.
    inGameAd->loadAndShowAd(x + offset(lx), y + offset(ly));
}

void GameWrapper::dropBanner() {
    if (!inGameAd) return;
    // The member is emptied before shutdownAd runs, so code that comes back here during the
    // shutdown finds no banner and does not shut it down twice. The ad itself is freed when this
    // method ends.
    const auto banner = std::move(inGameAd);
    banner->shutdownAd();
}

bool GameWrapper::isPackageId(const std::string& text) {
    // The test for empty text is needed because all_of is true for an empty range. The character
    // is taken as unsigned since isalnum is undefined for negative values. "com.example.game"
    // passes, while "a/b" or "a&b" fails.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '_';
    });
}

// Tries in turn the controller's more games page, a direct link listed in the context, and the
// default link with the package id added. Without a context it stops after logging.
void GameWrapper::onOpenAppPurchasePage(const std::string& packageName) {
    writeLog("open app purchase with:" + packageName);
    textDebug("open app purchase with:" + packageName);
    if (!context_) return;
    // A context that does not use more games links gets the controller's page, and the package
    // name plays no further part.
    if (!context_->useMoreGames) {
        if (appController_) appController_->showMoreGames();
        return;
    }
    const auto open = [this](const std::string& link) {
        // Without a URL handler the link is dropped silently.
        if (context_->urlHandler) context_->urlHandler->handleURL(SimpleURL::parseString(link));
    };
    // Only a package id goes into a store link; anything else matches no entry either.
    const auto link =
        isPackageId(packageName) ? context_->directLinkFor(packageName) : std::nullopt;
    if (link) {
        // The stat is logged for a link found in the context, not for the default link below.
        services::QVGameDataAPI::logStat(7, packageName);
        textDebug("uri:" + *link);
        return open(*link);
    }
    const std::string unable =
        "Unable to determine link URL when trying to open app purchase page for: " + packageName;
    writeLog(unable);
    textDebug(unable);
    // The value "NA" switches the default link off. The package id check also guarantees that the
    // text is not empty, which id.front() below depends on.
    if (!isPackageId(packageName) || context_->defaultDirectLink == "NA") return;
    std::string id = packageName;
    // An id that starts with c gets the prefix, so "com.example.game" becomes
    // "air.com.example.game". One that already starts with "air." is left as it is.
    if (id.front() == 'c') {
        textDebug("Adding air.");
        id = "air." + id;
    }
    textDebug("Trying the default:" + context_->defaultDirectLink + id);
    // The %3D is an encoded equals sign, so utm_source and the application id stay together as the
    // value of the single referrer parameter.
    open(context_->defaultDirectLink + id + "&referrer=utm_source%3D" + ALSettings::applicationId);
}

// Each entry turns loose arguments into the types of the method it calls. firstText makes missing
// texts empty, so those entries need no check of the argument count.
runtime::Value GameWrapper::hostObject() {
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    runtime::ValueMap ops;
    const auto op = [&](const char* name, auto fn) {
        ops[name] = runtime::Value(
            runtime::ValueFunction([weak, fn](const runtime::ValueList& a) -> runtime::Value {
                // Locked for the length of the call, since the table may outlive the wrapper; once
                // the wrapper is gone the answer is null.
                const auto self = weak.lock();
                if (!self) return runtime::Value::null();
                return fn(*self, a);
            }));
    };
    using V = runtime::Value;
    using L = runtime::ValueList;
    op("reportGameState", [](GameWrapper& w, const L& a) {
        w.reportGameState(firstText(a));
        return V();
    });
    op("usingGameServices", [](GameWrapper& w, const L&) { return V(w.usingGameServices()); });
    op("getGameServicesName", [](GameWrapper& w, const L&) { return V(w.getGameServicesName()); });
    op("displayScoreboard", [](GameWrapper& w, const L& a) {
        w.displayScoreboard(firstText(a));
        return V();
    });
    op("hideScoreboard", [](GameWrapper& w, const L&) {
        w.hideScoreboard();
        return V();
    });
    op("submitScore", [](GameWrapper& w, const L& a) {
        // The raw a[1] needs its own size check, with 0 for a missing score. The score stays a
        // double and keeps its fraction.
        w.submitScore(firstText(a), a.size() > 1 ? a[1].toNumber() : 0, firstText(a, 2));
        return V();
    });
    op("showAchievements", [](GameWrapper& w, const L&) {
        w.showAchievements();
        return V();
    });
    op("grantAchievement", [](GameWrapper& w, const L& a) {
        w.grantAchievement(firstText(a));
        return V();
    });
    op("hasAchievement",
       [](GameWrapper& w, const L& a) { return V(w.hasAchievement(firstText(a))); });
    op("showAdvertisement", [](GameWrapper& w, const L& a) {
        w.showAdvertisement(firstText(a), firstText(a, 1));
        return V();
    });
    op("chartBoostShowInterstitial", [](GameWrapper& w, const L& a) {
        w.chartBoostShowInterstitial(firstText(a));
        return V();
    });
    for (const char* empty : {"initChartBoost", "chartBoostShowMoreApps", "initCoinlark",
                              "showRewardScreen", "showShopScreen"})
        op(empty, [](GameWrapper&, const L&) { return V(); });
    op("getFilePath", [](GameWrapper& w, const L& a) { return V(w.getFilePath(firstText(a))); });
    op("getConfigVariable", [](GameWrapper& w, const L& a) {
        const auto v = w.getConfigVariable(firstText(a));
        return v ? V(*v) : V::null();
    });
    return V(std::move(ops));
}

// Passes one state report to several receivers, one after another. The ad and the achievement tied
// to particular states come first, then the connector, retention, the interstitial manager,
// overlays, quick launch and game services.
void GameWrapper::reportGameState(const std::string& state) {
    writeLog("Game state is:" + state);
    textDebug("Game state is:" + state);
    // A reference to the shared pointer, not a copy, so each test below sees the manager in place
    // at that moment, and it may be null.
    const auto& ads = QVGameWrapper::interstitialAdManager;
    // The variable must be exactly the text "true"; an unset one does not compare equal to it.
    if (state == "main_menu" && GameConfig::getVariable("showAdOnMainMenu") == "true")
        showAdvertisement("main_menu_auto_ad");
    // For game_end the manager gets two calls: gameEnd here and receiveGameState further down.
    if (state == "game_end" && ads) ads->gameEnd();
    // The state's name doubles as the achievement id. On desktop this shows a test message, so the
    // overlay check for "message" runs before the one for the state itself.
    if (state == "level_end") grantAchievement("level_end");
    if (auto* k = connector()) k->reportGameState(state);
    engagement::RetentionManager::receiveGameState(state);
    if (ads) ads->receiveGameState(state);
    engagement::OverlayManager::checkOverlaysWithGameLocation(state);
    textDebug("Checking Quicklaunch Manager");
    engagement::QuickLaunchManager::checkOverlaysWithGameLocation(state);
    if (gameServicesAPI) {
        textDebug("Passing the game state to GameServices of:" + gameServicesAPI->getName());
        gameServicesAPI->receiveGameState(state);
    }
    textDebug("End of receive game state.");
}

void GameWrapper::testMessage(const std::string& text) {
    // The text is stored before the check, because the check is given only a location. There is a
    // single variable, so a second message overwrites the first.
    GameConfig::setVariable("testingMessage", text);
    engagement::OverlayManager::checkOverlaysWithGameLocation("message");
}

std::string GameWrapper::getGameServicesName() const {
    return gameServicesAPI ? gameServicesAPI->getName() : "none";
}

void GameWrapper::displayScoreboard(const std::string& id) {
    writeLog("DisplayScoreboard: " + id);
    textDebug("DisplayScoreboard: " + id);
    // On desktop the message takes the place of the service call, even if a service is present.
    // submitScore, grantAchievement and showAdvertisement follow the same pattern.
    if (desktop()) {
        return testMessage("Display Leaderboard with id:\n" + id +
                           "\n\nThe actual leaderboard system used will vary by environment.");
    }
    if (gameServicesAPI) gameServicesAPI->displayScoreboard(id);
}

void GameWrapper::hideScoreboard() {
    if (gameServicesAPI) gameServicesAPI->hideScoreboard();
}

void GameWrapper::submitScore(const std::string& id, double score, const std::string& extra) {
    // The text form is for the messages; the service receives the number itself.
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

void GameWrapper::showAchievements() {
    if (gameServicesAPI) gameServicesAPI->displayAchievements();
}

void GameWrapper::grantAchievement(const std::string& rawId) {
    std::string id = rawId;
    // remove_if moves the kept characters to the front and erase cuts off the rest, so "level end
    // 1" becomes "levelend1". Messages and service both get this stripped id.
    id.erase(
        std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
        id.end());
    textDebug("achievement granted:" + id);
    writeLog("achievement granted:" + id);
    if (desktop()) {
        return testMessage("Achievement granted with id:\n" + id +
                           "\n\nThe actual achievement system used will vary by environment.");
    }
    if (gameServicesAPI) gameServicesAPI->grantAchievement(id);
}

bool GameWrapper::hasAchievement(const std::string& id) const {
    return gameServicesAPI && gameServicesAPI->hasAchievement(id);
}

// The common path for full-screen ads: the custom command, banner requests, the main menu state
// and chartBoostShowInterstitial all end here. Off the desktop, a missing manager means that just
// the log lines are written.
void GameWrapper::showAdvertisement(const std::string& location, const std::string&) {
    textDebug("show advertisement:" + location);
    writeLog("Calling show advertisment with location: " + location);
    if (desktop()) {
        return testMessage("Full screen ad called with location:\n" + location +
                           "\n\nThe actual ad system used will change over time. We monitor "
                           "and adjust to run the best performing networks.");
    }
    if (QVGameWrapper::interstitialAdManager)
        QVGameWrapper::interstitialAdManager->showAd(location);
}

void GameWrapper::chartBoostShowInterstitial(const std::string& location) {
    showAdvertisement(location);
}

std::string GameWrapper::getFilePath(const std::string& name) const {
    return FileStorage::getFilePath(name);
}

std::optional<std::string> GameWrapper::getConfigVariable(const std::string& name) const {
    // An unset name gives no value, which hostObject turns into null for the module.
    return GameConfig::getVariable(name);
}

}  // namespace host
