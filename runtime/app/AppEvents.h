/*
 * Carries strings fixed at construction to the listeners, which read them through const accessors
 * and copy an event with clone.
 */
#pragma once
// Events of the application: "invoke" with its arguments, "orientationChange".
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace runtime {

class InvokeEvent : public Event {
  public:
    static constexpr const char* INVOKE = "invoke";
    InvokeEvent(std::vector<std::string> arguments, std::string reason);
    // Refers into the event: a listener that needs the arguments after the dispatch must copy
    // them, as the event may be a local of the sender.
    const std::vector<std::string>& arguments() const { return arguments_; }
    const std::string& reason() const { return reason_; }  // "launch" or "standard"
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::vector<std::string> arguments_;
    std::string reason_;
};

// Holds the values on both sides of a change, so a listener need not remember the former one.
class OrientationEvent : public Event {
  public:
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";
    OrientationEvent(std::string before, std::string after);
    const std::string& beforeOrientation() const { return before_; }
    const std::string& afterOrientation() const { return after_; }
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string before_;
    std::string after_;
};

}  // namespace runtime
