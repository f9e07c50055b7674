#pragma once
// The Huale network (setting `hua`). From its creation it takes every device back key for
// that network's quit prompt, ahead of the app controller.
#include "ads/AdNetworkAdapter.h"
#include "runtime/events/EventDispatcher.h"

namespace ads {

class HualeAd : public AdNetworkAdapter {
  public:
    static constexpr std::uint32_t kBackKeyCode = 16777238;

    HualeAd();
    ~HualeAd() override;

    int quitPrompts() const { return quitPrompts_; }

  private:
    runtime::ListenerId keyListener_ = 0;
    int quitPrompts_ = 0;
};

}  // namespace ads
