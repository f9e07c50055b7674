/*
 * Turns SDL events into WindowEvent values and maps SDL keys to the stage's key codes.
 * translateEvent hands the event to translateOne, which picks the kind and fills in its fields
 * through small builders, then stamps the result with the window id that windowOf finds. An event
 * the stage does not take comes back empty and gets no id. No state is kept between events, so the
 * caller passes the window size each time.
 */
#include "runtime/desktop/WindowEvent.h"

namespace runtime {
namespace {

WindowEvent pointer(WindowEvent::Type type, double x, double y, int id) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    return e;
}

WindowEvent key(WindowEvent::Type type, const SDL_KeyboardEvent& k) {
    WindowEvent e;
    e.type = type;
    e.keyCode = stageKeyCode(k.keysym.sym);
    const SDL_Keycode sym = k.keysym.sym;
    // Printable ASCII key symbols double as character codes. The symbol names the key and not the
    // typed text, so Shift+A still gives 97 ('a'), with shift set; typed text comes separately as
    // TextInput.
    if (sym >= 32 && sym < 127) e.charCode = static_cast<std::uint32_t>(sym);
    if (sym == SDLK_RETURN) e.charCode = 13;
    e.shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    e.ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    e.alt = (k.keysym.mod & KMOD_ALT) != 0;
    return e;
}

WindowEvent simple(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

}  // namespace

int stageKeyCode(SDL_Keycode k) {
    // SDL numbers letters, digits and F1 to F12 consecutively, so each range maps by its offset:
    // SDLK_c gives 'A' + 2 = 67 and SDLK_F5 gives 112 + 4 = 116.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
            return kBackKeyCode;
        case SDLK_AC_BACK:
            return kBackKeyCode;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_SPACE:
            return 32;
        case SDLK_DELETE:
            return 46;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_HOME:
            return 36;
        case SDLK_END:
            return 35;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        default:
            return 0;
    }
}

namespace {
std::optional<WindowEvent> translateOne(const SDL_Event& ev, int windowWidth, int windowHeight) {
    using T = WindowEvent::Type;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return pointer(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                           ev.button.x, ev.button.y, 0);
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return pointer(T::PointerMove, ev.motion.x, ev.motion.y, 0);
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so it is negated back: a flipped y of -2
            // becomes 2 notches, which makes 6 lines.
            const int notches =
                ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            if (notches == 0) return std::nullopt;  // a sideways scroll
            WindowEvent e = pointer(T::Wheel, ev.wheel.mouseX, ev.wheel.mouseY, 0);
            e.wheelDelta = notches * kWheelLinesPerNotch;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const T t = ev.type == SDL_FINGERDOWN ? T::PointerDown
                        : ev.type == SDL_FINGERUP ? T::PointerUp
                                                  : T::PointerMove;
            // Touch positions come as fractions of the window: 0.25 in a window 800 pixels wide is
            // x = 200. The id keeps the low 16 bits and adds 1, so it runs from 1 to 65536 and
            // cannot collide with the mouse's 0.
            return pointer(t, ev.tfinger.x * windowWidth, ev.tfinger.y * windowHeight,
                           static_cast<int>(ev.tfinger.fingerId & 0xffff) + 1);
        }
        case SDL_KEYDOWN:
            return key(T::KeyDown, ev.key);
        case SDL_KEYUP:
            return key(T::KeyUp, ev.key);
        case SDL_TEXTINPUT: {
            WindowEvent e = simple(T::TextInput);
            e.text = ev.text.text;
            return e;
        }
        // SDL_QUIT belongs to no window, so its Close carries windowId 0, while
        // SDL_WINDOWEVENT_CLOSE names the window to close.
        case SDL_QUIT:
            return simple(T::Close);
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return simple(T::FocusLost);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return simple(T::FocusGained);
                case SDL_WINDOWEVENT_CLOSE:
                    return simple(T::Close);
                case SDL_WINDOWEVENT_EXPOSED:
                    return simple(T::Exposed);
                // SDL sends this for size changes made by the program as well as by the user.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent e = simple(T::Resized);
                    e.x = ev.window.data1;
                    e.y = ev.window.data2;
                    return e;
                }
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

// SDL keeps the window id in a different member of the event union for each type, so the type has
// to be checked before reading it. Types not listed, touches and SDL_QUIT among them, give 0.
std::uint32_t windowOf(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return ev.button.windowID;
        case SDL_MOUSEMOTION:
            return ev.motion.windowID;
        case SDL_MOUSEWHEEL:
            return ev.wheel.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return ev.key.windowID;
        case SDL_TEXTINPUT:
            return ev.text.windowID;
        case SDL_WINDOWEVENT:
            return ev.window.windowID;
        default:
            return 0;
    }
}
}  // namespace

std::optional<WindowEvent> translateEvent(const SDL_Event& event, int windowWidth,
                                          int windowHeight) {
    auto e = translateOne(event, windowWidth, windowHeight);
    if (e) e->windowId = windowOf(event);
    return e;
}

}  // namespace runtime
