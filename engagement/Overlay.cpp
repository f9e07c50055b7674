#include "engagement/Overlay.h"

#include "hostbase/settings/SettingText.h"
#include "runtime/core/Log.h"
#include "runtime/storage/AppStorage.h"

namespace engagement {

Overlay::Overlay(const std::string& item) {
    const auto fields = hostbase::splitText(item, ',');
    name_ = fields[0];
    if (fields.size() > 1) yAlign_ = fields[1];
    if (fields.size() > 2) xAlign_ = fields[2];
    if (!runtime::PackageFiles::exists(name_ + ".dat"))
        runtime::logWarning("Overlay", "the asset pack of overlay " + name_ + " is not packaged");
}

void Overlay::checkLocation(const std::string& location) {
    // The definition has not loaded: keep the location for when it has.
    pending_ = location;
}

}  // namespace engagement
