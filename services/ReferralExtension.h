#pragma once
// The publisher's referral extension: the device id that the statistics carry, and the
// install referral reports.
#include <string>
#include <string_view>

namespace services {

class ReferralExtension {
  public:
    static constexpr const char* kAbsentDeviceId = "x0000000-00000000";
    static constexpr const char* kFailedDeviceId = "x100000-00000000";

    static std::string getDeviceID();
    // Does nothing when the extension is absent.
    static void run(std::string_view context = "unknown");
};

}  // namespace services
