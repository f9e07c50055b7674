/*
 * Builds, copies and prints the error event, which holds its own text and location strings.
 */
#include "runtime/webview/WebViewErrorEvent.h"

namespace runtime {

WebViewErrorEvent::WebViewErrorEvent(std::string text, std::string location)
    : Event(ERROR), text_(std::move(text)), location_(std::move(location)) {}

std::unique_ptr<Event> WebViewErrorEvent::clone() const {
    auto copy = std::make_unique<WebViewErrorEvent>(*this);
    // The copy constructor takes over this event's state, so the copy is reset before it is handed
    // out.
    copy->resetDispatchState();
    return copy;
}

std::string WebViewErrorEvent::toString() const {
    return formatToString("WebViewErrorEvent",
                          {{"text", "\"" + text_ + "\""}, {"location", "\"" + location_ + "\""}});
}

}  // namespace runtime
