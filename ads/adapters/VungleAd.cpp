/*
 * Serves interstitials and rewarded videos through one SDK and one availability question. Since
 * both kinds end in the same viewed event, a flag set by the show methods tells that event whether
 * a reward is at stake. The viewed event carries the watched and total seconds, from which the
 * reward is decided. When nothing is available, an interstitial gives way to the backup ad, while
 * a rewarded video reports failure at once.
 */
#include "ads/adapters/VungleAd.h"

#include <cstdlib>
#include <stdexcept>

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

namespace {

// Drops the trailing zeros that to_string adds, then a bare point: 30 goes from "30.000000" to
// "30." to "30", and 12.5 becomes "12.5".
std::string number(double v) {
    auto text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

VungleAd::VungleAd() : AdNetworkAdapter("vungle", "vun", Registers::Both) {
    // Throwing here means no adapter object comes into being without its SDK; an unsupported
    // device, in contrast, still gets an adapter, whose SDK is not started.
    if (!sdkAvailable()) throw std::runtime_error(sdkId() + " is not available");
    if (sdkAnswersTrue("isSupported")) {
        const auto appId = setting().value_or("");
        textDebug("Vungle Initialized:" + appId);
        startSdk("create", {runtime::Value(runtime::ValueList{runtime::Value(appId)})});
        (void)sdk_.tryCall("setBackButtonEnabled", {runtime::Value(true)});
    } else {
        textDebug("Vungle is not supported on this device.");
    }
    setSupportsRewardedVideo(true);
    onSdkEvents([this](const runtime::StatusEvent& e) {
        if (e.code() == "AD_STARTED") {
            textDebug("Vungle onAdStarted");
        } else if (e.code() == "AD_FINISHED") {
            textDebug("Vungle on Ad Finished:" + e.level());
        } else if (e.code() == "AD_VIEWED") {
            onViewed(e.level());
        }
    });
}

bool VungleAd::adAvailable() {
    return sdkAnswersTrue("isAdAvailable");
}

void VungleAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    showingRewardedVideo_ = false;
    if (!adAvailable()) {
        textDebug("No Ad available from Vungle.  Showing backup.");
        showBackupAd();
        return;
    }
    textDebug("Displaying interstitial ad...");
    (void)sdk_.tryCall("playAd");
}

bool VungleAd::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
    const bool available = adAvailable();
    textDebug(std::string("Vungle isRewardVideoAvailable:") + (available ? "true" : "false"));
    return available;
}

void VungleAd::showRewardedVideo() {
    // Set before the SDK is asked to play, so that the viewed event finds it; cleared again below
    // when there is nothing to play.
    showingRewardedVideo_ = true;
    if (adAvailable()) {
        textDebug("Calling rewarded vungle video");
        (void)sdk_.tryCall("displayIncentivizedAd", {runtime::Value(""), runtime::Value(true)});
        return;
    }
    textDebug("No rewarded videos are available.");
    showingRewardedVideo_ = false;
    reportVideoResult(false);
}

// The comparison is strict: 27 of 30 gives 270 against 270 and fails, while 28 gives 280 and
// passes. A length of zero or less never earns the reward.
bool VungleAd::watchedEnough(double watchedSeconds, double lengthSeconds) {
    // Compared as whole shares of ten, so 27 of 30 is exactly nine tenths.
    return lengthSeconds > 0 && watchedSeconds * 10 > lengthSeconds * 9;
}

// The level carries "<seconds watched>,<length in seconds>".
void VungleAd::onViewed(const std::string& level) {
    textDebug(std::string("Vungle Ad Complete.  Was it rewarded:") +
              (showingRewardedVideo_ ? "true" : "false"));
    if (!showingRewardedVideo_) return;
    // Cleared before reporting, so a second viewed event for the same video reports nothing.
    showingRewardedVideo_ = false;
    // For "30,30" both numbers are 30 and the reward is given. Without a comma the whole text is
    // taken as the watched time and the length is 0, which watchedEnough refuses.
    const auto comma = level.find(',');
    const double watched = std::atof(level.substr(0, comma).c_str());
    const double length =
        comma == std::string::npos ? 0 : std::atof(level.substr(comma + 1).c_str());
    textDebug("Calculating Length");
    textDebug("Watched:" + number(watched));
    textDebug("Length:" + number(length));
    textDebug("watched" + number(watched) + " of " + number(length) + " second video.");
    if (watchedEnough(watched, length)) {
        textDebug("reward success");
        reportVideoResult(true);
    } else {
        textDebug("reward fail");
        reportVideoResult(false);
    }
}

}  // namespace ads
