/*
 * Turns the platform's notices into events and keeps the state around them. Invokes that come
 * before a listener wait in a queue, which a task posted to the loop empties once one is added. A
 * back key that no listener prevents runs the back action or, without one, ends in exit, which
 * records the code, tells the listeners and then calls the handler.
 */
#include "runtime/app/NativeApplication.h"

#include "runtime/app/AppEvents.h"
#include "runtime/core/Log.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/time/Loop.h"

namespace runtime {

std::shared_ptr<NativeApplication> NativeApplication::instance() {
    static const auto app = std::make_shared<NativeApplication>();
    return app;
}

NativeApplication::NativeApplication() {
    reset();
}

void NativeApplication::reset() {
    removeAllEventListeners();
    descriptor_.reset();
    active_ = true;
    pendingInvokes_.clear();
    backAction_ = nullptr;
    exitHandler_ = nullptr;
    exitCode_.reset();
    idleMode_ = SystemIdleMode::NORMAL;
}

void NativeApplication::notifyActivate() {
    // The flag changes before the dispatch, so that listeners already read the new state.
    active_ = true;
    dispatchEvent(Event(Event::ACTIVATE));
}

void NativeApplication::notifyDeactivate() {
    active_ = false;
    dispatchEvent(Event(Event::DEACTIVATE));
}

void NativeApplication::notifyInvoke(std::vector<std::string> arguments, std::string reason) {
    if (!hasEventListener(InvokeEvent::INVOKE)) {
        pendingInvokes_.emplace_back(std::move(arguments), std::move(reason));
        return;
    }
    InvokeEvent event(std::move(arguments), std::move(reason));
    dispatchEvent(event);
}

void NativeApplication::listenersChanged(const std::string& type) {
    if (type != InvokeEvent::INVOKE || pendingInvokes_.empty()) return;
    if (!hasEventListener(InvokeEvent::INVOKE)) return;
    // Not inside addEventListener: on the loop's next turn.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    // The weak pointer keeps the posted task from holding the application alive or using it after
    // its end.
    Loop::current().post([weak] {
        if (const auto self = weak.lock()) {
            std::static_pointer_cast<NativeApplication>(self)->deliverPendingInvokes();
        }
    });
}

void NativeApplication::deliverPendingInvokes() {
    // Both conditions are tested again on each turn, since a listener may remove itself; what is
    // left then stays queued. Each entry leaves the queue before its dispatch, so a nested call
    // cannot deliver it twice.
    while (!pendingInvokes_.empty() && hasEventListener(InvokeEvent::INVOKE)) {
        auto [arguments, reason] = std::move(pendingInvokes_.front());
        pendingInvokes_.erase(pendingInvokes_.begin());
        InvokeEvent event(std::move(arguments), std::move(reason));
        dispatchEvent(event);
    }
}

bool NativeApplication::notifyKeyDown(std::uint32_t keyCode) {
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, false, true, 0, keyCode);
    dispatchEvent(event);
    const bool prevented = event.isDefaultPrevented();
    if (keyCode == Keyboard::BACK && !prevented) {
        if (backAction_) {
            // Called through a copy, because the action may set another one or reset the
            // application, which would destroy the function while it runs.
            const auto action = backAction_;
            action();
        } else {
            logInfo("App", "back key: default action (exit)");
            exit(0);
        }
    }
    return prevented;
}

bool NativeApplication::notifyBackKey() {
    return notifyKeyDown(Keyboard::BACK);
}

void NativeApplication::setDefaultBackAction(std::function<void()> action) {
    backAction_ = std::move(action);
}

void NativeApplication::exit(int code) {
    if (exitCode_) return;  // one exit
    // Set before the dispatch, so an "exiting" listener that calls exit again returns at once. The
    // first code stays: exit(3) and then exit(0) leave 3.
    exitCode_ = code;
    dispatchEvent(Event("exiting"));
    logInfo("App", "exit(" + std::to_string(code) + ")");
    if (exitHandler_) {
        const auto handler = exitHandler_;
        handler(code);
    }
}

void NativeApplication::setExitHandler(std::function<void(int)> handler) {
    exitHandler_ = std::move(handler);
}

void NativeApplication::setSystemIdleMode(std::string_view mode) {
    if (mode != SystemIdleMode::NORMAL && mode != SystemIdleMode::KEEP_AWAKE) {
        logWarning("App", "unknown idle mode \"" + std::string(mode) + "\" ignored");
        return;
    }
    idleMode_ = std::string(mode);
}

}  // namespace runtime
