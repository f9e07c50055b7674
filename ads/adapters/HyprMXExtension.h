#pragma once
// The wrapper of the HyprMX native extension ("com.vyk.HyprMX"): its four calls, and its
// status codes and the application invokes of a shown offer passed on as events of the same
// names.
#include <string>

#include "hostbase/NativeExtension.h"
#include "runtime/events/EventDispatcher.h"

namespace ads {

class HyprMXExtension : public runtime::EventDispatcher {
  public:
    static constexpr const char* kExtensionId = "com.vyk.HyprMX";
    static constexpr const char* EVENT_OFFER_AVAILABLE = "offersAvailable";
    static constexpr const char* EVENT_NO_OFFERS_AVAILABLE = "noOffersAvailable";
    static constexpr const char* EVENT_ERROR = "error";
    static constexpr const char* EVENT_NO_CONTENT_AVAILABLE = "onNoContentAvailable";
    static constexpr const char* EVENT_OFFER_CANCELLED = "onOfferCancelled";
    static constexpr const char* EVENT_OFFER_COMPLETED = "onOfferCompleted";
    static constexpr const char* EVENT_USER_OPTED_OUT = "onUserOptedOut";

    // Throws when the extension is missing; later calls that fail are dropped.
    HyprMXExtension();
    ~HyprMXExtension() override;
    HyprMXExtension(const HyprMXExtension&) = delete;
    HyprMXExtension& operator=(const HyprMXExtension&) = delete;

    void init(const std::string& distributorId, const std::string& propertyId);
    void overrideUserId(const std::string& userId);
    void prepare();
    void show();

  private:
    void callNative(std::string_view function, const runtime::ValueList& args = {});

    hostbase::NativeExtension native_;
    runtime::ListenerId invokeListener_ = 0;
};

}  // namespace ads
