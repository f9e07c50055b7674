#include "services/WrapperTools.h"

#include <stdexcept>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/SettingText.h"

namespace services {
namespace {

hostbase::NativeExtension& extension() {
    static hostbase::NativeExtension ext{"com.brisklet.wrappertools", "WrapperTools"};
    return ext;
}

}  // namespace

void WrapperTools::logDebug(std::string_view tag, std::string_view message) {
    extension().tryCall("logDebug", {runtime::Value(tag), runtime::Value(message)});
}

void WrapperTools::launchNabiStore(std::string_view appId) {
    extension().tryCall("launchNabiStore", {runtime::Value(appId)});
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() {
    const auto result = extension().call("getInstalledPackages");
    if (!result) return std::nullopt;
    const auto* text = result->asStringPtr();
    if (!text) throw std::runtime_error("getInstalledPackages gave no text");
    std::vector<std::string> ids;
    for (const auto& row : hostbase::splitText(*text, '\n')) {
        if (row.size() < 10) continue;  // too short to be a row
        ids.push_back(row.substr(0, row.find('\t')));
    }
    return ids;
}

}  // namespace services
