/*
 * Feeds hand-built SDL events to translateEvent and checks the window event that comes out, or
 * that none does when the input is to be ignored. The two numbers passed along are the window's
 * size, which turns SDL's relative touch positions into pixels. Key codes have their own table,
 * checked directly through stageKeyCode.
 */
#include "runtime/desktop/WindowEvent.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using T = WindowEvent::Type;

TEST(WindowEvent, TranslatesInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12;
    e.button.y = 34;
    auto w = translateEvent(e, 100, 100);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::PointerDown);
    EXPECT_EQ(w->x, 12);
    EXPECT_EQ(w->pointerId, 0);

    // A touch also arrives as a finger event, so letting this copy through would report one press
    // twice.
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    EXPECT_FALSE(translateEvent(e, 100, 100));

    // SDL_Event is a union: without clearing it, bytes of the mouse event would be read as finger
    // fields.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    // Finger positions are fractions of the window: 0.5 * 200 = 100 and 0.25 * 100 = 25.
    w = translateEvent(e, 200, 100);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::PointerDown);
    EXPECT_DOUBLE_EQ(w->x, 100);
    EXPECT_DOUBLE_EQ(w->y, 25);
    // The mouse press above had id 0, so a finger must not share it.
    EXPECT_GE(w->pointerId, 1);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    w = translateEvent(e, 1, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::KeyDown);
    // Escape plays the part of the device's back key.
    EXPECT_EQ(w->keyCode, kBackKeyCode);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translateEvent(e, 1, 1)->type, T::FocusLost);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(translateEvent(e, 1, 1)->type, T::FocusGained);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(translateEvent(e, 1, 1)->type, T::Close);
}

// Uncovered, the window is drawn again: SDL's exposed event becomes Exposed, from its window.
TEST(WindowEvent, ExposedWindowsAskForTheirPictureAgain) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = 7;
    const auto w = translateEvent(e, 1, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::Exposed);
    EXPECT_EQ(w->windowId, 7u);
}

// The wheel at the pointer, in lines: positive away from the user, a flipped wheel turned
// back, a sideways scroll nothing.
TEST(WindowEvent, WheelScrollsLinesWhereThePointerIs) {
    const struct {
        int y;
        bool flipped;
        std::optional<int> delta;
    } rows[] = {
        {1, false, kWheelLinesPerNotch},
        {-2, false, -2 * kWheelLinesPerNotch},
        {1, true, -kWheelLinesPerNotch},
        {0, false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = 3;
        e.wheel.y = row.y;
        // The row without vertical movement scrolls sideways instead, so it tests a real
        // horizontal scroll and not an empty event.
        e.wheel.x = row.y == 0 ? 1 : 0;
        e.wheel.direction = row.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = 40;
        e.wheel.mouseY = 25;
        const auto w = translateEvent(e, 100, 100);
        // Both must be present or both absent; only then is it right to skip the row below when
        // there is no event.
        ASSERT_EQ(w.has_value(), row.delta.has_value());
        if (!w) continue;
        EXPECT_EQ(w->type, T::Wheel);
        EXPECT_EQ(w->wheelDelta, *row.delta);
        EXPECT_EQ(w->x, 40);
        EXPECT_EQ(w->y, 25);
        EXPECT_EQ(w->windowId, 3u);
    }
}

TEST(WindowEvent, KeyCodes) {
    // SDL's letter codes are lowercase (SDLK_a is 97), while the stage's are those of the
    // capitals, here 65. A key without a stage code gives 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 65},
        {SDLK_z, 90},
        {SDLK_5, 53},
        {SDLK_RETURN, 13},
        {SDLK_BACKSPACE, 8},
        {SDLK_LEFT, 37},
        {SDLK_ESCAPE, kBackKeyCode},
        {SDLK_F1, 112},
        {SDLK_CAPSLOCK, 0},
    };
    for (const auto& [sdl, code] : cases) EXPECT_EQ(stageKeyCode(sdl), code) << sdl;
}

}  // namespace
}  // namespace runtime
