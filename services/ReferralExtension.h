#pragma once
// The referral extension ("com.vyk.extensions.referral"): the device id that the statistics
// carry, the running app's package name, the install referrer and the referral tag. run()
// reports the install, once per destination and device, to the maker's game-data server and,
// for the installs it referred, to the store partner (ReferralTransmitter).
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace services {

class ReferralExtension {
  public:
    static constexpr const char* kExtensionId = "com.vyk.extensions.referral";
    static constexpr const char* kContextType = "SampleExtension";
    static constexpr const char* kAbsentDeviceId = "x0000000-00000000";
    static constexpr const char* kFailedDeviceId = "x100000-00000000";

    static std::string getDeviceID();
    static std::string getPackageName();  // "unknown(1)" without, "unknown(2)" on failure
    static std::string getReferralTag();  // "" without, "unknown(2)" on failure
    // An object of the answered key, value, key, value... list; false without the extension;
    // {"transmitted": "false"} when the call fails or answers no list.
    static runtime::Value getReferral();
    static void init();
    static void setLoggingEnabled(bool on);
    // While logging is on, one entry: the values joined by " ".
    static void log(const runtime::ValueList& values);
    // The entries joined by "\n", after dropping the oldest until at most `limit` remain.
    static std::string getLog(std::size_t limit = 100);
    // Nothing without the extension; else init and both destinations' reports.
    static void run(std::string_view context = "unknown");

    static bool available();
    // Tests: an empty log, logging off, no report in flight.
    static void resetForTests();
};

}  // namespace services
