/*
 * Plays the push extension on the desktop. Registration requests are recorded and answered by a
 * status event carrying either the token or the scripted failure, while receive and dismissAlert
 * send notification events when a script asks for them. Event details travel as JSON text. One
 * object serves every context the factory is asked for, so scripting the returned pointer affects
 * the app's own calls.
 */
#include "engagement/desktop/DesktopPush.h"

#include <random>

#include "engagement/PushNotificationManager.h"
#include "runtime/core/Json.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace engagement::desktop {
namespace {

using runtime::Value;

// Falls back to an empty object, so the listener still gets JSON if the fields cannot be
// converted.
std::string jsonText(const Value& fields) {
    return runtime::toJsonText(fields).value_or("{}");
}

}  // namespace

std::shared_ptr<DesktopPush> DesktopPush::install(std::string token) {
    auto push = std::make_shared<DesktopPush>(std::move(token));
    runtime::ExtensionRegistry::add(
        PushNotificationManager::kExtensionId,
        [push](std::string_view type) -> std::shared_ptr<runtime::ExtensionBackend> {
            if (type != PushNotificationManager::kContextType) return nullptr;
            return push;
        });
    return push;
}

// Gives 40 characters: the eight of "desktop-" and 32 random hex digits.
std::string DesktopPush::randomToken() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token = "desktop-";
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[digit(random)];
    return token;
}

Value DesktopPush::call(std::string_view function, const runtime::ValueList& args) {
    if (function == "isSupported") return Value(supported_);
    if (function == "areNotificationsAvailable") return Value(available_);
    if (function == "initGameThrive") {
        // The arguments are kept for each attempt, whether it then succeeds or fails.
        starts_.push_back(args);
        Value fields = Value::map();
        // A scripted failure takes precedence over the token and stays in force for later attempts
        // until registerWithToken clears it.
        if (failure_) {
            fields.set("errorId", failure_->first);
            fields.set("errorMessage", failure_->second);
            emitStatus(PushNotificationManager::TOKEN_REG_FAILED, jsonText(fields));
        } else {
            fields.set("token", token_);
            emitStatus(PushNotificationManager::TOKEN_REGISTERED, jsonText(fields));
        }
        return {};
    }
    throw runtime::ExtensionError("push: no function " + std::string(function));
}

// Affects only later registrations; no event is sent from here.
void DesktopPush::registerWithToken(std::string token) {
    token_ = std::move(token);
    failure_.reset();
}

void DesktopPush::failRegistration(std::string errorId, std::string message) {
    failure_.emplace(std::move(errorId), std::move(message));
}

// The flag only picks the event type; the fields are the same either way. No earlier registration
// is needed.
void DesktopPush::receive(const Notification& notification, bool foreground) {
    emit(foreground ? PushNotificationManager::FOREGROUND_NOTIFICATION
                    : PushNotificationManager::RESUMED_FROM_NOTIFICATION,
         notification);
}

void DesktopPush::dismissAlert(const Notification& notification) {
    emit(PushNotificationManager::ALERT_DISMISSED, notification);
}

// The notification's own data goes into a nested map, so its keys cannot overwrite payload, badge
// or title.
void DesktopPush::emit(const char* type, const Notification& notification) {
    Value data = Value::map();
    for (const auto& [key, value] : notification.data) data.set(key, value);
    Value fields = Value::map();
    fields.set("payload", notification.payload);
    fields.set("badge", notification.badge);
    fields.set("title", notification.title);
    fields.set("data", data);
    emitStatus(type, jsonText(fields));
}

}  // namespace engagement::desktop
