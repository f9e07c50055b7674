/*
 * Turns JPEG files into opaque bitmap pixels, and surfaces into JPEG files, through the TurboJPEG
 * calls. Loading and writing both pass through a packed RGB buffer of three bytes per pixel with
 * no row padding. Both log a failure and report it as null or false rather than throwing it on.
 */
#include "runtime/art/JpegData.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/Surface.h"

namespace runtime {

namespace {

// Destroys the codec handle on every return path, and cannot be copied because two owners would
// destroy it twice. The handle is null when its init call failed, so callers test h first.
struct Handle {
    explicit Handle(tjhandle h) : h(h) {}
    ~Handle() {
        if (h) tjDestroy(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    tjhandle h;
};

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

bool looksLikeJpeg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    // A file shorter than three bytes puts the stream in a failed state, so it gives false.
    return in && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

std::shared_ptr<BitmapData> loadJpegData(const std::filesystem::path& path) {
    const auto bytes = readAll(path);
    if (bytes.empty()) {
        logError("picture", "cannot read " + path.string());
        return nullptr;
    }
    Handle d(tjInitDecompress());
    int w = 0, h = 0, sub = 0, space = 0;
    if (!d.h || tjDecompressHeader3(d.h, bytes.data(), bytes.size(), &w, &h, &sub, &space) != 0 ||
        w <= 0 || h <= 0) {
        logError("picture", "not a JPEG: " + path.string());
        return nullptr;
    }
    // Checked from the header alone, before any pixel buffer is allocated; the product is taken in
    // 64 bits so it cannot wrap.
    if (static_cast<std::uint32_t>(w) > Surface::kMaxPngSide ||
        static_cast<std::uint32_t>(h) > Surface::kMaxPngSide ||
        std::uint64_t(w) * std::uint64_t(h) > Surface::kMaxPngPixels) {
        logError("picture", "JPEG too large: " + path.string());
        return nullptr;
    }
    std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
    if (tjDecompress2(d.h, bytes.data(), bytes.size(), rgb.data(), w, 0, h, TJPF_RGB, 0) != 0) {
        logError("picture",
                 std::string("cannot decode ") + path.string() + ": " + tjGetErrorStr2(d.h));
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    // Red 0x12, green 0x34 and blue 0x56 become 0xFF123456.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | (std::uint32_t(rgb[i * 3]) << 16) |
                    (std::uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    return std::make_shared<BitmapData>(w, h, std::move(pixels), false);
}

bool writeJpeg(const Surface& surface, const std::filesystem::path& path, int quality,
               std::uint32_t background) {
    const int w = surface.width(), h = surface.height();
    std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB over the background.
            const std::uint32_t p = surface.pixel(x, y);
            const std::uint32_t a = p >> 24;
            auto* out = &rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c) {
                // Gives 16, 8 and 0, so the bytes come out as red, green, blue.
                const int shift = 16 - 8 * c;
                const std::uint32_t src = (p >> shift) & 0xFF;
                const std::uint32_t bg = (background >> shift) & 0xFF;
                // The source is already multiplied by its alpha, so only the background is
                // weighted. Half-transparent red 0x80800000 over white gives red 128 + 255 * 127 /
                // 255 = 255 and green 0 + 127 = 127.
                out[c] = static_cast<unsigned char>(src + bg * (255 - a) / 255);
            }
        }
    }
    Handle e(tjInitCompress());
    // Starting from null makes the encoder allocate the buffer, which must go back through tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (!e.h || tjCompress2(e.h, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, quality,
                            TJFLAG_ACCURATEDCT) != 0) {
        logError("picture", "cannot encode " + path.string());
        if (jpeg) tjFree(jpeg);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    tjFree(jpeg);
    if (!out) logError("picture", "cannot write " + path.string());
    return static_cast<bool>(out);
}

}  // namespace runtime
