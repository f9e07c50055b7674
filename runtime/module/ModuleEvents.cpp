/*
 * Builds the two events of module loading, with clone and text forms; a load error can carry
 * another type than the default, while an uncaught error has a fixed one.
 */
#include "runtime/module/ModuleEvents.h"

namespace runtime {

LoadErrorEvent::LoadErrorEvent(std::string text, std::string type)
    : Event(std::move(type)), text_(std::move(text)) {}

std::unique_ptr<Event> LoadErrorEvent::clone() const {
    // The copy constructor brings along the dispatch state of the original, so it is reset to let
    // the clone be dispatched afresh.
    auto copy = std::make_unique<LoadErrorEvent>(*this);
    copy->resetDispatchState();
    return copy;
}

std::string LoadErrorEvent::toString() const {
    return formatToString("IOErrorEvent", {{"text", "\"" + text_ + "\""}});
}

UncaughtErrorEvent::UncaughtErrorEvent(int errorId, std::string message, std::string stack)
    : Event(UNCAUGHT_ERROR, false, true),
      errorId_(errorId),
      message_(std::move(message)),
      stack_(std::move(stack)) {}

std::unique_ptr<Event> UncaughtErrorEvent::clone() const {
    auto copy = std::make_unique<UncaughtErrorEvent>(*this);
    // Reset for the same reason as in LoadErrorEvent::clone.
    copy->resetDispatchState();
    return copy;
}

std::string UncaughtErrorEvent::toString() const {
    return formatToString("UncaughtErrorEvent", {{"errorID", std::to_string(errorId_)},
                                                 {"text", "\"" + message_ + "\""}});
}

}  // namespace runtime
