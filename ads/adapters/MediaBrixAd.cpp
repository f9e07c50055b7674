#include "ads/adapters/MediaBrixAd.h"

#include "host/settings/ALSettings.h"

namespace ads {

void MediaBrixAd::init() {
    const auto value = setting().value_or("");
    // Either the app id itself or a sub-setting list holding it.
    appId_ = value.find(',') == std::string::npos
                 ? value
                 : host::ALSettings::getSubSetting("mbr", "appID").value_or("");
    sdk_.tryCall("init", {runtime::Value(appId_)});
}

}  // namespace ads
