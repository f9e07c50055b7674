#include "services/ReferralExtension.h"

#include <exception>

#include "hostbase/NativeExtension.h"

namespace services {
namespace {

hostbase::NativeExtension& extension() {
    static hostbase::NativeExtension ext{"com.vyk.extensions.referral", "SampleExtension"};
    return ext;
}

}  // namespace

std::string ReferralExtension::getDeviceID() {
    try {
        const auto result = extension().call("getDeviceID");
        if (!result) return kAbsentDeviceId;
        const auto* text = result->asStringPtr();
        return text ? *text : std::string(kFailedDeviceId);
    } catch (const std::exception&) {
        return kFailedDeviceId;
    }
}

void ReferralExtension::run(std::string_view context) {
    if (!extension().available()) return;
    // The referral reports themselves go out from the extension's own start.
    extension().tryCall("init", {runtime::Value(context)});
}

}  // namespace services
