#include "ads/RewardAdManagerKestrom.h"

#include <cctype>
#include <climits>

#include "ads/KestromEvent.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Value.h"
#include "services/TrackingManager.h"

namespace ads {
namespace {

using hostbase::textDebug;
using Text = Kestrom::Text;

constexpr const char* kFirstNeutral = "firstNeutral";

// Absent texts join as the four letters null.
std::string orNull(const Text& text) {
    return text ? *text : "null";
}

void track(const std::string& event) {
    services::TrackingManager::trackCustomEvent(event);
}

Text filterOf(const std::string& filter) {
    if (filter.empty()) return std::nullopt;
    return filter;
}

bool isTrue(const Text& setting) {
    return setting && *setting == "true";
}

// The leading whole number of a text ("25 coins" gives 25); none gives 0.
int leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > INT_MAX) return 0;
    }
    return static_cast<int>(negative ? -n : n);
}

std::string number(double n) {
    return runtime::Value::numberToString(n);
}

}  // namespace

RewardAdManagerKestrom::RewardAdManagerKestrom(
    std::shared_ptr<InterstitialAdManagerKestrom> interstitialAdManager, GameNotifier notifyGame)
    : kestrom_(Kestrom::getInstance()),
      interstitialAdManager_(std::move(interstitialAdManager)),
      notifyGame_(std::move(notifyGame)) {
    setUp();
}

std::optional<std::string> RewardAdManagerKestrom::connectorSetting(const std::string& name) {
    return hostbase::ALSettings::getSubSetting("vyk", name);
}

void RewardAdManagerKestrom::setUp() {
    const bool useGameGUI = isTrue(connectorSetting("customUI"));
    if (useGameGUI) textDebug("RewardAdManagerKestrom::useCustomUI");
    if (isTrue(connectorSetting("includeSuccess"))) {
        textDebug("RewardAdManagerKestrom::includeSuccess");
        if (const auto filter = connectorSetting("successFilter")) {
            textDebug("RewardAdManagerKestrom::successFilter - " + *filter);
            kestrom_.filterSuccessAds(std::nullopt, filter);
        }
        kestrom_.setSuccessAdsAutoMode(connectorSetting("successTitle"),
                                       connectorSetting("successText"), useGameGUI);
    }
    if (isTrue(connectorSetting("includeHelper"))) {
        textDebug("RewardAdManagerKestrom::includeHelper");
        if (const auto filter = connectorSetting("helperFilter")) {
            textDebug("RewardAdManagerKestrom::helperFilter - " + *filter);
            kestrom_.filterHelperAds(std::nullopt, filter);
        }
        kestrom_.setHelperAdsAutoMode(connectorSetting("helperTitle"),
                                      "Reward:", connectorSetting("helperText"), "OK", useGameGUI);
    }
    if (isTrue(connectorSetting("includeNeutral"))) {
        textDebug("RewardAdManagerKestrom::includeNeutral");
        if (const auto filter = connectorSetting("neutralFilter")) {
            textDebug("RewardAdManagerKestrom::neutralFilter - " + *filter);
            kestrom_.filterNeutralAds(kFirstNeutral, filter);
        }
        kestrom_.setNeutralAdsAutoMode(connectorSetting("neutralTitle"),
                                       connectorSetting("neutralText"), useGameGUI);
    }
    if (isTrue(connectorSetting("includeSecondNeutral"))) {
        textDebug("RewardAdManagerKestrom::includeSecondNeutral");
        if (const auto filter = connectorSetting("secondNeutralFilter")) {
            textDebug("RewardAdManagerKestrom::secondNeutralFilter - " + *filter);
            kestrom_.filterNeutralAds("secondNeutral", filter);
        }
    }
    kestrom_.rewardedAdSetupComplete();

    eventDispatcher = std::make_shared<runtime::EventDispatcher>();
    using E = KestromEvent;
    using M = RewardAdManagerKestrom;
    listen(E::KESTROM_VIRTUAL_CURRENCY_GRANTED, &M::onCurrencyGranted);
    listen(E::KESTROM_SUCCESS_REWARDED_AD_READY, &M::onSuccessReady);
    listen(E::KESTROM_SUCCESS_REWARDED_AD_UNAVAILABLE, &M::onSuccessUnavailable);
    listen(E::KESTROM_SUCCESS_REWARDED_AD_DISMISSED, &M::onSuccessDismissed);
    listen(E::KESTROM_SUCCESS_REWARDED_AD_FAILED, &M::onSuccessFailed);
    listen(E::KESTROM_SUCCESS_REWARD_GRANTED, &M::onSuccessGranted);
    listen(E::KESTROM_HELPER_REWARDED_AD_READY, &M::onHelperReady);
    listen(E::KESTROM_HELPER_REWARDED_AD_UNAVAILABLE, &M::onHelperUnavailable);
    listen(E::KESTROM_HELPER_REWARDED_AD_DISMISSED, &M::onHelperDismissed);
    listen(E::KESTROM_HELPER_REWARDED_AD_FAILED, &M::onHelperFailed);
    listen(E::KESTROM_HELPER_REWARD_GRANTED, &M::onHelperGranted);
    listen(E::KESTROM_NEUTRAL_REWARDED_AD_READY, &M::onNeutralReady);
    listen(E::KESTROM_NEUTRAL_REWARDED_AD_UNAVAILABLE, &M::onNeutralUnavailable);
    listen(E::KESTROM_NEUTRAL_REWARDED_AD_DISMISSED, &M::onNeutralDismissed);
    listen(E::KESTROM_NEUTRAL_REWARDED_AD_FAILED, &M::onNeutralFailed);
    listen(E::KESTROM_NEUTRAL_REWARD_GRANTED, &M::onNeutralGranted);
    const std::weak_ptr<InterstitialAdManagerKestrom> interstitial = interstitialAdManager_;
    const auto bind = [&](const char* type,
                          void (InterstitialAdManagerKestrom::*handler)(runtime::Event&)) {
        eventDispatcher->addEventListener(type, [interstitial, handler](runtime::Event& e) {
            if (const auto m = interstitial.lock()) ((*m).*handler)(e);
        });
    };
    bind(E::KESTROM_INTERSTITIAL_ADS_AVAILABLE,
         &InterstitialAdManagerKestrom::onInterstitialAdsAvailable);
    bind(E::KESTROM_INTERSTITIAL_AD_DISMISSED,
         &InterstitialAdManagerKestrom::onInterstitialAdDismissed);
    bind(E::KESTROM_INTERSTITIAL_AD_FAILED, &InterstitialAdManagerKestrom::onInterstitialAdFailed);
    kestrom_.setEventDispatcher(eventDispatcher);
}

