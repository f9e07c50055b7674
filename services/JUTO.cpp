/*
 * Asks the device-id extension for its texts through one shared helper, ask, which turns failures
 * into plain strings so that callers need no error handling.
 */
#include "services/JUTO.h"

#include <exception>

#include "hostbase/NativeExtension.h"

namespace services {
namespace {

// Built on first use and then shared by all three calls.
hostbase::NativeExtension& extension() {
    static hostbase::NativeExtension ext{JUTO::kExtensionId, JUTO::kContextType};
    return ext;
}

std::string ask(std::string_view function) {
    try {
        const auto result = extension().call(function);
        // No result gives "unknown", while a result that is not text gives an empty string.
        if (!result) return "unknown";
        const auto* text = result->asStringPtr();
        return text ? *text : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

}  // namespace

std::string JUTO::getJUTO() {
    return ask("getJUTO");
}

std::string JUTO::getPackageName() {
    return ask("getPackageName");
}

void JUTO::logcat(const runtime::ValueList& args) {
    (void)extension().tryCall("log", args);
}

}  // namespace services
