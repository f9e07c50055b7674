#pragma once
// Push notifications: registers the device with the push service at start and opens the link
// of a notification the player opened (or whose alert was dismissed) through the store
// context's link handler. Where push is not supported, or switched off, it only says so.
//
// The push extension ("com.quillvane.push"): "isSupported" and "areNotificationsAvailable"
// answer booleans; "initGameThrive" (application id, sender number, true) starts the service.
// Its events are status events whose code is the event type and whose level is a JSON object
// of the event's fields: "token" (registered), "errorId" and "errorMessage" (failed), and for
// notifications "payload" (the raw text), "badge", "title" and "data" (the custom data, texts
// by key).
#include <memory>
#include <string>

#include "hostbase/NativeExtension.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "runtime/core/Value.h"

namespace runtime {
class StatusEvent;
}

namespace engagement {

class PushNotificationManager {
  public:
    static constexpr const char* kExtensionId = "com.quillvane.push";
    static constexpr const char* kContextType = "EasyPush";
    static constexpr const char* TOKEN_REGISTERED = "TOKEN_REGISTERED";
    static constexpr const char* TOKEN_REG_FAILED = "TOKEN_REG_FAILED";
    static constexpr const char* FOREGROUND_NOTIFICATION = "FOREGROUND_NOTIFICATION";
    static constexpr const char* RESUMED_FROM_NOTIFICATION = "RESUMED_FROM_NOTIFICATION";
    static constexpr const char* ALERT_DISMISSED = "ALERT_DISMISSED";
    // The device token is a credential: lines that name it show this instead.
    static constexpr const char* kMaskedToken = "********";

    // The push service's ids for this app, from the build's configuration.
    static const char* const kApplicationId;  // a GUID
    static const char* const kSenderNumber;   // 12 digits

    static std::shared_ptr<PushNotificationManager> INSTANCE;

    PushNotificationManager();
    static std::shared_ptr<PushNotificationManager> create();

    bool active() const { return active_; }

  private:
    void onEvent(const runtime::StatusEvent& event);
    void openLink(const runtime::Value& data) const;

    hostbase::NativeExtension push_{kExtensionId, kContextType};
    std::shared_ptr<hostbase::IURLHandler> urlHandler_;
    bool active_ = false;
};

}  // namespace engagement
