#pragma once
// What every ad-network adapter shares: its name, its launch setting, its network's SDK (an
// extension, absent on the desktop) and the managers it registers with. An adapter without
// its SDK registers all the same and never has an advert to show.
#include <memory>
#include <optional>
#include <string>

#include "hostapi/IAdProvider.h"
#include "hostbase/NativeExtension.h"

namespace ads {

class AdNetworkAdapter : public hostapi::IAdProvider,
                         public std::enable_shared_from_this<AdNetworkAdapter> {
  public:
    enum class Registers { None, Interstitial, Reward, Both };

    AdNetworkAdapter(std::string name, std::string settingKey, Registers registers);

    std::string getName() const override { return name_; }
    const std::optional<std::string>& setting() const { return setting_; }
    bool sdkAvailable() { return sdk_.available(); }

    // Registers with the managers of QVGameWrapper; throws when one cannot take it.
    void registerWithManagers();

  protected:
    hostbase::NativeExtension sdk_;

  private:
    std::string name_;
    std::optional<std::string> setting_;
    Registers registers_;
};

// Creates an adapter and registers it; a failure reaches the caller as an exception.
template <class T>
std::shared_ptr<T> createAdapter() {
    auto adapter = std::make_shared<T>();
    adapter->registerWithManagers();
    return adapter;
}

}  // namespace ads
