#pragma once
// The analytics facade: Google Analytics (launch setting `ana`, its tracking id) and Flurry
// (`flr`, its application key), each behind an extension and on only where it starts. Every
// event writes its debug line; events reach Google Analytics as screen views. The static
// operations use the manager last constructed and construct one when there is none.
// Neither the tracking id nor the key is ever written out: lines that name them mask them.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace services {

class TrackingManager {
  public:
    static constexpr const char* kGoogleExtensionId = "com.google.analytics";
    static constexpr const char* kGoogleContextType = "GAExtension";
    static constexpr const char* kFlurryExtensionId = "com.flurry.analytics";
    static constexpr const char* kFlurryContextType = "FlurryExtension";
    static constexpr const char* kMasked = "********";

    TrackingManager();
    ~TrackingManager();
    TrackingManager(const TrackingManager&) = delete;
    TrackingManager& operator=(const TrackingManager&) = delete;

    static TrackingManager& getInstance();
    static void trackCustomEvent(std::string_view name);
    // Params: a map of names and values, or undefined for none.
    static void trackCustomEventWithParams(std::string_view event, const runtime::Value& params);
    static void endSession();

    bool useGoogle() const { return useGoogle_; }
    bool useFlurry() const { return useFlurry_; }
    // The manager last constructed; null when none is alive.
    static TrackingManager* instance();
    // Tests: drops the manager that a static call constructed.
    static void resetForTests();

  private:
    void screenView(std::string_view name);
    void flurryEvent(std::string_view name, const runtime::Value* params);

    bool useGoogle_ = false;
    bool useFlurry_ = false;
    std::string trackingId_;
};

}  // namespace services
