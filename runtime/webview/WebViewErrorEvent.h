#pragma once
// "error" of a web view: the page could not be loaded (refused link, no connection...).
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {

class WebViewErrorEvent : public Event {
  public:
    static constexpr const char* ERROR = "error";
    WebViewErrorEvent(std::string text, std::string location);
    const std::string& text() const { return text_; }
    const std::string& location() const { return location_; }  // the link that failed
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string text_;
    std::string location_;
};

}  // namespace runtime
