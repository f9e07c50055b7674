#pragma once
// The AppSponsor network (setting `aps`: the zone id). Its unit loads once; a request that finds
// it not ready hands over at once.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AppSponsorAd : public AdNetworkAdapter {
  public:
    AppSponsorAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
