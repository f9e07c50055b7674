/*
 * Drives the Play Games extension through named calls and hears back through status events.
 * Initialization runs once, creates the service, adds the status listener and signs in; onStatus
 * then turns supported_ on or off as sign-in results arrive. Score, leaderboard and achievement
 * requests check that flag and translate the host id through googleId before they reach the
 * extension. A request that finds the player signed out is dropped after starting a sign-in, not
 * kept for later.
 */
#include "services/GooglePlayGameService.h"

#include "hostbase/GameHost.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/extensions/StatusEvent.h"
#include "services/GameServicesManager.h"

namespace services {

using hostbase::textDebug;

// The base is built first, so extension_ is ready when initialize makes its calls. Inside a
// constructor the virtual call resolves to this class's own initialize.
GooglePlayGameService::GooglePlayGameService()
    : GameServiceProvider("GooglePlayGameServices", "goo", kExtensionId) {
    textDebug("Creating GooglePlay Game Service");
    initialize();
}

std::shared_ptr<GooglePlayGameService> GooglePlayGameService::create() {
    auto p = std::make_shared<GooglePlayGameService>();
    GameServicesManager::addProvider(p);
    return p;
}

// No answer from the extension counts as false, the same as a plain no; signedIn follows the same
// rule.
bool GooglePlayGameService::onDevice() {
    const auto r = extension_.tryCall("isSupported");
    return r && r->toBool();
}

bool GooglePlayGameService::signedIn() {
    const auto r = extension_.tryCall("isSignedIn");
    return r && r->toBool();
}

void GooglePlayGameService::signIn() {
    extension_.tryCall("signIn");
}

void GooglePlayGameService::initialize() {
    if (initialized_) return;
    // Set before the device check, so an unsupported device is asked only once and the initialize
    // at each "main_menu" returns at once.
    initialized_ = true;
    if (!onDevice()) {
        textDebug("GooglePlay Service Not Supported");
        return;
    }
    textDebug("Initializing Google Game Service");
    extension_.tryCall("create");
    textDebug("Done");
    // Set before any sign-in result is known; a later SIGN_IN_FAILED takes it back.
    supported_ = true;
    if (auto* context = extension_.context())
        context->addEventListener(runtime::StatusEvent::STATUS, [this](runtime::Event& e) {
            if (const auto* s = dynamic_cast<const runtime::StatusEvent*>(&e)) onStatus(s->code());
        });
    // Comes after the listener is added, so the result of this first sign-in reaches onStatus.
    signIn();
}

// Codes other than these four are ignored. Score results leave supported_ alone and only tell the
// game, when there is a host.
void GooglePlayGameService::onStatus(const std::string& code) {
    if (code == "SIGN_IN_SUCCEEDED") {
        textDebug("player signed in – ready to use google games services!");
        supported_ = true;
    } else if (code == "SIGN_IN_FAILED") {
        textDebug("something went wrong signing into GooglePlay Services.");
        supported_ = false;
    } else if (code == "SUBMIT_SCORE_SUCCEEDED" || code == "SUBMIT_SCORE_FAILED") {
        const bool ok = code == "SUBMIT_SCORE_SUCCEEDED";
        textDebug(ok ? "GooglePlayGameServices::onScoreSuccess"
                     : "GooglePlayGameServices::onScoreFailed");
        if (auto* host = hostbase::gameHost())
            host->notifyGame(ok ? "qvScoreSubmitSuccess" : "qvScoreSubmitFailed");
    }
}

std::optional<std::string> GooglePlayGameService::googleId(const std::string& id,
                                                           const std::string& what) {
    auto mapped = hostbase::ALSettings::getSubSetting("goo", id);
    if (!mapped) textDebug(what + " skipped: no Google id for:" + id);
    return mapped;
}

// Only matters if initialize has not run yet; the constructor already calls it.
void GooglePlayGameService::receiveGameState(const std::string& state) {
    if (state == "main_menu") initialize();
}

void GooglePlayGameService::displayScoreboard(const std::string& id) {
    textDebug("Showing Leaderboard:" + id);
    // This check comes before supported_ on purpose: after a failed sign-in supported_ is false,
    // and testing it first would block the new attempt that can set it again. Off the device the
    // test is skipped and supported_ refuses the call.
    if (onDevice() && !signedIn()) {
        signIn();
        return;
    }
    if (!supported_) {
        textDebug("DisplayScoreboard, but GooglePlay service is not supported");
        return;
    }
    const auto google = googleId(id, "DisplayScoreboard");
    if (!google) return;
    textDebug("Showing leaderboardId of:" + id + " which maps to:" + *google + " on google.");
    extension_.tryCall("showLeaderboard", {runtime::Value(*google)});
}

void GooglePlayGameService::submitScore(const std::string& id, double score, const std::string&) {
    // The id is looked up before the sign-in check, so a score without a Google id never starts a
    // sign-in.
    const auto google = googleId(id, "Submit Score");
    if (!google) return;
    textDebug("Score of:" + runtime::Value::numberToString(score) + " leaderboardId of:" + id +
              " which maps to:" + *google + " on google.");
    if (onDevice() && !signedIn()) {
        textDebug("Submit Score, but GooglePlay service not signed in");
        signIn();
        return;
    }
    if (!supported_) {
        textDebug("Submit Score, but GooglePlay service is not supported");
        return;
    }
    // The outcome is not read here; it comes as a SUBMIT_SCORE status handled by onStatus.
    extension_.tryCall("submitScore", {runtime::Value(*google), runtime::Value(score)});
    textDebug("GooglePlayGameServices:  Score submitted");
}

void GooglePlayGameService::displayAchievements() {
    // Unlike the leaderboard and score calls, the achievement calls start no sign-in of their own;
    // they rely on supported_ alone.
    if (!supported_) {
        textDebug("DisplayAchievements, but GooglePlay service is not supported");
        return;
    }
    extension_.tryCall("showAchievements");
}

void GooglePlayGameService::grantAchievement(const std::string& id) {
    if (!supported_) {
        textDebug("Grant Achievement, but GooglePlay service is not supported");
        return;
    }
    const auto google = googleId(id, "Grant Achievement");
    if (!google) return;
    textDebug("AchievementId of:" + id + " which maps to:" + *google + " on google.");
    extension_.tryCall("unlockAchievement", {runtime::Value(*google)});
}

}  // namespace services