void RewardAdManagerKestrom::listen(const char* type,
                                    void (RewardAdManagerKestrom::*handler)(const KestromEvent&)) {
    eventDispatcher->addEventListener(type, [this, handler](runtime::Event& e) {
        if (const auto* k = dynamic_cast<const KestromEvent*>(&e)) (this->*handler)(*k);
    });
}

std::optional<RewardAdManagerKestrom::Kind> RewardAdManagerKestrom::kindOf(
    const std::string& vType) {
    if (vType == REWARD_VIDEO_ACHIEVEMENT) return Kind::Success;
    if (vType == REWARD_VIDEO_HELP) return Kind::Helper;
    if (vType == REWARD_VIDEO_STANDARD) return Kind::Neutral;
    return std::nullopt;
}

bool RewardAdManagerKestrom::ready(Kind kind, const Text& filter) const {
    switch (kind) {
        case Kind::Success:
            return readyReward;
        case Kind::Helper:
            return readyHelp;
        case Kind::Neutral:
            return !filter || *filter == kFirstNeutral ? readyStandard : readyStandard2;
    }
    return false;
}

bool RewardAdManagerKestrom::isRewardedVideoAvailable(const std::string& vType,
                                                      const std::string& vTitle, const std::string&,
                                                      const std::string&) {
    textDebug("isRewardedVideoAvailable:" + vType);
    track("isRewardedVideoAvailable-" + vType);
    currentVideoType = vType;
    currentVideoTitle = vTitle;
    const auto kind = kindOf(vType);
    return kind && ready(*kind, std::nullopt);
}

bool RewardAdManagerKestrom::isRewardedVideoAvailableFiltered(const std::string& vType,
                                                              const std::string& filterName) {
    const Text filter = filterOf(filterName);
    const std::string line = vType + "-" + orNull(filter);
    textDebug("isRewardedVideoAvailableFiltered:" + line);
    track("isRewardedVideoAvailableFiltered-" + line);
    currentVideoType = vType;
    const auto kind = kindOf(vType);
    return kind && ready(*kind, filter);
}

void RewardAdManagerKestrom::requestRewardedVideo() {
    textDebug("RewardAdManagerKestrom::requestRewardedVideo");
    track("requestRewardedVideo-" + currentVideoType);
    request(currentVideoType, false, std::nullopt);
}

