/*
 * Turns two separate sources into one stream of events for the adapter. Readiness notices come
 * from the extension's own context, while outcomes of a shown offer come from the application's
 * invoke event. Both are dispatched again under their own code or argument as the event type, so
 * the owner listens to this object alone. Calls in the other direction all pass through
 * callNative().
 */
#include "ads/adapters/HyprMXExtension.h"

#include <stdexcept>

#include "runtime/app/AppEvents.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/extensions/StatusEvent.h"

namespace ads {

HyprMXExtension::HyprMXExtension() : native_(kExtensionId, "") {
    auto* context = native_.context();
    // Checked first because the listener below is attached to this context.
    if (!context) throw std::runtime_error(std::string(kExtensionId) + " is not available");
    context->addEventListener(runtime::StatusEvent::STATUS, [this](runtime::Event& e) {
        const auto* s = dynamic_cast<runtime::StatusEvent*>(&e);
        if (!s) return;
        const auto& code = s->code();
        if (code == EVENT_OFFER_AVAILABLE || code == EVENT_NO_OFFERS_AVAILABLE ||
            code == EVENT_ERROR)
            dispatchEvent(runtime::Event(code));
    });
    invokeListener_ = runtime::NativeApplication::instance()->addEventListener(
        runtime::InvokeEvent::INVOKE, [this](runtime::Event& e) {
            const auto* invoke = dynamic_cast<runtime::InvokeEvent*>(&e);
            // The first invoke argument becomes the event type unfiltered; an argument that no
            // listener was added for has no effect. An invoke without arguments is skipped because
            // front() needs an element.
            if (invoke && !invoke->arguments().empty())
                dispatchEvent(runtime::Event(invoke->arguments().front()));
        });
}

HyprMXExtension::~HyprMXExtension() {
    // The listener captures this and sits on the shared application object, so it must go before
    // the wrapper does.
    if (invokeListener_ != 0)
        (void)runtime::NativeApplication::instance()->removeEventListener(invokeListener_);
}

void HyprMXExtension::callNative(std::string_view function, const runtime::ValueList& args) {
    (void)native_.tryCall(function, args);
}

void HyprMXExtension::init(const std::string& distributorId, const std::string& propertyId) {
    callNative("initFunctionKey", {runtime::Value(distributorId), runtime::Value(propertyId)});
}

void HyprMXExtension::overrideUserId(const std::string& userId) {
    callNative("overrideFunctionKey", {runtime::Value(userId)});
}

void HyprMXExtension::prepare() {
    callNative("prepareFunctionKey");
}

void HyprMXExtension::show() {
    callNative("showFunctionKey");
}

}  // namespace ads
