/*
 * Runs two rewarded zones side by side, each with its own ready flag, reward flag and text map.
 * The constructor only checks the SDK and builds the retry timer; init() must follow to read the
 * setting, attach the listeners and start the SDK. SDK notices then enter through onSdk(), which
 * loads zones, sets the flags and passes closings to adClosed(). The game asks
 * isRewardedVideoAvailable() first, because that call picks the mode which showRewardedVideo()
 * later uses. Results go to the game as "rewardVideoComplete" or "rewardVideoFail".
 */
#include "ads/adapters/MediaBrixAd.h"

#include <stdexcept>
#include <utility>

#include "hostbase/GameHost.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/events/Event.h"
#include "runtime/time/Timer.h"
#include "runtime/time/TimerEvent.h"
#include "services/TrackingManager.h"

namespace ads {

namespace {

constexpr const char* kName = "mediabrix";

// A function-local static is built on first use, so the address can be set at any point of
// start-up. It must be set before init(), which reads it for the SDK's initialize call.
std::string& manifestBaseUrl() {
    static std::string url;
    return url;
}

void log(const std::string& line) {
    hostbase::textDebug("MediaBrix :" + line);
}

void track(const std::string& event) {
    services::TrackingManager::trackCustomEvent(event);
}

void notifyGame(const char* message) {
    if (auto* host = hostbase::gameHost()) host->notifyGame(message);
}

std::string subSetting(std::string_view name) {
    return hostbase::ALSettings::getSubSetting("mbr", name).value_or("");
}

}  // namespace

void MediaBrixAd::setManifestBaseUrl(std::string url) {
    manifestBaseUrl() = std::move(url);
}

MediaBrixAd::MediaBrixAd() : AdNetworkAdapter(kName, "mbr", Registers::Reward) {
    if (!sdkAvailable()) throw std::runtime_error(sdkId() + " is not available");
    // One run per start: the timer completes after a single delay and then waits to be started
    // again.
    retryTimer = std::make_shared<runtime::Timer>(kRetryDelayMs, 1);
    retryTimer->addEventListener(runtime::TimerEvent::TIMER_COMPLETE,
                                 [this](runtime::Event&) { retryComplete(); });
}

MediaBrixAd::~MediaBrixAd() {
    const auto app = runtime::NativeApplication::instance();
    // The application object outlives the adapter and its listeners capture this, so each one
    // recorded by init() is removed here.
    for (const auto& [type, id] : appListeners_) (void)app->removeEventListener(id);
}

// The adapter must already be held by a shared pointer, since a weak one is taken from it below.
// The setting is read before setVars(), which copies the texts into the maps, and the SDK is
// initialized last, when its listener is in place.
void MediaBrixAd::init() {
    log("Creating MediaBrix Ad Manager.");
    readSetting();
    setVars();
    const auto app = runtime::NativeApplication::instance();
    const auto listen = [&](const char* type, std::function<void()> run) {
        // The id is kept with its type so that the destructor can remove the listener.
        appListeners_.emplace_back(
            type, app->addEventListener(type, [run = std::move(run)](runtime::Event&) { run(); }));
    };
    listen(runtime::Event::DEACTIVATE, [this] {
        (void)sdk_.tryCall("pause");
        retryTimer->stop();
    });
    listen(runtime::Event::ACTIVATE, [this] {
        (void)sdk_.tryCall("resume");
        // Coming back to the foreground starts a new two-minute wait if no rewards video is ready,
        // even when none was pending before.
        if (!isReadyRewards) retryTimer->start();
    });
    listen("exiting", [this] { (void)sdk_.tryCall("destroy"); });
    // The SDK callback holds only a weak pointer: it does not keep the adapter alive, and a notice
    // that comes after its end is dropped.
    std::weak_ptr<MediaBrixAd> self = sharedAs<MediaBrixAd>();
    onSdkEvents([self](const runtime::StatusEvent& e) {
        if (const auto adapter = self.lock()) adapter->onSdk(e.code(), e.level());
    });
    setSupportsRewardedVideo(true);
    log("Prepaing to initialize:");
    (void)sdk_.tryCall("initialize", {runtime::Value(manifestBaseUrl()), runtime::Value(appId_)});
}

void MediaBrixAd::readSetting() {
    const auto value = setting().value_or("");
    const auto listedId = hostbase::ALSettings::getSubSetting("mbr", "appID");
    // Without an appID sub-setting the whole setting is the app id, and the built-in texts and the
    // "rewards" mode stay. With one, every text and the mode are taken from the sub-settings, and
    // a missing entry becomes empty instead of keeping its default.
    if (!listedId) {
        appId_ = value;
        log("app id:" + appId_);
        return;
    }
    appId_ = *listedId;
    achievementText = subSetting("achievementText");
    rewardText = subSetting("rewardText");
    supportMode = subSetting("mode");
    const auto helpTitle = subSetting("helpTitle");
    const auto helpText = subSetting("helpText");
    // The rescue texts fall back to the achievement and reward texts, so these must be read first.
    rescueTitle = helpTitle.empty() ? achievementText : helpTitle;
    rescueText = helpText.empty() ? rewardText : helpText;
    log("app id:" + appId_);
    log("achievementText:" + achievementText + " rewardText:" + rewardText +
        " helpTitle:" + helpTitle + " helpText:" + helpText + " mode:" + supportMode);
}

// Rebuilds both maps from the current texts. The maps are sent only by load(), so a changed text
// reaches the SDK with the next load of its zone, not with a video already loaded.
void MediaBrixAd::setVars() {
    const auto record = [](const std::string& title, const std::string& rescue,
                           const std::string& achievement, const std::string& reward) {
        using runtime::Value;
        return runtime::ValueMap{{"title", Value(title)},
                                 {"optinbuttonText", Value("Watch Now!")},
                                 {"enticeText", Value("Just watch this short video for ")},
                                 {"rescueTitle", Value(rescue)},
                                 {"loadingText", Value("Loading")},
                                 {"achievementText", Value(achievement)},
                                 {"rewardText", Value(reward)},
                                 {"useMBbutton", Value("true")}};
    };
    mbVars = record(achievementText, rescueTitle, achievementText, rewardText);
    // The rescue map uses rescueText for both the achievement and the reward entry.
    mbRescueVars = record(rescueTitle, rescueTitle, rescueText, rescueText);
    log("Test Vars Set " + achievementText + " " + rewardText);
}

void MediaBrixAd::onSdk(const std::string& code, const std::string& zone) {
    log(code + " " + zone);
    if (code == kStarted) {
        track(std::string("loadingRewardAd-") + kName);
        // The mode "both" passes both tests and loads two zones; "rewards" or "rescue" loads one.
        if (supportMode == "rewards" || supportMode == "both") loadRewards();
        if (supportMode == "rescue" || supportMode == "both") loadViews();
    } else if (code == kAdReady) {
        if (zone == adZoneRewards) {
            isReadyRewards = true;
            track(std::string("rewardVideoReady-") + kName);
        } else if (zone == adZoneViews) {
            isReadyViews = true;
            track(std::string("viewAdReady-") + kName);
        } else if (zone == kInterstitialZone) {
            isReadyInterstitial = true;
        }
    } else if (code == kRewardConfirmed) {
        // The confirmation is only noted here. The game hears of it when the advert closes, so the
        // confirmation has to come before the closing to count.
        if (zone == adZoneRewards) rewardRewards = true;
        if (zone == adZoneViews) rewardViews = true;
    } else if (code == kAdClosed) {
        adClosed(zone);
    } else if (code == kAdUnavailable) {
        // Only the rewards zone is tried again by timer; for other zones the notice is just
        // tracked.
        if (zone == adZoneRewards) retryTimer->start();
        track(zone + "-Unavailable-" + kName);
    }
}

void MediaBrixAd::adClosed(const std::string& zone) {
    if (zone == adZoneRewards) {
        if (rewardRewards) {
            // The flag is cleared so that one confirmation pays out once. Either way the zone is
            // loaded again for the next request.
            rewardRewards = false;
            notifyGame("rewardVideoComplete");
            track(std::string("rewardSuccess-") + kName);
            loadRewards();
        } else {
            track(std::string("rewardDeclined-") + kName);
            loadRewards();
            notifyGame("rewardVideoFail");
        }
    } else if (zone == adZoneViews) {
        // Same course as the rewards zone, with the same two messages to the game, so the game
        // cannot tell the zones apart by them.
        if (rewardViews) {
            rewardViews = false;
            notifyGame("rewardVideoComplete");
            if (skipCount > 0) --skipCount;
            track(std::string("rescueViewSuccess-") + kName);
            loadViews();
        } else {
            track(std::string("rescueViewdDeclined-") + kName);
            loadViews();
            notifyGame("rewardVideoFail");
        }
    }
}

void MediaBrixAd::load(const std::string& zone, const runtime::ValueMap& vars, const char* event) {
    log(zone + ":Loading...");
    track(std::string(event) + kName);
    (void)sdk_.tryCall("load", {runtime::Value(zone), runtime::Value(vars)});
}

void MediaBrixAd::loadRewards() {
    load(adZoneRewards, mbVars, "loadingRewardAd-");
}

void MediaBrixAd::loadViews() {
    load(adZoneViews, mbRescueVars, "loadingViewsRescueVideo-");
}

// Shows one zone through references to that zone's two flags, so both zones share the same steps.
void MediaBrixAd::show(const std::string& zone, bool& ready, bool& rewarded, const char* event) {
    if (!ready) {
        // Nothing will show, so nothing would ever report: the game is told at once.
        log(zone + ":Is Not Ready");
        notifyGame("rewardVideoFail");
        return;
    }
    track(std::string(event) + kName);
    // The loaded video is used up by this showing, and a confirmation left from an earlier one
    // must not count. A second request before the next ready notice therefore fails at once.
    ready = false;
    rewarded = false;
    (void)sdk_.tryCall("show", {runtime::Value(zone)});
}

void MediaBrixAd::showRewards() {
    show(adZoneRewards, isReadyRewards, rewardRewards, "showingRewardVideo-");
}

void MediaBrixAd::showViews() {
    show(adZoneViews, isReadyViews, rewardViews, "showingViewsRescueVideo-");
}

bool MediaBrixAd::isRewardedVideoAvailable(const std::string& videoType, const std::string& title,
                                           const std::string& offer, const std::string&) {
    // The order of these tests matters, since each may rewrite the result of the one before. With
    // supportMode "both", a videoType of "replace" first becomes "both" and then "rewards"; "help"
    // becomes "rescue" and stays so.
    currentMode_ = videoType;
    if (videoType == "help") currentMode_ = "rescue";
    if (videoType == "replace") currentMode_ = supportMode;
    if (videoType == "achievement") currentMode_ = "rewards";
    if (currentMode_ == "both") currentMode_ = "rewards";
    // Here "replace" means that the game gives no text of its own, so the current one is kept. Any
    // other value stays in force for later requests too.
    if (title != "replace") achievementText = title;
    if (offer != "replace") rewardText = offer;
    setVars();
    if (currentMode_ == "rewards") return isReadyRewards;
    if (currentMode_ == "rescue") return isReadyViews;
    // Reached by a mode that is neither "rewards" nor "rescue"; showRewardedVideo() answers such a
    // mode with a failure message.
    track("rewardStats-mediabrix-fail-unsupported-type: " + currentMode_);
    return false;
}

void MediaBrixAd::showRewardedVideo() {
    // Uses the mode left by the last availability question. Before the first one it is empty, and
    // the game is told of a failure.
    if (currentMode_ == "rewards") return showRewards();
    if (currentMode_ == "rescue") return showViews();
    notifyGame("rewardVideoFail");
}

bool MediaBrixAd::retryRunning() const {
    return retryTimer->running();
}

void MediaBrixAd::retryComplete() {
    log("Timer complete.  Checking for video availability");
    track("mediaBrixRecheckFromTimer");
    // Clears the completed run so that a later unavailable notice can start the full delay again.
    retryTimer->reset();
    // A video may have become ready while the timer ran; loading again is then needless.
    if (isReadyRewards) {
        log("video is already ready.");
        return;
    }
    loadRewards();
}

}  // namespace ads
