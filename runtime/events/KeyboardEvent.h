#pragma once
// Key events. The device back key has its own code; the desktop maps Escape to it.
#include <cstdint>

#include "runtime/events/Event.h"

namespace runtime {

namespace Keyboard {
inline constexpr std::uint32_t BACK = 16777238;
inline constexpr std::uint32_t MENU = 16777234;
inline constexpr std::uint32_t SEARCH = 16777247;
inline constexpr std::uint32_t ESCAPE = 27;
inline constexpr std::uint32_t ENTER = 13;
inline constexpr std::uint32_t SPACE = 32;
// The desktop stands in for device keys: Escape is the back key.
constexpr std::uint32_t fromDesktopKey(std::uint32_t code) {
    return code == ESCAPE ? BACK : code;
}
}  // namespace Keyboard

class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = true,
                           std::uint32_t charCode = 0, std::uint32_t keyCode = 0);

    std::uint32_t charCode = 0;
    std::uint32_t keyCode = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace runtime
