#pragma once
// The maker's own Android extension. Without it (or when a call fails) every operation does
// nothing.
#include <string_view>

namespace hostbase {

class AndroidOS {
  public:
    static void launchViewIntent(std::string_view url);
    static void logDebug(std::string_view text);
    static void logError(std::string_view text);
    static void makeToast(std::string_view text);
};

}  // namespace hostbase
