/*
 * Serves interstitials and rewarded videos through one SDK, whose answers arrive as
 * comma-separated text in status events. A successful rewarded load sets the flag that
 * isRewardedVideoAvailable returns, and showing a video clears it. A reward event reports the
 * result and, when accepted, loads the next video. Interstitial requests set a second flag, which
 * lets a failed load bring the backup ad.
 */
#include "ads/adapters/ApplovinAd.h"

#include <stdexcept>

#include "hostbase/settings/DebugConsole.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::textDebug;

namespace {

// Splits at every comma and keeps empty pieces: "false,REWARD,204" gives three fields, an empty
// text gives one empty field.
std::vector<std::string> fieldsOf(const std::string& level) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        const auto comma = level.find(',', at);
        // After the last comma the count is npos - at, still past the end, and substr cuts it to
        // the remaining text.
        fields.push_back(level.substr(at, comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return fields;
}

// Reads past the end as an empty text, so the event handlers need no length checks.
std::string field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

}  // namespace

const std::string& ApplovinAd::sdkKey() {
    static const std::string key =
        "YXbJ1uVaXeTGVOt0U0yg43Gg0ADaLXWnnxdY43lzs5fEzfsEi80FxBBWySmnT2cYzquHVPxxWRyNABLXqkMT3X";
    return key;
}

ApplovinAd::ApplovinAd() : AdNetworkAdapter("applovin", "lov", Registers::Both) {
    textDebug("Creating Applovin Ad");
    if (!sdkAvailable()) throw std::runtime_error(sdkId() + " is not available");
    startSdk("setSdkKey", {runtime::Value(sdkKey())});
    startSdk("setVerboseLogging", {runtime::Value(true)});
    startSdk("initialize");
    onSdkEvents([this](const runtime::StatusEvent& e) {
        if (e.code() == "AD_LOAD")
            onLoad(fieldsOf(e.level()));
        else if (e.code() == "REWARD")
            onReward(fieldsOf(e.level()));
    });
    textDebug("Applovin Preloading Reward Ad");
    preloadRewardedVideo();
    setSupportsRewardedVideo(true);
}

void ApplovinAd::preloadRewardedVideo() {
    (void)sdk_.tryCall("preloadRewardedVideo");
}

void ApplovinAd::onLoad(const std::vector<std::string>& fields) {
    const std::string type = field(fields, 1);
    textDebug("AppLovin adLoadEvent with adType:" + type);
    if (field(fields, 0) == "true") {
        if (type == kRewardedType) rewardVideoAvailable_ = true;
        textDebug("AppLovin was succesful");
        return;
    }
    const std::string code = field(fields, 2);
    if (code == std::to_string(kNoFillCode))
        textDebug("AppLovin Ad Failed, no fill.");
    else
        textDebug("AppLovin Ad Failed, for someting else:" + code);
    // Before the first showAd call a failed load, such as that of the constructor's preload, ends
    // with its log line.
    if (adRequested_) showBackupAd();
}

void ApplovinAd::onReward(const std::vector<std::string>& fields) {
    const std::string description = field(fields, 0);
    if (description == "ACCEPTED") {
        reportVideoResult(true);
        // The accepted video is used up, so the next one is loaded ahead of a later request.
        preloadRewardedVideo();
        return;
    }
    if (description == "QUOTA_EXCEEDED")
        textDebug("AppLovin Ad Failed, over quota");
    else if (description == "REJECTED")
        textDebug("AppLovin Ad Failed, reward rejected by server");
    else if (description == "DECLINED_TO_VIEW")
        textDebug("AppLovin Ad Failed, user declined");
    else
        textDebug("AppLovin Ad Failed, with error:" + field(fields, 3));
    // Every description but "ACCEPTED", unknown ones included, ends here as a failed video.
    reportVideoResult(false);
}

bool ApplovinAd::isRewardedVideoAvailable(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    services::TrackingManager::trackCustomEvent("isRewardVideoAvailable-" + networkName);
    textDebug(std::string("AppLovin isRewardedVideoAvailable?  Returning:") +
              (rewardVideoAvailable_ ? "true" : "false"));
    return rewardVideoAvailable_;
}

void ApplovinAd::showRewardedVideo() {
    // Cleared before the SDK call, so a load event raised during it still counts. It stays false
    // until another rewarded load succeeds.
    rewardVideoAvailable_ = false;
    (void)sdk_.tryCall("showRewardedVideo");
}

void ApplovinAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    adRequested_ = true;
    (void)sdk_.tryCall("loadAndShowInterstitial");
}

}  // namespace ads
