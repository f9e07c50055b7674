/*
 * Plays the host's side of the bridge, reaching the module only through its bridge class's static
 * fields and methods, by name. attach() fills in the fields, hands over the host operations and a
 * command callback, and announces readiness. From then on commands come in through the callback
 * and notices go out through notifyGame(), until detach(). Callbacks that touch the host check a
 * weak reference to alive_ first, since the module may still hold them after the host is gone.
 */
#include "player/StandInHost.h"

#include <exception>

#include "runtime/core/Log.h"

namespace player {

using runtime::Value;
using runtime::ValueList;

namespace {

std::string firstText(const ValueList& args) {
    return args.empty() ? "" : args[0].toString();
}

}  // namespace

StandInHost::StandInHost() = default;

StandInHost::~StandInHost() {
    *alive_ = false;
}

void StandInHost::attach(std::shared_ptr<runtime::ClassInfo> apiClass) {
    apiClass_ = std::move(apiClass);
    // The class must not be null. The fields are filled before __containerReady, so code that runs
    // during that call already finds them.
    apiClass_->setStatic("platform", platformName);
    apiClass_->setStatic("playerName", "Guest");
    if (!apiClass_->setStatic("wrapperAPI", hostObject()))
        runtime::logWarning("host", "Outdated Client API used");
    Value config = apiClass_->getStatic("config");
    if (config.isNullish()) {
        runtime::logInfo("host", "the module uses an older client API without config");
    } else {
        config.set("showQuitButtons", true);
        config.set("showMoreGamesButtons", true);
        config.set("showLeaderboardButtons", false);
    }
    apiClass_->callStatic("__containerReady", {commandCallback()});
    apiClass_->setStatic("platform", platformName);
    notifyGame("qvSetPlatform");
}

void StandInHost::notifyGame(const std::string& type) {
    if (!apiClass_) return;
    // A failure is logged and not passed on, so detach() still gets to dispose of the bridge when
    // the quitting notice throws.
    try {
        apiClass_->callStatic("__onContainerMessage", {type, ValueList{0}});
    } catch (const std::exception& e) {
        runtime::logError("host", "container message " + type + " failed: " + e.what());
    }
}

void StandInHost::detach() {
    if (!apiClass_) return;
    notifyGame("qvwGameQuitting");
    if (apiClass_->hasStaticMethod("__dispose")) apiClass_->callStatic("__dispose");
    apiClass_.reset();
}

Value StandInHost::commandCallback() {
    std::weak_ptr<bool> alive = alive_;
    return Value(runtime::ValueFunction([this, alive](const ValueList& a) {
        if (alive.expired()) return Value();
        // The arguments ("qvLog", id, ["pause"]) become a command with one argument. Missing texts
        // become empty, and a third argument that is absent or not a list becomes an empty list.
        const Value list = a.size() > 2 ? a[2] : Value::list();
        onGameApiEvent({a.empty() ? "" : a[0].toString(), a.size() > 1 ? a[1].toString() : "",
                        list.asList() ? *list.asList() : ValueList{}});
        return Value();
    }));
}

void StandInHost::onGameApiEvent(const HostCommand& command) {
    // Recorded before it is handled: a pause or resume request is answered at once with a notice,
    // and commands the game sends in reply are then listed after the request.
    commands.push_back(command);
    if (command.command == "qvLog") {
        logLines.push_back(firstText(command.args));
        runtime::logInfo("host", "API log:" + logLines.back());
    } else if (command.command == "qvRequestPauseGame") {
        notifyGame("qvwGamePausing");
    } else if (command.command == "qvRequestResumeGame") {
        notifyGame("qvwGameResumed");
    } else {
        runtime::logInfo("host", "command " + command.command + " from " + command.gameId);
    }
}

// The host operations a game reaches by name; others give null in the module.
Value StandInHost::hostObject() {
    std::weak_ptr<bool> alive = alive_;
    runtime::ValueMap ops;
    ops["reportGameState"] = Value(runtime::ValueFunction([this, alive](const ValueList& a) {
        if (!alive.expired()) gameStates.push_back(firstText(a));
        return Value();
    }));
    ops["showAdvertisement"] = Value(runtime::ValueFunction([this, alive](const ValueList& a) {
        if (!alive.expired()) adLocations.push_back(firstText(a));
        return Value();
    }));
    // Answers false whatever package is asked about.
    ops["isPackageInstalled"] =
        Value(runtime::ValueFunction([](const ValueList&) { return Value(false); }));
    return Value(std::move(ops));
}

}  // namespace player
