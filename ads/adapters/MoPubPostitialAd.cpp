/*
 * Creating the object makes the SDK's single start call, and a false answer throws.
 */
#include "ads/adapters/MoPubPostitialAd.h"

#include <stdexcept>

namespace ads {

MoPubPostitialAd::MoPubPostitialAd() {
    if (!sdk_.call("startPostitial")) throw std::runtime_error("the IQzone SDK is missing");
}

}  // namespace ads
