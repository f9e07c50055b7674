/*
 * Answers the device-id extension and holds the helpers that the other desktop backends share. The
 * id comes from the shared DesktopDeviceId, which may create and store it during the first
 * "getJUTO".
 */
#include "services/desktop/DesktopJuto.h"

#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"

namespace services::desktop {

std::string descriptorPackageName() {
    return runtime::NativeApplication::instance()->applicationId();
}

std::string joinedTexts(const runtime::ValueList& args) {
    std::string out;
    // The separator goes before each text but the first: "a", "b" gives "a b", and no arguments
    // give "".
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? " " : "") + args[i].toString();
    return out;
}

// Being [[noreturn]], it lets the call() methods end here without a return value.
void notOnTheDesktop(std::string_view function) {
    throw runtime::ExtensionError(std::string(function) + " is not available on the desktop");
}

runtime::Value DesktopJuto::call(std::string_view function, const runtime::ValueList& args) {
    if (function == "getJUTO") return runtime::Value(deviceId_->id());
    if (function == "getPackageName") return runtime::Value(descriptorPackageName());
    if (function == "log") {
        runtime::logInfo("juto", joinedTexts(args));
        return {};
    }
    notOnTheDesktop(function);
}

}  // namespace services::desktop
