/*
 * Each operation passes its text to the extension function of the same name through one helper,
 * which keeps a single extension object for the run and drops the result, so callers cannot tell
 * whether the call worked.
 */
#include "hostbase/context/AndroidOS.h"

#include "hostbase/NativeExtension.h"

namespace hostbase {
namespace {

void callExtension(std::string_view function, std::string_view text) {
    static NativeExtension ext{"com.quillvane.android", "OSExtension"};
    ext.tryCall(function, {runtime::Value(text)});
}

}  // namespace

void AndroidOS::launchViewIntent(std::string_view url) {
    callExtension("launchViewIntent", url);
}

void AndroidOS::logDebug(std::string_view text) {
    callExtension("logDebug", text);
}

void AndroidOS::logError(std::string_view text) {
    callExtension("logError", text);
}

void AndroidOS::makeToast(std::string_view text) {
    callExtension("makeToast", text);
}

}  // namespace hostbase
