/*
 * Implements the status notice that ExtensionContext dispatches, with its copying and text form.
 */
#include "runtime/extensions/StatusEvent.h"

namespace runtime {

StatusEvent::StatusEvent(std::string code, std::string level, std::string type)
    : Event(std::move(type)), code_(std::move(code)), level_(std::move(level)) {}

std::unique_ptr<Event> StatusEvent::clone() const {
    auto copy = std::make_unique<StatusEvent>(*this);
    // The copy constructor also takes over the dispatch state, which a fresh event must not keep.
    copy->resetDispatchState();
    return copy;
}

std::string StatusEvent::toString() const {
    return formatToString("StatusEvent",
                          {{"code", "\"" + code_ + "\""}, {"level", "\"" + level_ + "\""}});
}

}  // namespace runtime
