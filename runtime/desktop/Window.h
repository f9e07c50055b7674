#pragma once
// A desktop window that shows stage frames through a streaming SDL texture.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/desktop/Viewport.h"
#include "runtime/desktop/WindowEvent.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/Surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace runtime {

class Window {
  public:
    struct Options {
        std::string title = "Quillvane";
        int width = 1024;
        int height = 600;
        bool resizable = true;
    };

    // Check isOpen(): a machine without a display logs an error and gives a closed window.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    std::uint32_t id() const;  // the window system's id; 0 when closed
    int width() const { return width_; }
    int height() const { return height_; }

    // Shows a frame of the stage placed by the scale mode; the rest of the window is black.
    // With `changed`, only those pixels of the frame go up to the window's texture (all of
    // them when the texture is new).
    void present(const Surface& frame, ScaleMode mode, StageAlign align = StageAlign::Center,
                 const std::vector<PixelRect>* changed = nullptr);
    // Pixels uploaded to the texture so far.
    std::uint64_t pixelsUploaded() const { return uploaded_; }
    // The texture's pixels as the window holds them, drawn back 1:1 (empty when there is no
    // texture or the window is smaller than it). Leaves the window to the next present().
    Surface readBack();
    // Resizes the window (sides under 1 are ignored); the window system confirms the size
    // with a resize event.
    void setSize(int width, int height);
    // Moves this window beside another: to its right where the display has room, else to its
    // left, else both side by side when they fit (a console must not cover the game).
    void placeBeside(Window& other);
    const Viewport& viewport() const { return viewport_; }

    // Waits up to timeoutMs for input, then hands over every pending event.
    void pumpEvents(double timeoutMs, const std::function<void(const WindowEvent&)>& handler);

  private:
    bool ensureTexture(int width, int height);  // true when the texture is new

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    Viewport viewport_;
    bool sdlStarted_ = false;
    std::uint64_t uploaded_ = 0;
};

}  // namespace runtime
