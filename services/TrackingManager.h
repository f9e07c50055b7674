#pragma once
// The analytics facade: Google Analytics (setting `ana`) and Flurry (setting `flr`), each on
// only where its extension is present. The static operations use the last one constructed.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace services {

class TrackingManager {
  public:
    TrackingManager();
    ~TrackingManager();

    static void trackCustomEvent(std::string_view name);
    static void trackCustomEventWithParams(std::string_view name, const runtime::Value& params);
    static void endSession();

    bool useGoogle() const { return useGoogle_; }
    bool useFlurry() const { return useFlurry_; }
    static TrackingManager* instance();

  private:
    bool useGoogle_ = false;
    bool useFlurry_ = false;
    std::string trackingId_;
};

}  // namespace services