void RewardAdManagerKestrom::requestRewardedVideoFiltered(const std::string& vType,
                                                          const std::string& vFilter) {
    const Text filter = filterOf(vFilter);
    textDebug("RewardAdManagerKestrom::requestRewardedVideoFiltered");
    track("requestRewardedVideoFiltered-" + vType + "-" + orNull(filter));
    currentVideoType = vType;
    request(vType, true, filter);
}

void RewardAdManagerKestrom::request(const std::string& vType, bool filtered, const Text& filter) {
    rewardGranted = false;
    textDebug("rewardGranted false");
    const auto kind = kindOf(vType);
    if (!kind) return;
    RequestFilters f;
    if (*kind == Kind::Neutral) {
        const Text neutral = filter ? filter : Text(kFirstNeutral);
        f = filtered ? RequestFilters{neutral, neutral, neutral, neutral}
                     : RequestFilters{kFirstNeutral, std::nullopt, kFirstNeutral, kFirstNeutral};
    } else if (filtered) {
        f = {std::nullopt, filter, filter, filter};
    }
    currentProvider = networkName(*kind, f.name);
    const bool ownInterface = providesGUI(*kind, f.gui);
    if (ownInterface || !customUIFunction) {
        show(*kind, f.show);
        return;
    }
    textDebug("RewardAdManager::showCustomOptIn");
    track("rewardStats-showCustomOptIn-" + orNull(networkName(*kind, f.analytics)));
    track("rewardStats-showCustomOptIn-" + vType + "-" + orNull(networkName(*kind, f.analytics)));
    customUIFunction(vType, currentVideoTitle);
}

Text RewardAdManagerKestrom::networkName(Kind kind, const Text& filter) {
    switch (kind) {
        case Kind::Success:
            return kestrom_.getSuccessAdNetworkName(filter);
        case Kind::Helper:
            return kestrom_.getHelperAdNetworkName(filter);
        case Kind::Neutral:
            return kestrom_.getNeutralAdNetworkName(filter);
    }
    return std::nullopt;
}

bool RewardAdManagerKestrom::providesGUI(Kind kind, const Text& filter) {
    switch (kind) {
        case Kind::Success:
            return kestrom_.doesSuccessAdProvideGUI(filter);
        case Kind::Helper:
            return kestrom_.doesHelperAdProvideGUI(filter);
        case Kind::Neutral:
            return kestrom_.doesNeutralAdProvideGUI(filter);
    }
    return false;
}

void RewardAdManagerKestrom::show(Kind kind, const Text& filter) {
    switch (kind) {
        case Kind::Success:
            kestrom_.showSuccessAd("success", filter);
            readyReward = false;
            break;
        case Kind::Helper:
            kestrom_.showHelperAd("helper", filter);
            readyHelp = false;
            break;
        case Kind::Neutral:
            kestrom_.showNeutralAd("neutral", filter);
            (!filter || *filter == kFirstNeutral ? readyStandard : readyStandard2) = false;
            break;
    }
}

void RewardAdManagerKestrom::supplyRewardUI(ShowRewardUI showFunction) {
    textDebug("RewardAdManagerKestrom::supplyRewardUI");
    customUIFunction = std::move(showFunction);
}

void RewardAdManagerKestrom::listenForCurrencyEvent(CurrencyListener cFunction) {
    textDebug("RewardAdManagerKestrom::listenForCurrencyEvent");
    currencyFunction = std::move(cFunction);
}

void RewardAdManagerKestrom::customOptIn(bool optIn) {
    const std::string head =
        std::string(optIn ? "rewardStats-customOptIn-" : "rewardStats-customOptOut-");
    textDebug(head + orNull(currentProvider));
    track(head + orNull(currentProvider));
    track(head + currentVideoType + "-" + orNull(currentProvider));
    if (!optIn) return;
    if (const auto kind = kindOf(currentVideoType)) show(*kind, std::nullopt);
}

void RewardAdManagerKestrom::customOptInFiltered(bool optIn, const std::string& vFilter) {
    const Text filter = filterOf(vFilter);
    const std::string head = std::string(optIn ? "rewardStats-customOptInFiltered-"
                                               : "rewardStats-customOptOutFiltered-");
    textDebug(head + orNull(currentProvider));
    track(head + orNull(currentProvider));
    track(head + currentVideoType + "-" + orNull(currentProvider) + "-" + orNull(filter));
    if (!optIn) return;
    const auto kind = kindOf(currentVideoType);
    if (!kind) return;
    show(*kind, *kind == Kind::Neutral && !filter ? Text(kFirstNeutral) : filter);
}

