/*
 * Opens an SDL window with a renderer, keeps the current frame in a streaming texture and turns
 * SDL events into WindowEvents. present() uploads the changed pixels, computes the viewport and
 * draws the texture scaled into the window. That viewport is kept for mapping pointer input. The
 * cached width and height are in window units and are read back from SDL, not assumed from
 * requests.
 */
#include "runtime/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"

namespace runtime {

Window::Window(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("window", std::string("cannot start the video system: ") + SDL_GetError());
        return;
    }
    // Set before the window is created, so the destructor balances the start even when a later
    // step fails. SDL counts subsystem starts, so several windows can live side by side.
    sdlStarted_ = true;
    // SDL reads this hint when a texture is created, so it has to be set before the first
    // ensureTexture().
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        logError("window", std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing where no accelerated driver is available.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logError("window", std::string("cannot create a renderer: ") + SDL_GetError());
        // A window without a renderer cannot show anything; dropping it makes isOpen() stand for
        // both.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    SDL_GetWindowSize(window_, &width_, &height_);
}

Window::~Window() {
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::uint32_t Window::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool Window::ensureTexture(int w, int h) {
    // A failed creation leaves texture_ null, so the next call tries again even though the size
    // was recorded.
    if (texture_ && textureWidth_ == w && textureHeight_ == h) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureWidth_ = w;
    textureHeight_ = h;
    if (!texture_) logError("window", std::string("cannot create a texture: ") + SDL_GetError());
    // Also true after a failure; present() therefore checks texture_ itself.
    return true;
}

void Window::placeBeside(Window& other) {
    if (!isOpen() || !other.isOpen()) return;
    SDL_Rect display{};
    // Usable bounds leave out taskbars and docks, and may start at a nonzero x or y on a second
    // display.
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(other.window_), &display) != 0) return;
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(other.window_, &ox, &oy);
    SDL_GetWindowSize(other.window_, &ow, &oh);
    constexpr int kGap = 12;
    // Lines the tops up but keeps the window on the display: with 1080 usable rows from 0, a
    // height of 300 and oy 900, y becomes 780. The inner max keeps the clamp's upper bound from
    // falling below its lower one when the window is taller than the display.
    const int y = std::clamp(oy, display.y, std::max(display.y, display.y + display.h - height_));
    // With ox 100, ow 1024 and a width of 400 the pair ends at 1536, which fits a display 1920
    // wide, so this window goes to x 1136.
    if (ox + ow + kGap + width_ <= display.x + display.w) {
        SDL_SetWindowPosition(window_, ox + ow + kGap, y);
    } else if (ox - kGap - width_ >= display.x) {
        SDL_SetWindowPosition(window_, ox - kGap - width_, y);
    } else if (ow + kGap + width_ <= display.w) {
        // Neither side has room where the other stands: the pair is centred side by side.
        const int left = display.x + (display.w - ow - kGap - width_) / 2;
        // On a display 1500 wide, windows of 1024 and 400 need 1436 with the gap, so they start at
        // 32 and 1068. When even this does not fit, neither window is moved.
        SDL_SetWindowPosition(other.window_, left, oy);
        SDL_SetWindowPosition(window_, left + ow + kGap, y);
    }
}

void Window::setSize(int width, int height) {
    if (!isOpen() || width < 1 || height < 1) return;
    SDL_SetWindowSize(window_, width, height);
    // The system may grant another size than the one asked for, so the real one is read back.
    SDL_GetWindowSize(window_, &width_, &height_);
}

