#pragma once
// The system advertising id, which the AdMob SDK loads on request and reports with its event
// "SYSTEM_AD_ID_LOADED" (the id as the event's level), and the user id that HyprMX and
// Supersonic form from it.
#include <functional>
#include <string>

#include "hostbase/NativeExtension.h"

namespace ads {

class AdvertisingId {
  public:
    static constexpr const char* kLoadedEvent = "SYSTEM_AD_ID_LOADED";
    using Handler = std::function<void(const std::string& advertisingId)>;

    AdvertisingId();
    // Subscribes to the SDK's answer and asks for the id; every answer reaches the handler.
    // Throws when the AdMob SDK is missing.
    void request(Handler handler);

    // The advertising id, unless it is empty or "limited": then the package name, "::" and
    // the JUTO device id.
    static std::string userIdFor(const std::string& advertisingId);
    static bool usable(const std::string& advertisingId);

  private:
    hostbase::NativeExtension admob_;
};

}  // namespace ads
