/*
 * Carries a notification's title, text and extra data through event dispatch.
 */
#include "host/LocalNotificationEvent.h"

namespace host {

LocalNotificationEvent::LocalNotificationEvent(std::string type, std::string title,
                                               std::string message, runtime::Value data)
    : Event(std::move(type)),
      title_(std::move(title)),
      message_(std::move(message)),
      data_(std::move(data)) {}

std::unique_ptr<runtime::Event> LocalNotificationEvent::clone() const {
    auto copy = std::make_unique<LocalNotificationEvent>(*this);
    // The copy is to be dispatched on its own, so it must not start with the original's dispatch
    // state.
    copy->resetDispatchState();
    return copy;
}

// The extra data is left out of the text.
std::string LocalNotificationEvent::toString() const {
    return formatToString("LocalNotificationEvent",
                          {{"title", "\"" + title_ + "\""}, {"message", "\"" + message_ + "\""}});
}

}  // namespace host
