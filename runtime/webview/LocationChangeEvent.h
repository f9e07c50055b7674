#pragma once
// "locationChanging" (cancelable: preventDefault keeps the current page) and
// "locationChange" of a web view, with the new location.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {

class LocationChangeEvent : public Event {
  public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* LOCATION_CHANGE = "locationChange";

    // "locationChanging" is cancelable, "locationChange" is not.
    LocationChangeEvent(std::string type, std::string location);
    const std::string& location() const { return location_; }
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string location_;
};

}  // namespace runtime
