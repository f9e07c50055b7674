/*
 * Answers two analytics extensions by matching the function name and turning hits and events into
 * debug log lines. The Flurry class keeps one flag: "startSession" sets it, "logEvent" throws
 * without it and "endSession" clears it, so events must come between those two. A name that no
 * branch matches ends in notOnTheDesktop(), which throws.
 */
#include "services/desktop/DesktopAnalytics.h"

#include "runtime/core/Log.h"
#include "services/desktop/DesktopJuto.h"

namespace services::desktop {

runtime::Value DesktopGoogleAnalytics::call(std::string_view function,
                                            const runtime::ValueList& args) {
    if (function == "isSupported") return runtime::Value(true);
    if (function == "trackView") {
        // With fewer than two arguments the screen name is logged as empty text.
        runtime::logDebug("analytics",
                          "screen view " + (args.size() > 1 ? args[1].toString() : ""));
        return {};
    }
    notOnTheDesktop(function);
}

runtime::Value DesktopFlurry::call(std::string_view function, const runtime::ValueList& args) {
    if (function == "startSession") {
        if (args.empty() || args[0].toString().empty())
            throw runtime::ExtensionError("a session needs an application key");
        session_ = true;
        runtime::logDebug("analytics", "session started");
        return runtime::Value(true);
    }
    if (function == "logEvent") {
        if (!session_) throw runtime::ExtensionError("no session");
        runtime::logDebug("analytics", "event " + (args.empty() ? "" : args[0].toString()));
        return {};
    }
    if (function == "endSession") {
        // Ending without an open session is accepted.
        session_ = false;
        runtime::logDebug("analytics", "session ended");
        return {};
    }
    notOnTheDesktop(function);
}

}  // namespace services::desktop
