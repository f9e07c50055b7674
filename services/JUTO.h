#pragma once
// The device id and the running app's package name, from the device-id extension.
#include <string>

namespace services {

class JUTO {
  public:
    // "unknown" without the extension, "" when the call fails or gives no text.
    static std::string getJUTO();
    static std::string getPackageName();
};

}  // namespace services
