/*
 * Wraps a Cairo image surface in an owning handle and moves pixels between it, PNG files and
 * direct memory access. Loading reads the header first, checks the size, rewinds and only then
 * lets Cairo decode through the same descriptor. Code that touches pixels by row has to flush
 * before and mark dirty after, as clear and copy do; an empty handle has size 0 and is checked for
 * by most methods, but not by row.
 */
#include "runtime/render/Surface.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/core/Log.h"

namespace runtime {

// Sides below 1 become 1, so a 0 x 50 request gives a 1 x 50 surface.
Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1,
                                          height > 0 ? height : 1)) {}

Surface Surface::adopt(cairo_surface_t* surface) {
    Surface s;
    s.surface_.reset(surface);
    return s;
}

namespace {

// Closes the file when it goes.
struct File {
    int fd;
    ~File() {
        if (fd >= 0) ::close(fd);
    }
};

// Cairo's reader: exactly `length` bytes from the file.
cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
    const int fd = static_cast<const File*>(closure)->fd;
    while (length > 0) {
        const ssize_t n = ::read(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        // Cairo asks for an exact count, so the end of the file (0) before it is reached is an
        // error too.
        if (n <= 0) return CAIRO_STATUS_READ_ERROR;
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t bigEndian(const unsigned char* p) {
    // The bytes 00 00 01 02 give 258. Widening comes before the shift because a byte of 0x80 or
    // more moved up by 24 would not fit in an int.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The size the PNG's header gives, read before anything is decoded; nullopt when the file
// does not start as a PNG does.
std::optional<std::pair<std::uint32_t, std::uint32_t>> headerSize(File& file) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    unsigned char head[24];
    const cairo_status_t st = readFrom(&file, head, sizeof head);
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (st != CAIRO_STATUS_SUCCESS || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return std::pair{bigEndian(head + 16), bigEndian(head + 20)};
}

}  // namespace

std::optional<Surface> Surface::loadPng(const std::filesystem::path& path) {
    File file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        logError("render", "cannot read PNG " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    const auto size = headerSize(file);
    if (!size) {
        logError("render", "cannot read PNG " + path.string() + ": not a PNG file");
        return std::nullopt;
    }
    const auto [width, height] = *size;
    // The product is taken in 64 bits so it cannot wrap. 8192 x 4096 is exactly 2^25 and passes;
    // 16384 x 16384 has allowed sides but 2^28 pixels, and is refused.
    if (width > kMaxPngSide || height > kMaxPngSide ||
        std::uint64_t(width) * height > kMaxPngPixels) {
        logError("render", "PNG " + path.string() + " is too large to load (" +
                               std::to_string(width) + " x " + std::to_string(height) + " pixels)");
        return std::nullopt;
    }
    // The header check consumed 24 bytes, and Cairo's decoder needs the file from its signature
    // on.
    if (::lseek(file.fd, 0, SEEK_SET) != 0) {
        logError("render", "cannot read PNG " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readFrom, &file);
    // Cairo reports failure through the status of the surface it returns, never through null, so
    // the failed one is still destroyed here.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        logError("render", "cannot read PNG " + path.string() + ": " +
                               cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    // adopt takes over the only reference, so this path must not destroy s; the conversion below
    // keeps ownership and does.
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return adopt(s);
    // RGB24 and A8 PNGs are converted so every surface has one pixel format.
    Surface out(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(out.cairo());
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
}

bool Surface::writePng(const std::filesystem::path& path) const {
    if (!surface_) return false;
    std::error_code ec;
    // An error here is left to the write that follows, which fails and is logged if the folder is
    // not there.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const cairo_status_t st = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        logError("render", "cannot write PNG " + path.string() + ": " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

int Surface::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0;
}
int Surface::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0;
}
int Surface::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0;
}

// Needs a surface and a y within the height; neither is checked. The stride counts bytes, so it is
// added before the cast to pixels.
std::uint32_t* Surface::row(int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()) +
                                            static_cast<std::ptrdiff_t>(y) * stride());
}
const std::uint32_t* Surface::row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_.get()) +
                                                  static_cast<std::ptrdiff_t>(y) * stride());
}

std::uint32_t Surface::pixel(int x, int y) const {
    // Outside the surface, or without one, a pixel reads as transparent black.
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return row(y)[x];
}

void Surface::setPixel(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
    row(y)[x] = argb;
}

void Surface::flush() const {
    if (surface_) cairo_surface_flush(surface_.get());
}
void Surface::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_.get());
}

void Surface::clear(std::uint32_t argb) {
    if (!surface_) return;
    flush();
    const int w = width(), h = height();
    // Filled row by row because a stride may be longer than the width.
    for (int y = 0; y < h; ++y) std::fill_n(row(y), w, argb);
    markDirty();
}

// A deep copy: later drawing in either surface leaves the other as it was.
Surface Surface::copy() const {
    if (!surface_) return {};
    Surface out(width(), height());
    flush();
    for (int y = 0; y < height(); ++y)
        std::memcpy(out.row(y), row(y), static_cast<std::size_t>(width()) * 4);
    out.markDirty();
    return out;
}

}  // namespace runtime
