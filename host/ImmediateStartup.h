#pragma once
// The immediate start-up's steps, run by the main object in this order: the synced device
// store (startDSO), the store context (setContext), and the two ad managers with the adapters
// of the ad networks the settings name (setupImmediateAdNetworks). The adapters are kept for
// the run: they listen to their networks (and Huale to the back key).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "hostapi/IAdProvider.h"
#include "hostapi/IInterstitialAdManager.h"
#include "hostapi/IRewardAdManager.h"

namespace host {

class QVGameWrapper;
class StoreAnswers;

class ImmediateStartup {
  public:
    using AdManagers = std::pair<std::shared_ptr<hostapi::IInterstitialAdManager>,
                                 std::shared_ptr<hostapi::IRewardAdManager>>;
    // Makes the two ad managers; the default picks the connector's or the own pair.
    using AdManagerFactory = std::function<AdManagers()>;

    // Tests: the ad managers' maker (empty: the default).
    static void setAdManagerFactory(AdManagerFactory factory);

    ImmediateStartup(QVGameWrapper& main, StoreAnswers& answers);
    ImmediateStartup(const ImmediateStartup&) = delete;
    ImmediateStartup& operator=(const ImmediateStartup&) = delete;

    void startDSO();
    void setContext();
    void setupImmediateAdNetworks();

  private:
    void setupAdapters();

    QVGameWrapper& main_;
    StoreAnswers& answers_;
    std::vector<std::shared_ptr<void>> adapters_;
};

}  // namespace host
