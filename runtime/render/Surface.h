#pragma once
// An owned Cairo ARGB32 image surface (premultiplied pixels), with PNG load and save.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace runtime {

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height);  // transparent black
    // Takes over one reference of an image surface.
    static Surface adopt(cairo_surface_t* surface);
    // Logs an error and gives nothing when the file is missing or not a PNG, and, before
    // decoding anything, when its header gives a side over kMaxPngSide or more than
    // kMaxPngPixels pixels.
    static std::optional<Surface> loadPng(const std::filesystem::path& path);
    static constexpr std::uint32_t kMaxPngSide = 16384;
    static constexpr std::uint64_t kMaxPngPixels = std::uint64_t(1) << 25;  // 128 MB of pixels

    bool writePng(const std::filesystem::path& path) const;  // false (logged) on failure

    explicit operator bool() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    int stride() const;  // bytes per row
    cairo_surface_t* cairo() const { return surface_.get(); }

    // Premultiplied 0xAARRGGBB; call flush() after drawing with Cairo and markDirty() after
    // writing pixels directly.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    void flush() const;
    void markDirty();
    void clear(std::uint32_t argb = 0);

    Surface copy() const;

  private:
    struct Release {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::unique_ptr<cairo_surface_t, Release> surface_;
};

}  // namespace runtime