void RewardAdManagerKestrom::showCurrencyOffer() {
    textDebug("RewardAdManagerKestrom::showCurrencyOffer");
    kestrom_.reportAchievement("offer_wall");
}

void RewardAdManagerKestrom::notify(const std::string& message) {
    if (notifyGame_) notifyGame_(message);
}

void RewardAdManagerKestrom::dismissed(const char* text) {
    track(text);
    textDebug(text);
    notify(rewardGranted ? "rewardVideoDismissed" : "rewardVideoFail");
}

void RewardAdManagerKestrom::failed(const char* text) {
    track(text);
    textDebug(text);
    notify("rewardVideoFail");
}

void RewardAdManagerKestrom::granted(const char* text) {
    track(text);
    textDebug(text);
    rewardGranted = true;
    textDebug("rewardGranted true");
    notify("rewardVideoComplete");
}

void RewardAdManagerKestrom::onNeutralReady(const KestromEvent& e) {
    textDebug("onNeutralRewardedAdReady-" + e.param());
    (e.param() == kFirstNeutral ? readyStandard : readyStandard2) = true;
}

void RewardAdManagerKestrom::onNeutralUnavailable(const KestromEvent& e) {
    textDebug("onNeutralRewardedAdUnavailable-" + e.param());
    (e.param() == kFirstNeutral ? readyStandard : readyStandard2) = false;
}

void RewardAdManagerKestrom::onCurrencyGranted(const KestromEvent& e) {
    textDebug("RewardAdManagerKestrom::currencyGranted::" + e.param());
    if (currencyFunction) currencyFunction(runtime::Value(leadingInteger(e.param())));
}

void RewardAdManagerKestrom::showNativeAd(int xPos, int yPos, runtime::Stage&) {
    double x1, y1, x2, y2;
    if (hostbase::QVGameWrapperStatics::ORIENTATION == "landscape") {
        x1 = xPos / 1024.0;
        y1 = yPos / 600.0;
        x2 = (xPos + 300) / 1024.0;
        y2 = (yPos + 250) / 600.0;
    } else {
        xPos -= 50;
        x1 = xPos / 600.0;
        y1 = yPos / 1024.0;
        x2 = (xPos + 400) / 600.0;
        y2 = (yPos + 250) / 1024.0;
    }
    textDebug("RewardAdManagerKestrom::showNativeAd");
    textDebug("Original x,y: " + std::to_string(xPos) + "," + std::to_string(yPos));
    textDebug("Reframed x1,y1:x2,y2 : " + number(x1) + "," + number(y1) + ":" + number(x2) + "," +
              number(y2));
    kestrom_.showAdOverlay(x1, y1, x2, y2, 100, false);
}

void RewardAdManagerKestrom::showNativeOverlayAd(double xPos1, double yPos1, double xPos2,
                                                 double yPos2, bool bShowDebug, bool) {
    textDebug("RewardAdManagerKestrom::showNativeAd");
    kestrom_.showAdOverlay(xPos1, yPos1, xPos2, yPos2, 100, bShowDebug);
}

void RewardAdManagerKestrom::showNextNativeAd() {
    kestrom_.advanceAdOverlay();
}

void RewardAdManagerKestrom::removeNativeAd() {
    kestrom_.hideAdOverlay(100);
}

void RewardAdManagerKestrom::showMoreGames() {
    kestrom_.showMoreGames();
}

void RewardAdManagerKestrom::reportGameState(const std::string& state) {
    textDebug("RewardAdManagerKestrom::reportGameState - " + state);
    kestrom_.enterGameScreen(state, true);
}

void RewardAdManagerKestrom::changeMediabrixZone(const std::string& placement,
                                                 const std::string& rewardTitle,
                                                 const std::string& rewardText, bool useCustomUI,
                                                 const std::string& zone) {
    textDebug("RewardAdManagerKestrom::changeMediabrixZone - " + placement + " " + rewardTitle +
              " " + rewardText + " " + zone + " " + (useCustomUI ? "true" : "false"));
    const std::string vars = "{ \"zone\": " + zone + " } ";
    if (placement == "achievement") {
        kestrom_.setSuccessAdsAutoMode(rewardTitle, rewardText, useCustomUI);
        kestrom_.setSuccessAdsVars("mediabrix", vars);
    } else if (placement == "help") {
        kestrom_.setHelperAdsAutoMode(rewardTitle, "Reward:", rewardText, "OK", useCustomUI);
        kestrom_.setHelperAdsVars("mediabrix", vars);
    }
}

void RewardAdManagerKestrom::registerForNotifications() {
    kestrom_.enablePushNotifications();
}

}  // namespace ads
