#pragma once
// A notice of the device's local-notification component: a notification came while the app
// runs ("notification"), or one brought the app back ("resumedFromNotification").
#include <memory>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/events/Event.h"

namespace host {

class LocalNotificationEvent : public runtime::Event {
  public:
    static constexpr const char* NOTIFICATION = "notification";
    static constexpr const char* RESUMED_FROM_NOTIFICATION = "resumedFromNotification";

    LocalNotificationEvent(std::string type, std::string title, std::string message,
                           runtime::Value data);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    // The extra data the notification was scheduled with.
    const runtime::Value& data() const { return data_; }

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string title_;
    std::string message_;
    runtime::Value data_;
};

}  // namespace host
