#pragma once
// Window input in a form the stage understands, translated from SDL events.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/events/KeyboardEvent.h"

namespace runtime {

// The device back key (Escape on the desktop).
inline constexpr int kBackKeyCode = static_cast<int>(Keyboard::BACK);
// The lines one notch of the mouse wheel scrolls.
inline constexpr int kWheelLinesPerNotch = 3;

struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,  // the mouse wheel over the window
        KeyDown,
        KeyUp,
        TextInput,
        FocusLost,
        FocusGained,
        Resized,
        Exposed,  // the window needs its picture again
        Close,
    };
    Type type = Type::PointerMove;
    double x = 0;  // window pixels for pointer and wheel events; width and height for Resized
    double y = 0;
    int wheelDelta = 0;  // Wheel: lines to scroll, positive away from the user (3 a notch)
    int pointerId = 0;   // 0: the mouse; touches count from 1
    int keyCode = 0;     // key codes as the stage's keyboard events carry them
    std::uint32_t charCode = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    std::string text;            // TextInput
    std::uint32_t windowId = 0;  // the SDL window it came from; 0 when none
};

// Maps an SDL key to the stage's key code (letters upper case, digits, arrows, Enter=13,
// Backspace=8, Tab=9, Space=32, Delete=46, Escape=the back key); 0 when it has none.
int stageKeyCode(SDL_Keycode key);

// Translates one SDL event; nothing for events the stage does not take. windowWidth and
// windowHeight turn normalised touch positions into window pixels.
[[nodiscard]] std::optional<WindowEvent> translateEvent(const SDL_Event& event, int windowWidth,
                                                        int windowHeight);

}  // namespace runtime
