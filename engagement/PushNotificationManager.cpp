/*
 * Starts the device's push service and turns its status events into debug lines and opened links.
 * The constructor does the whole start: it asks the extension whether push can run, attaches the
 * event listener, starts the service and only then marks the manager active. From there an event
 * passes through onEvent, which parses its fields and, for a resumed notification or a dismissed
 * alert, hands the custom data to openLink. A start that stops early leaves an inactive manager
 * that handles no events.
 */
#include "engagement/PushNotificationManager.h"

#include <exception>

#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/context/SimpleURL.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/extensions/StatusEvent.h"

namespace engagement {
namespace {

using runtime::Value;

const char* const kTag = "PushNotificationManager";

// A missing answer, or one that is not a boolean, counts as no, so push starts only on two
// explicit true answers.
bool answersTrue(hostbase::NativeExtension& push, const char* function) {
    const auto answer = push.tryCall(function);
    return answer && answer->isBool() && answer->toBool();
}

// An absent text joins as "null".
std::string joined(const Value& v) {
    return v.isNullish() ? "null" : v.toString();
}

// payload, badge and title as the notification lines show them.
std::string notificationText(const Value& fields) {
    return joined(fields.get("payload")) + "," + joined(fields.get("badge")) + "," +
           joined(fields.get("title"));
}

}  // namespace

// Set by the build (engagement/CMakeLists.txt).
const char* const PushNotificationManager::kApplicationId = QV_PUSH_APPLICATION_ID;
const char* const PushNotificationManager::kSenderNumber = QV_PUSH_SENDER_NUMBER;

std::shared_ptr<PushNotificationManager> PushNotificationManager::INSTANCE;

PushNotificationManager::PushNotificationManager() {
    if (!answersTrue(push_, "isSupported") || !answersTrue(push_, "areNotificationsAvailable")) {
        hostbase::textDebug("Push is not supported or is turned off...");
        return;
    }
    hostbase::textDebug("Starting the push notification system");
    auto* context = push_.context();
    if (!context) return;
    // Events are posted to the loop, so none arrives before the start below has returned.
    context->addEventListener(runtime::StatusEvent::STATUS, [this](runtime::Event& e) {
        if (const auto* status = dynamic_cast<const runtime::StatusEvent*>(&e)) onEvent(*status);
    });
    try {
        context->call("initGameThrive", {Value(kApplicationId), Value(kSenderNumber), Value(true)});
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string("the push service did not start: ") + e.what());
        return;
    }
    // Set only after the start call: when that call throws, the listener is already attached, and
    // onEvent drops its events because this is still false.
    active_ = true;
    // The handler is taken once, here. Without a store context at this moment, this manager only
    // warns about links and opens none.
    if (const auto& ctx = hostbase::QVGameWrapperStatics::ctx) urlHandler_ = ctx->urlHandler;
}

std::shared_ptr<PushNotificationManager> PushNotificationManager::create() {
    INSTANCE.reset();  // the earlier one stops listening first
    INSTANCE = std::make_shared<PushNotificationManager>();
    return INSTANCE;
}

void PushNotificationManager::onEvent(const runtime::StatusEvent& event) {
    if (!active_) return;
    const std::string& type = event.code();
    std::string error;
    const auto parsed = runtime::parseJson(event.level(), &error);
    // Fields that do not parse to an object become an empty map, so the event still reaches its
    // branch below: missing texts print as "null" and no link opens.
    const Value fields = parsed && parsed->isMap() ? *parsed : Value::map();
    if (!parsed || !parsed->isMap())
        runtime::logError(kTag, type + ": the event's fields are not a JSON object" +
                                    (error.empty() ? "" : ": " + error));
    if (type == TOKEN_REGISTERED) {
        hostbase::textDebug(std::string("token was registered: ") + kMaskedToken);
    } else if (type == TOKEN_REG_FAILED) {
        hostbase::textDebug("reg failed: " + joined(fields.get("errorId")) + "=" +
                            joined(fields.get("errorMessage")));
    } else if (type == FOREGROUND_NOTIFICATION) {
        hostbase::textDebug("raw:" + event.toString());
        hostbase::textDebug("onForegroundNotificationm, payload=" + notificationText(fields));
    } else if (type == RESUMED_FROM_NOTIFICATION) {
        hostbase::textDebug("onResumeNotification, payload=" + notificationText(fields));
        if (const auto* data = fields.get("data").asMap())
            for (const auto& [key, value] : *data) hostbase::textDebug(key + ": " + joined(value));
        openLink(fields.get("data"));
    } else if (type == ALERT_DISMISSED) {
        hostbase::textDebug("Alert dismissed, payload=" + notificationText(fields));
        openLink(fields.get("data"));
    }
}

// A notification without a link, or with an empty one, ends here silently; the warning is for a
// link that exists but has no handler to open it.
void PushNotificationManager::openLink(const Value& data) const {
    const Value link = data.get("link");
    if (link.isNullish() || link.toString().empty()) return;
    if (!urlHandler_) {
        runtime::logWarning(kTag, "no link handler: the notification's link is not opened");
        return;
    }
    // The handler opens only web and store links; it refuses any other scheme.
    urlHandler_->handleURL(hostbase::SimpleURL::parseString(link.toString()));
}

}  // namespace engagement
