#pragma once
// The AdBuddiz network (setting `adb`, presence only: the key is "air." + the application id).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdBudizAd : public AdNetworkAdapter {
  public:
    AdBudizAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
