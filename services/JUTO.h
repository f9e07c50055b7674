#pragma once
// The device id and the running app's package name, from the device-id extension
// ("com.vyk.juto"). Nothing is cached: every call asks the extension again.
#include <string>

#include "runtime/core/Value.h"

namespace services {

class JUTO {
  public:
    static constexpr const char* kExtensionId = "com.vyk.juto";
    static constexpr const char* kContextType = "JUTOExtension";

    // "unknown" without the extension, "" when the call fails or gives no text.
    static std::string getJUTO();
    static std::string getPackageName();
    // Passes every argument to the extension's "log"; nothing without it.
    static void logcat(const runtime::ValueList& args = {});
};

}  // namespace services
