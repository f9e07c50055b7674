/*
 * Holds the one instance, joins the two halves of the ready handshake and carries traffic between
 * module and host. create must come before the handshake can complete, since completion looks up
 * the instance. Once gameReady and containerReady have both run, in either order, the instance
 * raises CONTAINER_READY and the host gets CMD_GAME_READY. Host messages become events from
 * gameReady on, commands go through the stored callback from containerReady on, and direct calls
 * go to wrapperAPI without waiting for either.
 */
#include "bridge/QVGameAPIClass.h"

#include "bridge/BridgeError.h"
#include "bridge/BridgeRegistration.h"
#include "bridge/CoinsAPI.h"
#include "bridge/Commands.h"
#include "bridge/ConfigAPI.h"
#include "bridge/ContainerMessages.h"
#include "bridge/DirectCall.h"
#include "bridge/GamedataAPI.h"
#include "bridge/InsightsAPI.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameEvent.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassSpace.h"

namespace bridge {

namespace {
constexpr std::string_view kTag = "QVGameAPI";

void trace(const std::string& line) {
    runtime::logDebug(kTag, line);
}
}  // namespace

QVGameAPIClass::QVGameAPIClass(Token) {}

QVGameAPIClass::~QVGameAPIClass() = default;

std::shared_ptr<QVGameAPIClass> QVGameAPIClass::make() {
    auto cls = std::make_shared<QVGameAPIClass>(Token{});
    // The sub-interfaces take a reference to the class, which its constructor could not give them:
    // no shared pointer to it exists at that point.
    cls->coins = std::make_shared<CoinsAPI>(cls);
    cls->insights = std::make_shared<InsightsAPI>(cls);
    trackLiveClass(cls);
    return cls;
}

std::shared_ptr<QVGameAPIClass> QVGameAPIClass::current() {
    const auto space = runtime::ClassSpace::current();
    if (!space) return nullptr;
    const auto info = space->findClass(QVGAMEAPI_CLASS_NAME);
    return info ? classOf(*info) : nullptr;
}

std::shared_ptr<QVGameAPIClass> QVGameAPIClass::currentOrThrow() {
    auto cls = current();
    if (!cls) throw BridgeError(kNotInitialized);
    return cls;
}

std::shared_ptr<QVGameAPI> QVGameAPIClass::create(std::shared_ptr<runtime::DisplayObject> stage,
                                                  std::string gameId) {
    if (instance_) throw BridgeError(kAlreadyInitialized);
    // The flag opens the QVGameAPI constructor for this call alone; the catch below closes it
    // again, so a failed create can be retried.
    isCreating_ = true;
    try {
        instance_ =
            std::make_shared<QVGameAPI>(shared_from_this(), std::move(stage), std::move(gameId));
    } catch (...) {
        isCreating_ = false;
        throw;
    }
    // Both are made anew for each instance, so the button flags are back at false after a dispose
    // and a new create.
    gamedata = std::make_shared<GamedataAPI>(weak_from_this());
    config = std::make_shared<ConfigAPI>();
    isCreating_ = false;
    return instance_;
}

std::shared_ptr<QVGameAPI> QVGameAPIClass::getInstance() const {
    if (!instance_) throw BridgeError(kNotInitialized);
    return instance_;
}

void QVGameAPIClass::gameReady() {
    // A later call on an instance whose handshake is done is ignored (the guard below); a new
    // instance after a dispose completes its own handshake once the host's half is done.
    isGameReady_ = true;
    if (isContainerReady_) completeHandshake();
}

void QVGameAPIClass::containerReady(runtime::Value callback) {
    if (!callback.isFunction()) runtime::logWarning(kTag, "container callback is not a function");
    // The callback is stored before the handshake completes, because completing it sends
    // CMD_GAME_READY through this callback.
    containerCallback_ = std::move(callback);
    isContainerReady_ = true;
    if (isGameReady_) completeHandshake();
}

void QVGameAPIClass::completeHandshake() {
    // Once per instance: a host that repeats its half only replaces the callback.
    const auto instance = getInstance();
    if (instance->handshakeCompleted_) return;
    // Set before the event goes out, so a listener that calls gameReady again stops at the guard
    // above instead of raising the event a second time.
    instance->handshakeCompleted_ = true;
    QVGameEvent ready(QVGameEvent::CONTAINER_READY);
    instance->dispatchEvent(ready);
    containerDispatch(CMD_GAME_READY, instance->gameId());
}

void QVGameAPIClass::onContainerMessage(std::string_view type, const runtime::Value& params) {
    // params is only counted for this trace; the event raised below is built from its type alone.
    trace("on container message:" + std::string(type) + "/" + std::to_string(params.size()));
    if (!isGameReady_) {
        trace("container msg ignored, game not ready.");
        return;
    }
    const auto eventType = eventTypeForMessage(type);
    if (!eventType) return;
    const auto instance = getInstance();
    QVGameEvent event{std::string(*eventType)};
    instance->dispatchEvent(event);
}

void QVGameAPIClass::dispose() {
    if (!instance_) return;
    // The local copy keeps the instance alive until its own dispose returns. The ready flags and
    // the callback stay as they are, so the next instance needs only its gameReady.
    const auto instance = instance_;
    instance->dispose();
    instance_.reset();
}

void QVGameAPIClass::containerDispatch(std::string_view command, std::string_view gameId,
                                       runtime::ValueList args) {
    if (!isContainerReady_) throw BridgeError(kNotReady);
    trace("**dispatch internal:" + std::string(command));
    // A copy: the host may hand over a new callback while it handles this one.
    const runtime::Value callback = containerCallback_;
    // The callback takes three values, with the arguments nested as one list: log("hi") arrives as
    // CMD_LOG, the game id and {"hi"}.
    callback.call({command, gameId, runtime::Value(std::move(args))});
}

runtime::Value QVGameAPIClass::apiCall(std::string_view name, const runtime::ValueList& args) {
    const runtime::Value host = wrapperAPI;  // kept alive through the call
    try {
        // A missing host object or operation gives null without a report to the host; a member
        // that is not a function throws and is reported with error id 1006.
        return callHostOperation(host, name, args);
    } catch (...) {
        const auto error = describeError(std::current_exception());
        // The arguments stay out of the report, since keys may travel in them.
        const std::string report = "failed api call of:" + std::string(name) +
                                   " message:" + error.message +
                                   " error id:" + std::to_string(error.id);
        // Before the host's half there is no one to report to: the failure stays in our log.
        if (isContainerReady_)
            containerDispatch(CMD_LOG, FAILED_GAME_ID, {report});
        else
            runtime::logWarning(kTag, report);
        return runtime::Value::null();
    }
}

void QVGameAPIClass::dropListenersOf(runtime::OwnerId owner) {
    if (instance_) instance_->dropListenersOf(owner);
}

}  // namespace bridge
