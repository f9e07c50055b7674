#pragma once
// The own-mode rewarded-video manager: the registered rewarded adapters, the first ready one
// by the priority list at every availability check, the opt-in in front of the video (the
// game's own, or the host's dialog), and the result to the game as a container message.
//
// The host's opt-in dialog and result overlays are RewardDialogs. A request that needs the
// dialog while it is absent (failed to load, or not loaded yet) is answered "rewardVideoFail"
// at once: the player could neither claim nor cancel.
//
// The rewarded order reply of the game-data server is read into rewardedOrder() but not
// applied: providers are chosen by the built-in rewardedAdPriorityList.
//
// Field and operation names (adProviders, rewardedAdPriorityList, rewardedVideoProvider,
// showOptInFunction, updateText, getRewardedVideoProvider, showRewardVideo, userOptIn,
// userCancel) are the rewarded protocol's own.
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardDialogs.h"
#include "hostapi/IRewardAdManager.h"
#include "services/WebCalls.h"

namespace ads {

class RewardAdManager : public hostapi::IRewardAdManager {
  public:
    static constexpr const char* kOrderPath = "api/getRewardedAdOrder";
    static constexpr const char* kVideoComplete = "rewardVideoComplete";
    static constexpr const char* kVideoFail = "rewardVideoFail";

    RewardAdManager();
    ~RewardAdManager() override;
    RewardAdManager(const RewardAdManager&) = delete;
    RewardAdManager& operator=(const RewardAdManager&) = delete;

    bool isRewardedVideoAvailable(const std::string& videoType, const std::string& title,
                                  const std::string& bonusOffer,
                                  const std::string& bonusConfirmation) override;
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return false;
    }
    void pause() override;
    void resume() override;
    void requestRewardedVideo() override;
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI show) override;
    void listenForCurrencyEvent(CurrencyListener) override {}
    void customOptIn(bool optIn) override;
    void customOptInFiltered(bool, const std::string&) override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) override;
    void videoSuccess() override;
    void videoFail() override;
    void showCurrencyOffer() override {}

    // The opt-in dialog's claim and cancel.
    void userOptIn();
    void userCancel();

    const std::vector<std::shared_ptr<hostapi::IAdProvider>>& providers() const {
        return adProviders;
    }
    const std::vector<std::string>& priorityList() const { return rewardedAdPriorityList; }
    // The network names of the rewarded order reply, once it has come; empty before.
    const std::vector<std::string>& rewardedOrder() const { return rewardedOrder_; }
    bool orderRead() const { return orderRead_; }
    const std::string& videoTitle() const { return videoTitle_; }
    const std::string& bonusOffer() const { return bonusOffer_; }
    const std::string& bonusConfirmation() const { return bonusConfirmation_; }
    bool providerHeld() const { return rewardedVideoProvider != nullptr; }
    const RewardDialogs& dialogs() const { return *dialogs_; }

  private:
    void requestOrder();
    void readOrder(const std::string& reply);
    void updateText();
    std::shared_ptr<hostapi::IAdProvider> getRewardedVideoProvider();
    void showRewardVideo();
    void showCustomOptIn();
    void showOptIn();
    std::string providerName() const;
    static void notifyGame(const std::string& message);

    std::vector<std::shared_ptr<hostapi::IAdProvider>> adProviders;
    std::vector<std::string> rewardedAdPriorityList{"mediabrix", "hyprmx",   "supersonic",
                                                    "inmobi",    "adcolony", "testRewardVideoAd"};
    std::shared_ptr<hostapi::IAdProvider> rewardedVideoProvider;
    ShowRewardUI showOptInFunction;
    std::string videoType_;
    std::string videoTitle_ = "initial";
    std::string bonusOffer_ = "initial";
    std::string bonusConfirmation_ = "initial";
    std::vector<std::string> rewardedOrder_;
    bool orderRead_ = false;
    services::WebCalls calls_;
    std::unique_ptr<RewardDialogs> dialogs_;
};

}  // namespace ads
