/*
 * Plays the lock-screen extension from scripted answers. install registers a factory that returns
 * one shared object, so a script set on the returned pointer affects the calls the app makes, and
 * those calls can be read back from it.
 */
#include "engagement/desktop/DesktopLockScreen.h"

#include "engagement/QuickLaunchManager.h"
#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace engagement::desktop {

std::shared_ptr<DesktopLockScreen> DesktopLockScreen::install() {
    auto launcher = std::make_shared<DesktopLockScreen>();
    runtime::ExtensionRegistry::add(
        QuickLaunchManager::kExtensionId,
        [launcher](std::string_view type) -> std::shared_ptr<runtime::ExtensionBackend> {
            if (type != QuickLaunchManager::kContextType) return nullptr;
            return launcher;
        });
    return launcher;
}

runtime::Value DesktopLockScreen::call(std::string_view function, const runtime::ValueList& args) {
    // Recorded before anything can throw, so failed starts and unknown functions appear in the
    // list too.
    calls_.push_back({std::string(function), args});
    if (function == "start") {
        // The message is not cleared, so every later start fails as well.
        if (startFailure_) throw runtime::ExtensionError(*startFailure_);
        return {};
    }
    if (function == "showOptIn") {
        runtime::logInfo("lockscreen", "would offer the lock-screen launcher");
        // The answer travels as a status event; the call itself returns an empty value.
        emitStatus(QuickLaunchManager::kOptInResult, optInAnswer_);
        return {};
    }
    if (function == "showSettings") {
        runtime::logInfo("lockscreen", "would open the lock-screen launcher's settings");
        return {};
    }
    throw runtime::ExtensionError("lock screen: no function " + std::string(function));
}

// A start with one argument reads "start(com.quillvane.pack)", and a call without arguments
// "showOptIn()".
std::vector<std::string> DesktopLockScreen::callLines() const {
    std::vector<std::string> lines;
    for (const auto& c : calls_) {
        std::string line = c.function + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i)
            line += (i ? "," : "") + c.args[i].toString();
        lines.push_back(line + ")");
    }
    return lines;
}

}  // namespace engagement::desktop
