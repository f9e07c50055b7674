#pragma once
// Setting `pmp`: starts the IQzone postitial SDK, which from then on follows the app's
// activations by itself. No network name, no registration, never asked to show.
#include <memory>

#include "hostbase/NativeExtension.h"

namespace ads {

class MoPubPostitialAd {
  public:
    static constexpr const char* kExtensionId = "com.adnetwork.iqzone";
    MoPubPostitialAd();  // throws when the SDK is missing
    void registerWithManagers() {}

  private:
    hostbase::NativeExtension sdk_{kExtensionId, ""};
};

}  // namespace ads
