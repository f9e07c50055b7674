#pragma once
// The MediaBrix network (setting `mbr`: an app id or its sub-settings), a rewarded network
// with its own opt-in and result screens: it tells the game the result itself. Two zones, the
// rewards zone and the rescue zone, load through its SDK; an unavailable rewards zone is
// checked again after two minutes.
//
// Field names (adZoneRewards, adZoneViews, isReadyRewards, isReadyViews, rewardRewards,
// rewardViews, supportMode, currentMode, skipCount, retryTimer, mbVars, mbRescueVars) are the
// network protocol's own.
#include <memory>
#include <string>

#include "ads/AdNetworkAdapter.h"
#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class Timer;
}

namespace ads {

class MediaBrixAd : public AdNetworkAdapter {
  public:
    static constexpr const char* kRewardsZone = "Android_Rewards";
    static constexpr const char* kRescueZone = "Android_Rescue";
    static constexpr const char* kInterstitialZone = "Android_Flex";
    static constexpr double kRetryDelayMs = 120000;
    // The SDK's notices (status event codes; the level carries the zone or status).
    static constexpr const char* kStarted = "onStarted";
    static constexpr const char* kAdReady = "onAdReady";
    static constexpr const char* kRewardConfirmed = "onAdRewardConfirmation";
    static constexpr const char* kAdClosed = "onAdClosed";
    static constexpr const char* kAdUnavailable = "onAdUnavailable";

    // Throws when the SDK is not on the platform.
    MediaBrixAd();
    ~MediaBrixAd() override;
    void init();

    bool isRewardedVideoAvailable(const std::string& videoType, const std::string& title,
                                  const std::string& offer,
                                  const std::string& confirmation) override;
    bool includesRewardUI() override { return true; }
    void showRewardedVideo() override;

    // The MediaBrix manifest service's base address, a configuration value.
    static void setManifestBaseUrl(std::string url);

    const std::string& appId() const { return appId_; }
    const std::string& currentMode() const { return currentMode_; }
    const runtime::ValueMap& rewardsVars() const { return mbVars; }
    const runtime::ValueMap& rescueVars() const { return mbRescueVars; }
    bool retryRunning() const;

  private:
    void readSetting();
    void setVars();
    void onSdk(const std::string& code, const std::string& zone);
    void adClosed(const std::string& zone);
    void loadRewards();
    void loadViews();
    void showRewards();
    void showViews();
    void load(const std::string& zone, const runtime::ValueMap& vars, const char* event);
    void show(const std::string& zone, bool& ready, bool& rewarded, const char* event);
    void retryComplete();

    std::string appId_;
    std::string adZoneRewards = kRewardsZone;
    std::string adZoneViews = kRescueZone;
    bool isReadyRewards = false, isReadyViews = false, isReadyInterstitial = false;
    bool rewardRewards = false, rewardViews = false;
    std::string achievementText = "Level Complete!";
    std::string rewardText = "Unlock Next Level For Free!";
    std::string rescueTitle = "Title";
    std::string rescueText = "Unlock to keep playing!";
    std::string supportMode = "rewards";
    std::string currentMode_;
    int skipCount = 0;
    std::shared_ptr<runtime::Timer> retryTimer;
    runtime::ValueMap mbVars, mbRescueVars;
    std::vector<std::pair<std::string, runtime::ListenerId>> appListeners_;
};

}  // namespace ads
