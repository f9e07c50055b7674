/*
 * Plays four game services from public fields that a test or the app can set. A call enters
 * StandInGameService::call(), which logs and records it, then passes it to the subclass's
 * answer(). That returns a value built from the fields, raises a status event, or throws for an
 * unknown function.
 */
#include "services/desktop/DesktopGameServices.h"

#include "runtime/core/Log.h"
#include "services/desktop/DesktopJuto.h"

namespace services::desktop {
namespace {

// Keeps the last four characters: "abcdef" becomes "**cdef". A key of four or fewer is starred
// whole, as the tail would otherwise reveal all of it.
std::string masked(const std::string& key) {
    return key.size() <= 4 ? std::string(key.size(), '*')
                           : std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}

}  // namespace

// The line is logged and stored before answer() runs, so calls that throw are recorded too. The
// service name goes to the log but not into calls_, where a score reads like "submitScore board
// 10".
runtime::Value StandInGameService::call(std::string_view function, const runtime::ValueList& args) {
    std::string line(function);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto text = args[i].isNull() ? std::string("null") : args[i].toString();
        // Masking covers argument 0 alone, and only where the subclass says that function takes a
        // key there.
        line += " " + (i == 0 && firstArgumentIsKey(function) ? masked(text) : text);
    }
    runtime::logInfo("gameservices", name_ + ": " + line);
    calls_.push_back(line);
    return answer(function, args);
}

// The flag changes before the event is raised, so a listener asking "isSignedIn" sees the new
// state. A failed sign-in also clears an earlier successful one.
void DesktopGooglePlayGames::finishSignIn(bool ok) {
    signedIn = ok;
    raise(ok ? "SIGN_IN_SUCCEEDED" : "SIGN_IN_FAILED");
}

runtime::Value DesktopGooglePlayGames::answer(std::string_view function,
                                              const runtime::ValueList&) {
    if (function == "isSupported") return runtime::Value(supported);
    if (function == "isSignedIn") return runtime::Value(signedIn);
    if (function == "signIn") {
        // Tests whether an outcome is set, not whether it is true: a stored false still finishes
        // the sign-in, with the failure event. When empty, no event comes until finishSignIn() is
        // called.
        if (signInSucceeds) finishSignIn(*signInSucceeds);
        return {};
    }
    // The outcome depends on scoreAccepted alone; signedIn is not consulted.
    if (function == "submitScore") {
        raise(scoreAccepted ? "SUBMIT_SCORE_SUCCEEDED" : "SUBMIT_SCORE_FAILED");
        return {};
    }
    if (function == "create" || function == "showLeaderboard" || function == "showAchievements" ||
        function == "unlockAchievement")
        return {};
    notOnTheDesktop(function);
}

runtime::Value DesktopGameCircle::answer(std::string_view function, const runtime::ValueList&) {
    if (function == "create") {
        if (ready)
            raise("SERVICE_READY", "GameCircle stand-in ready");
        else
            raise("SERVICE_NOT_READY", "GameCircle stand-in not ready");
        return {};
    }
    if (function == "showLeaderboards" || function == "showAchievements" ||
        function == "submitScore" || function == "submitAchievement")
        return {};
    notOnTheDesktop(function);
}

runtime::Value DesktopLootsie::answer(std::string_view function, const runtime::ValueList& args) {
    if (function == "showAchievementFunctionKey") {
        // A call without arguments still adds an entry, an empty text, so awards counts the calls.
        awards.push_back(args.empty() ? std::string() : args[0].toString());
        return {};
    }
    if (function == "initFunctionKey" || function == "showWebViewFunctionKey") return {};
    notOnTheDesktop(function);
}

runtime::Value DesktopSessionM::answer(std::string_view function, const runtime::ValueList&) {
    if (function == "isSupported") return runtime::Value(supported);
    if (function == "create") {
        if (createFails) throw runtime::ExtensionError("SessionM could not be created");
        return {};
    }
    if (function == "getVersion") return runtime::Value("desktop-1.0");
    if (function == "getUser") {
        if (!hasUser) return runtime::Value::null();
        return runtime::Value(
            runtime::ValueList{runtime::Value(points), runtime::Value(unclaimed)});
    }
    if (function == "shouldShowBadge") return runtime::Value(badgeShows);
    if (function == "getUnclaimedAchievement") {
        // The achievement stays pending after being read; repeated calls return it until the field
        // is reset.
        if (!pending) return runtime::Value::null();
        return runtime::Value(
            runtime::ValueList{runtime::Value(pending->name), runtime::Value(pending->action),
                               runtime::Value(pending->custom), runtime::Value(pending->message)});
    }
    if (function == "startSession" || function == "logAction" || function == "presentActivity")
        return {};
    notOnTheDesktop(function);
}

}  // namespace services::desktop
