/*
 * Links the reward extension to a repeating timer, the game's state changes and a badge. The
 * constructor runs initialize, which reads the sub-settings, starts the award timer and creates
 * the badge, so later methods can use badge_ without a check. Awards come from the timer, from
 * game states and from grantAchievement, and all pass through LootsieExtension.
 */
#include "services/LootsieService.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "services/GameServicesManager.h"

namespace services {

using hostbase::ALSettings;
using hostbase::textDebug;

void LootsieExtension::init(const std::string& key) {
    extensionContext_.tryCall("initFunctionKey", {runtime::Value(key)});
}

void LootsieExtension::awardAchievement(const std::string& achievementId,
                                        const std::string& positionId) {
    extensionContext_.tryCall("showAchievementFunctionKey",
                              {runtime::Value(achievementId), runtime::Value(positionId)});
}

void LootsieExtension::showWebView() {
    extensionContext_.tryCall("showWebViewFunctionKey");
}

LootsieService::LootsieService()
    : GameServiceProvider("lootsie", "lts", LootsieExtension::extensionID) {
    textDebug("Creating Lootsie Game Service");
    // Resolves to this class's own initialize, since the object is still under construction.
    initialize();
}

std::shared_ptr<LootsieService> LootsieService::create() {
    auto p = std::make_shared<LootsieService>();
    GameServicesManager::addProvider(p);
    return p;
}

namespace {

// The whole number of the text's leading digits; 0 when it starts with none.
double leadingWholeNumber(const std::string& text) {
    // For example "90000ms" gives 90000, "1.5" gives 1, and "-5" or "abc" gives 0 because the
    // first character is no digit.
    double n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// Can run again: the settings are read anew, and both timer and badge are replaced.
void LootsieService::initialize() {
    textDebug("Lootsie: starting");
    lootsie_.init(ALSettings::getSubSetting("lts", "id").value_or(""));
    if (const auto location = ALSettings::getSubSetting("lts", "location")) {
        textDebug("Display at location: " + *location);
        lootsieDisplayLocation_ = *location;
    }
    double period = TIMER_DELAY;
    if (const auto timer = ALSettings::getSubSetting("lts", "timer")) {
        const double n = leadingWholeNumber(*timer);
        // Zero also stands for text without leading digits, so "0" and "abc" both keep
        // TIMER_DELAY.
        if (n > 0) {
            textDebug("Timer override: " + *timer);
            period = n;
        }
    }
    // The old timer is stopped before it is replaced, so a repeated call does not leave two of
    // them awarding.
    if (awardTimer_) awardTimer_->stop();
    awardTimer_ = std::make_shared<runtime::Timer>(period);
    awardTimer_->addEventListener(runtime::TimerEvent::TIMER,
                                  [this](runtime::Event&) { onTimer(); });
    awardTimer_->start();
    badge_ = std::make_unique<RewardBadge>("lootsieOverlay.png", [this] { tapBadge(); });
    badge_->setCount("1");
}

void LootsieService::onTimer() {
    textDebug("Lootsie:: onTimer - award achievement");
    lootsie_.awardAchievement("timer");
}

void LootsieService::toggleTimer(bool on) {
    if (!awardTimer_) return;
    // Stopped in both cases, since a restart must begin from a stopped timer to get its full
    // period.
    awardTimer_->stop();
    if (on) awardTimer_->start();
}

void LootsieService::tapBadge() {
    // The badge stays at "0" until the next "main_menu" state puts it back to "1".
    badge_->setCount("0");
    textDebug("Lootsie: Opening Web View");
    lootsie_.showWebView();
}

void LootsieService::receiveGameState(const std::string& state) {
    // This does not end the method: "level_end" gives the award and then also hides the badge
    // below, as every state but "main_menu" does.
    if (state == "level_end") {
        textDebug("Lootsie:: receiveGameState - award levelComplete");
        lootsie_.awardAchievement("levelComplete");
    }
    textDebug("Lootsie: received game state: " + state);
    if (state == "main_menu") {
        badge_->setCount("1");
        badge_->show();
    } else {
        badge_->hide();
    }
}

// The id goes to the extension as it is, with no mapping through the settings.
void LootsieService::grantAchievement(const std::string& id) {
    textDebug("Lootsie:: grantAchievement - " + id);
    lootsie_.awardAchievement(id);
}

void LootsieService::displayAchievements() {
    lootsie_.showWebView();
}

}  // namespace services
