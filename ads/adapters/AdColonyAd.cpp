/*
 * Offers rewarded video from one zone, whose id is read from the settings at construction and then
 * used for every question and request about a video. Availability is asked of the SDK anew each
 * time. The outcome of a video comes later, through the status handler, which passes it to
 * reportVideoResult.
 */
#include "ads/adapters/AdColonyAd.h"

#include <stdexcept>

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

namespace {

// The piece after the first "|", or nothing.
std::string secondPiece(const std::string& code) {
    // For "V4VCReward|true|5" the bars stand at 10 and 15, so the four characters from 11 give
    // "true". With a single bar the rest of the text is taken.
    const auto first = code.find('|');
    if (first == std::string::npos) return {};
    const auto second = code.find('|', first + 1);
    return code.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

AdColonyAd::AdColonyAd() : AdNetworkAdapter("adcolony", "adc", Registers::Reward) {
    textDebug("Creating AdColony Manager");
    if (!sdkAvailable()) throw std::runtime_error(sdkId() + " is not available");
    cur_app_id = hostbase::ALSettings::getSubSetting("adc", "appID").value_or("");
    cur_v4vc_zone = hostbase::ALSettings::getSubSetting("adc", "rewardZone").value_or("");
    if (sdkAnswersTrue("isSupported")) {
        onSdkEvents([](const runtime::StatusEvent& e) {
            textDebug("AdColony: " + e.level() + " " + e.code());
            if (e.code().find("V4VCReward") == std::string::npos) return;
            // Anything but the exact text "true", a missing piece included, is reported as a
            // failed video.
            reportVideoResult(secondPiece(e.code()) == "true");
        });
        startSdk("configure", {runtime::Value("1.0"), runtime::Value(cur_app_id),
                               runtime::Value(cur_v4vc_zone)});
        textDebug("Adcolony Configure complete.  Using appID:" + cur_app_id +
                  " and zoneID:" + cur_v4vc_zone);
    }
    setSupportsRewardedVideo(true);
}

bool AdColonyAd::zoneHasVideo() {
    return sdkAnswersTrue("isVideoAvailable", {runtime::Value(cur_v4vc_zone)});
}

bool AdColonyAd::isRewardedVideoAvailable(const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    const bool available = zoneHasVideo();
    textDebug(std::string("AdColony isRewardVideoAvailable:") + (available ? "true" : "false"));
    return available;
}

void AdColonyAd::showRewardedVideo() {
    // Asked again here because the zone's answer can change after the manager's availability
    // check.
    if (!zoneHasVideo()) {
        textDebug("AdColony reward video not available");
        return;
    }
    (void)sdk_.tryCall("showV4VC", {runtime::Value(false), runtime::Value(cur_v4vc_zone)});
}

}  // namespace ads
