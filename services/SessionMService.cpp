/*
 * Connects the game to the SessionM extension and decides when rewards are presented and when ads
 * are skipped. Construction has to pass the support check before the badge and the event listener
 * exist, and create() registers the object only if it became active. Status events from the
 * extension reach onEvent, which counts dismissed rewards. That count is shared: above 2 it stops
 * presentation during play and lets ads run again, and a claim or a badge tap sets it back to 0.
 * Game states drive the badge and the main menu presentation.
 */
#include "services/SessionMService.h"

#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/extensions/StatusEvent.h"
#include "services/GameServicesManager.h"

namespace services {

using hostbase::textDebug;

SessionMService::SessionMService() : GameServiceProvider("sessionM", "sem", kExtensionId) {
    textDebug("SessionM: Checking for support.");
    const auto supportedHere = extension_.tryCall("isSupported");
    // No answer counts the same as a false one. Returning here leaves active_ false and badge_
    // null, which create() and receiveGameState() test.
    if (!supportedHere || !supportedHere->toBool()) {
        textDebug("SessionM:  is not supported on this platform!");
        return;
    }
    rewardsClosed_ = 0;
    badge_ = std::make_unique<RewardBadge>("storeButton.png", [this] { tapBadge(); });
    androidAppID_ = setting().value_or("");
    extension_.call("create");  // a failure fails the construction
    extension_.tryCall("startSession", {runtime::Value(androidAppID_)});
    const auto version = extension_.tryCall("getVersion");
    textDebug("SessionM: Supported, using version: " +
              (version && version->isString() ? version->toString() : std::string()));
    // Without a context no events arrive, so rewardsClosed_ is never raised and presentation is
    // not held back.
    if (auto* context = extension_.context())
        context->addEventListener(runtime::StatusEvent::STATUS, [this](runtime::Event& e) {
            if (const auto* s = dynamic_cast<const runtime::StatusEvent*>(&e))
                onEvent(s->code(), s->level());
        });
    // Called from a constructor, this runs this class's own initialize(), not an override in a
    // derived class.
    initialize();
    // Set last, so an object that left early or threw is never registered as active.
    active_ = true;
}

// The object is returned even when unsupported; callers tell the difference by active().
std::shared_ptr<SessionMService> SessionMService::create() {
    auto p = std::make_shared<SessionMService>();
    if (p->active()) GameServicesManager::addProvider(p);
    return p;
}

// The reply is read by position: a list of 250 and 3 becomes 250 points and 3 unclaimed. A reply
// that is no list gives nullopt, which the callers turn into zeros.
std::optional<SessionMService::User> SessionMService::user() {
    const auto r = extension_.tryCall("getUser");
    if (!r || !r->isList()) return std::nullopt;
    return User{r->at(0).toNumber(), static_cast<int>(r->at(1).toNumber())};
}

// Only "userAction" changes state here; the other known codes just write a debug line, and unknown
// codes are ignored.
void SessionMService::onEvent(const std::string& code, const std::string& detail) {
    if (code == "sessionStateChanged") {
        textDebug("SessionM: Session state updated: " + detail);
    } else if (code == "userUpdated") {
        const auto u = user().value_or(User{});
        textDebug("SessionM: User updated: " + runtime::Value::numberToString(u.points) +
                  " mPOINTS, " + std::to_string(u.unclaimed) + " unclaimed achievement(s)");
    } else if (code == "unclaimedAchievement") {
        textDebug("SessionM: Unclaimed achievement: " + detail);
    } else if (code == "activityPresented") {
        textDebug("SessionM: Activity presented");
    } else if (code == "activityDismissed") {
        textDebug("SessionM: Activity dismissed");
    } else if (code == "activityUnavailable") {
        textDebug("SessionM: Activity unavailable");
    } else if (code == "userAction") {
        textDebug("SessionM: User action: " + detail);
        if (detail == "ACHIEVEMENT_DISMISSED") {
            textDebug("SessionM: User closed achievement without claiming it.");
            // Three dismissals in a row bring this to 3, which passes the "> 2" tests. A claim
            // after two puts it back to 0, so the next dismissal counts as 1.
            ++rewardsClosed_;
            textDebug("SessionM: Skipped rewards:" + std::to_string(rewardsClosed_));
        } else if (detail == "ACHIEVEMENT_ENGAGED") {
            textDebug("SessionM: User claimed achievement.  Ressetting close count.");
            rewardsClosed_ = 0;
        }
    }
}

void SessionMService::tapBadge() {
    // Shows zero at once without asking the extension; the next "main_menu" state puts the current
    // count back.
    badge_->setCount("0");
    rewardsClosed_ = 0;
    extension_.tryCall("presentActivity", {runtime::Value("PORTAL")});
}

bool SessionMService::disableAds() {
    // Tested first, so after three dismissals the extension is not even asked and ads run. No
    // answer below also means that ads run.
    if (rewardsClosed_ > 2) return false;
    const auto shows = extension_.tryCall("shouldShowBadge");
    if (!shows || !shows->toBool()) return false;
    textDebug("SessionM: is telling game to skip the ad");
    return true;
}

void SessionMService::receiveGameState(const std::string& state) {
    textDebug("SessionM: received game state: " + state);
    // Null when SessionM is unsupported; leaving here also prevents the interstitial request
    // further down.
    if (!badge_) return;
    if (state != "main_menu") {
        badge_->hide();
        return;
    }
    const int unclaimed = user().value_or(User{}).unclaimed;
    badge_->setCount(std::to_string(unclaimed));
    badge_->show();
    // This reply, not the unclaimed count, chooses between reward and ad: a list is presented even
    // if the count is 0. rewardsClosed_ is not consulted, so the main menu still presents after
    // three dismissals.
    const auto pending = extension_.tryCall("getUnclaimedAchievement");
    textDebug("SessionM: user has unclaimed achievements:" + std::to_string(unclaimed));
    if (pending && pending->isList()) {
        textDebug("SessionM: Found " + std::to_string(unclaimed) + " unclaimed achievements.");
        extension_.tryCall("presentActivity", {runtime::Value("ACHIEVEMENT")});
        return;
    }
    textDebug("SessionM: No unclaimed achievements. Showing an ad instead.");
    if (const auto& ads = hostbase::QVGameWrapperStatics::interstitialAdManager)
        ads->showAd("main_menu", true);
}

void SessionMService::grantAchievement(const std::string& id) {
    if (id == "levelCompleted") return;
    textDebug("SessionM logging action:" + id);
    extension_.tryCall("logAction", {runtime::Value(id)});
    // Asked after logAction, so a reward earned by this very action can already be in the reply.
    const auto pending = extension_.tryCall("getUnclaimedAchievement");
    if (!pending || !pending->isList()) {
        textDebug("SessionM: No unclaimed achievements.");
        return;
    }
    textDebug("SessionM: Found unclaimed achievement. Action:" + pending->at(1).toString() +
              " isCustom:" + (pending->at(2).toBool() ? "true" : "false") +
              " message:" + pending->at(3).toString());
    // The action has been logged by now; only the presentation is withheld.
    if (rewardsClosed_ > 2) {
        textDebug(
            "SessionM: The user isn't claiming rewards so we will stop showing during game "
            "play.");
        return;
    }
    textDebug("SessionM: Presenting rewards to player.");
    extension_.tryCall("presentActivity", {runtime::Value("ACHIEVEMENT")});
}

void SessionMService::displayAchievements() {
    runtime::trace("SessionM: displayAchievements");
}

void SessionMService::logAction() {
    extension_.tryCall("logAction", {runtime::Value("custom")});
}

}  // namespace services
