/*
 * Answers the two share calls by writing one log line built from the arguments and returning an
 * empty value; another function name throws.
 */
#include "engagement/desktop/DesktopSharing.h"

#include "runtime/core/Log.h"

namespace engagement::desktop {

runtime::Value DesktopSharing::call(std::string_view function, const runtime::ValueList& args) {
    // An index past the end of the list reads as empty text, so a call with too few arguments
    // still logs.
    const auto text = [&](std::size_t i) { return i < args.size() ? args[i].toString() : ""; };
    if (function == "shareText") {
        runtime::logInfo("share",
                         "would share the text \"" + text(1) + "\" titled \"" + text(0) + "\"");
        return {};
    }
    if (function == "shareImage") {
        runtime::logInfo("share", "would share the picture " + text(0) + " with the text \"" +
                                      text(2) + "\" titled \"" + text(1) + "\"");
        return {};
    }
    throw runtime::ExtensionError("sharing: no function " + std::string(function));
}

}  // namespace engagement::desktop
