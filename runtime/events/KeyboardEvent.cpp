/*
 * Adds key codes and modifier flags to the base event, and carries them through copying and text
 * output.
 */
#include "runtime/events/KeyboardEvent.h"

namespace runtime {

// charCode comes before keyCode, the reverse of Stage::keyDown(), and both have the same type, so
// swapped arguments would still compile.
KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable,
                             std::uint32_t charCode_, std::uint32_t keyCode_)
    : Event(std::move(type), bubbles, cancelable), charCode(charCode_), keyCode(keyCode_) {}

std::unique_ptr<Event> KeyboardEvent::clone() const {
    // Copies as KeyboardEvent; the base clone() would lose the key data.
    auto copy = std::make_unique<KeyboardEvent>(*this);
    copy->resetDispatchState();
    return copy;
}

std::string KeyboardEvent::toString() const {
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return formatToString("KeyboardEvent", {{"charCode", std::to_string(charCode)},
                                            {"keyCode", std::to_string(keyCode)},
                                            {"ctrlKey", flag(ctrlKey)},
                                            {"altKey", flag(altKey)},
                                            {"shiftKey", flag(shiftKey)}});
}

}  // namespace runtime
