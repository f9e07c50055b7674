#pragma once
// What every adapter of this build shares besides AdNetworkBase: its launch setting, its
// network's SDK (a native extension "com.adnetwork.<sdk>", absent on a desktop without the
// stand-ins) and the managers it registers with.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdNetworkBase.h"
#include "hostbase/NativeExtension.h"
#include "runtime/extensions/StatusEvent.h"

namespace ads {

class AdNetworkAdapter : public AdNetworkBase {
  public:
    enum class Registers { None, Interstitial, Reward, Both };

    // sdkName names the extension; empty: the network name.
    AdNetworkAdapter(std::string name, std::string settingKey, Registers registers,
                     const std::string& sdkName = "");

    const std::optional<std::string>& setting() const { return setting_; }
    bool sdkAvailable() { return sdk_.available(); }
    const std::string& sdkId() const { return sdkId_; }

    // Registers with the managers of QVGameWrapper; throws when one cannot take it.
    virtual void registerWithManagers();

  protected:
    using SdkEventHandler = std::function<void(const runtime::StatusEvent&)>;
    // Calls the SDK; a missing SDK or a failing call throws (start-up's guarded step logs it).
    runtime::Value startSdk(std::string_view function, const runtime::ValueList& args = {});
    // Whether the SDK answers the call with true; false when absent or failing.
    bool sdkAnswersTrue(std::string_view function, const runtime::ValueList& args = {});
    // The SDK's events (status events, the event's name as the code); nothing when absent.
    void onSdkEvents(SdkEventHandler handler);
    // Tells the interstitial manager that this request failed here.
    static void showBackupAd();
    // Tells the rewarded manager how the video ended (videoSuccess or videoFail).
    static void reportVideoResult(bool watched);
    // Sends the analytics event and writes the same text to the debug console.
    static void trackAndWrite(const std::string& text);

    hostbase::NativeExtension sdk_;

  private:
    std::string sdkId_;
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

// Keys in debug lines keep their words; the value is masked.
std::string maskedKey(const std::string& key);

}  // namespace ads
