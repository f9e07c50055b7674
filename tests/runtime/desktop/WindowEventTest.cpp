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

    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    EXPECT_FALSE(translateEvent(e, 100, 100));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    w = translateEvent(e, 200, 100);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::PointerDown);
    EXPECT_DOUBLE_EQ(w->x, 100);
    EXPECT_DOUBLE_EQ(w->y, 25);
    EXPECT_GE(w->pointerId, 1);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    w = translateEvent(e, 1, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type, T::KeyDown);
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

TEST(WindowEvent, KeyCodes) {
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