void Window::present(const Surface& frame, ScaleMode mode, StageAlign align,
                     const std::vector<PixelRect>* changed) {
    if (!isOpen() || !frame) return;
    const bool fresh = ensureTexture(frame.width(), frame.height());
    if (!texture_) return;
    frame.flush();
    // A new texture has no earlier content to build on, so the list of changes is not enough for
    // it.
    if (fresh || !changed) {
        SDL_UpdateTexture(texture_, nullptr, frame.row(0), frame.stride());
        // Widened before multiplying, so the product is computed in 64 bits.
        uploaded_ += static_cast<std::uint64_t>(frame.width()) * frame.height();
    } else {
        for (const PixelRect& r : *changed) {
            const int x = std::clamp(r.x, 0, frame.width()), y = std::clamp(r.y, 0, frame.height());
            // The size is measured from the clamped corner: a rectangle from x -5 to 10 becomes x
            // 0 with width 10, not 15.
            const SDL_Rect rect{x, y, std::min(r.right(), frame.width()) - x,
                                std::min(r.bottom(), frame.height()) - y};
            if (rect.w <= 0 || rect.h <= 0) continue;
            // The source starts at the rectangle's first pixel, while the stride stays that of a
            // whole frame row.
            SDL_UpdateTexture(texture_, &rect, frame.row(y) + x, frame.stride());
            uploaded_ += static_cast<std::uint64_t>(rect.w) * rect.h;
        }
    }
    // The viewport is in window coordinates (those of pointer events); the output may have
    // more pixels on a high-density screen.
    SDL_GetWindowSize(window_, &width_, &height_);
    // Window units stand in for pixels if the output size cannot be read.
    int outW = width_;
    int outH = height_;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    viewport_ = computeViewport(mode, width_, height_, frame.width(), frame.height(), align);
    // Pixels per window unit: a window 1000 wide with 2000 output pixels gives 2, so an offset of
    // 125 is drawn at pixel 250 while viewport_ keeps 125 for pointer input.
    const double kx = width_ > 0 ? static_cast<double>(outW) / width_ : 1.0;
    const double ky = height_ > 0 ? static_cast<double>(outH) / height_ : 1.0;
    SDL_Rect dst{static_cast<int>(std::lround(viewport_.offsetX * kx)),
                 static_cast<int>(std::lround(viewport_.offsetY * ky)),
                 static_cast<int>(std::lround(frame.width() * viewport_.scaleX * kx)),
                 static_cast<int>(std::lround(frame.height() * viewport_.scaleY * ky))};
    // Clearing paints the bars around the stage black; it is needed every time, as SDL does not
    // keep the back buffer's content after a present.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

Surface Window::readBack() {
    int outW = 0;
    int outH = 0;
    // The texture is drawn 1:1 from the top-left corner, so an output smaller than it would cut
    // pixels off.
    if (!texture_ || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 ||
        outW < textureWidth_ || outH < textureHeight_)
        return {};
    Surface s(textureWidth_, textureHeight_);
    const SDL_Rect rect{0, 0, textureWidth_, textureHeight_};
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &rect);
    // Reads what was just drawn, before any present; the picture on screen stays as it was.
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, s.row(0), s.stride()) !=
        0) {
        logError("window", std::string("cannot read the window back: ") + SDL_GetError());
        return {};
    }
    // The pixels were written directly through row(0), so the surface has to be told that they
    // changed.
    s.markDirty();
    return s;
}

void Window::pumpEvents(double timeoutMs, const std::function<void(const WindowEvent&)>& handler) {
    if (!sdlStarted_) return;
    SDL_Event ev;
    // Rounded up so that 0.3 ms waits 1 ms instead of spinning through empty turns. Overdue times
    // give 0, and long ones are cut to one second.
    const int wait = static_cast<int>(std::clamp(std::ceil(timeoutMs), 0.0, 1000.0));
    // A wait of 0 only polls, so due work is not held up.
    bool got = wait > 0 ? SDL_WaitEventTimeout(&ev, wait) != 0 : SDL_PollEvent(&ev) != 0;
    while (got) {
        // The queue is shared by all SDL windows, so this may be another window's event; asking
        // for this window's own size is right either way. It comes before translateEvent, which is
        // given that size.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SDL_GetWindowSize(window_, &width_, &height_);
        if (const auto we = translateEvent(ev, width_, height_)) handler(*we);
        // The rest of the queue is drained without waiting, so one turn handles all pending input.
        got = SDL_PollEvent(&ev) != 0;
    }
}

}  // namespace runtime
