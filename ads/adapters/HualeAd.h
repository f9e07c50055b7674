#pragma once
// The Huale network (setting `hua`). From its creation it takes every device back key for
// that network's quit prompt, ahead of the app controller, and it shows the network's own
// more-games screen.
#include "ads/AdNetworkAdapter.h"
#include "runtime/events/EventDispatcher.h"

namespace ads {

class HualeAd : public AdNetworkAdapter {
  public:
    static constexpr std::uint32_t kBackKeyCode = 16777238;

    HualeAd();
    ~HualeAd() override;
    HualeAd(const HualeAd&) = delete;
    HualeAd& operator=(const HualeAd&) = delete;

    // An interstitial (mode 2) at the level-passed position (102); it never hands over.
    void showAd(const std::string& location) override;

    // The network's more-games screen through the adapter of the run; false when there is
    // none, its SDK is absent or the call fails.
    [[nodiscard]] static bool showMoreGame();

    int quitPrompts() const { return quitPrompts_; }

  private:
    static HualeAd* active_;
    runtime::ListenerId keyListener_ = 0;
    int quitPrompts_ = 0;
};

}  // namespace ads
