#include "ads/adapters/MediaBrixAd.h"

#include "hostbase/settings/ALSettings.h"

namespace ads {

void MediaBrixAd::init() {
    const auto value = setting().value_or("");
    // Either the app id itself or a sub-setting list holding it.
    appId_ = value.find(',') == std::string::npos
                 ? value
                 : hostbase::ALSettings::getSubSetting("mbr", "appID").value_or("");
    sdk_.tryCall("init", {runtime::Value(appId_)});
}

}  // namespace ads
