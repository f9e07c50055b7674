#pragma once
// The wrapper-tools extension: the device log, the Nabi store and the installed apps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class WrapperTools {
  public:
    // Nothing without the extension; errors are ignored.
    static void logDebug(std::string_view tag, std::string_view message);
    static void launchNabiStore(std::string_view appId);
    // Nullopt without the extension; a failing call or a result that is not text throws.
    static std::optional<std::vector<std::string>> getInstalledPackageIDs();
};

}  // namespace services
