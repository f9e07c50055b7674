#pragma once
// The base of every ad-network adapter, interstitial and rewarded: a display container with
// the adapter's network name and the nine operations the managers call, each with its base
// behaviour. The name is set before the base is built, so the creation line names it.
#include <string>

#include "hostapi/IAdProvider.h"
#include "runtime/display/Sprite.h"

namespace ads {

class AdNetworkBase : public runtime::Sprite, public hostapi::IAdProvider {
  public:
    explicit AdNetworkBase(std::string networkName);

    std::string getName() const override { return networkName; }
    bool supportsRewardedVideo() const override { return supportsRewardedVideo_; }

    // Writes "Showing ad in location:<location> using provider:<name>".
    void showAd(const std::string& location) override;
    void showRewardedVideo() override {}
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return false;
    }
    bool includesRewardUI() override { return false; }
    bool isSupportsMoreGames() override { return false; }
    void showMoreGames() override {}
    void receiveGameState(const std::string&) override {}
    void pause() override {}
    void resume() override {}

    const std::string networkName;

  protected:
    void setSupportsRewardedVideo(bool v) { supportsRewardedVideo_ = v; }

  private:
    bool supportsRewardedVideo_ = false;
};

}  // namespace ads
