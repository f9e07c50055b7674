#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runtime {
namespace {

constexpr int kPasses = 3;
constexpr int kLargeArea = 250000;  // pixels; larger planes blur at half resolution at least

struct PixelPlane {
    std::uint8_t* data;
    int width;
    int height;
    int stride;    // bytes per row
    int channels;  // 4 (premultiplied ARGB) or 1 (alpha)
};

// A plane in a plain buffer of its own (rows packed, no padding).
struct Buffer {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0, ch = 0;
    std::uint8_t* row(int y) { return px.data() + static_cast<std::size_t>(y) * w * ch; }
    const std::uint8_t* row(int y) const {
        return px.data() + static_cast<std::size_t>(y) * w * ch;
    }
};

// One vertical pass, row by row with a running sum per column byte; outside counts as
// transparent. The loops run over plain byte rows so the compiler vectorises them.
void addRow(std::uint32_t* __restrict sum, const std::uint8_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) sum[i] += s[i];
}
void subtractRow(std::uint32_t* __restrict sum, const std::uint8_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) sum[i] -= s[i];
}
void divideRow(std::uint8_t* __restrict d, const std::uint32_t* __restrict sum, int n, float inv) {
    for (int i = 0; i < n; ++i)
        d[i] = static_cast<std::uint8_t>(
            static_cast<float>(static_cast<std::int32_t>(sum[i])) * inv + 0.5f);
}

void passV(const Buffer& src, Buffer& dst, int r, std::vector<std::uint32_t>& sums) {
    const int n = src.w * src.ch, h = src.h;
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    sums.assign(static_cast<std::size_t>(n), 0);
    for (int y = 0; y < std::min(r, h); ++y) addRow(sums.data(), src.row(y), n);
    for (int y = 0; y < h; ++y) {
        if (y + r < h) addRow(sums.data(), src.row(y + r), n);
        if (y - r - 1 >= 0) subtractRow(sums.data(), src.row(y - r - 1), n);
        divideRow(dst.row(y), sums.data(), n, inv);
    }
}

// Swaps rows and columns (pixels of T), in blocks for the cache.
template <class T>
void transpose(const Buffer& src, Buffer& dst) {
    dst.w = src.h;
    dst.h = src.w;
    dst.ch = src.ch;
    dst.px.resize(src.px.size());
    const T* __restrict s = reinterpret_cast<const T*>(src.px.data());
    T* __restrict d = reinterpret_cast<T*>(dst.px.data());
    const std::size_t w = static_cast<std::size_t>(src.w), h = static_cast<std::size_t>(src.h);
    constexpr std::size_t kBlock = 32;
    for (std::size_t by = 0; by < h; by += kBlock)
        for (std::size_t bx = 0; bx < w; bx += kBlock) {
            const std::size_t ye = std::min(by + kBlock, h), xe = std::min(bx + kBlock, w);
            for (std::size_t y = by; y < ye; ++y)
                for (std::size_t x = bx; x < xe; ++x) d[x * h + y] = s[y * w + x];
        }
}

#if defined(__SSE2__)
// Bytes swap rows and columns sixteen by sixteen: each round of interleaving row i with row
// i + 8 turns the bits of a byte's place (four of row, four of column) by one, so four rounds
// swap them.
void transposeBytes(const Buffer& src, Buffer& dst) {
    dst.w = src.h;
    dst.h = src.w;
    dst.ch = 1;
    dst.px.resize(src.px.size());
    const std::size_t w = static_cast<std::size_t>(src.w), h = static_cast<std::size_t>(src.h);
    const std::uint8_t* s = src.px.data();
    std::uint8_t* d = dst.px.data();
    constexpr std::size_t kBlock = 16;
    const std::size_t fullRows = h - h % kBlock, fullCols = w - w % kBlock;
    for (std::size_t by = 0; by < fullRows; by += kBlock)
        for (std::size_t bx = 0; bx < fullCols; bx += kBlock) {
            __m128i r[kBlock];
            for (std::size_t i = 0; i < kBlock; ++i)
                r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (by + i) * w + bx));
            for (int round = 0; round < 4; ++round) {
                __m128i t[kBlock];
                for (std::size_t i = 0; i < kBlock / 2; ++i) {
                    t[2 * i] = _mm_unpacklo_epi8(r[i], r[i + 8]);
                    t[2 * i + 1] = _mm_unpackhi_epi8(r[i], r[i + 8]);
                }
                std::copy(t, t + kBlock, r);
            }
            for (std::size_t i = 0; i < kBlock; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + (bx + i) * h + by), r[i]);
        }
    // The rest, along the right and bottom edges.
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t from = y < fullRows ? fullCols : 0;
        for (std::size_t x = from; x < w; ++x) d[x * h + y] = s[y * w + x];
    }
}
#endif

void transposeAny(const Buffer& src, Buffer& dst) {
    if (src.ch == 4)
        transpose<std::uint32_t>(src, dst);
    else
#if defined(__SSE2__)
        transposeBytes(src, dst);
#else
        transpose<std::uint8_t>(src, dst);
#endif
}

void verticalPasses(Buffer& b, Buffer& tmp, int r, std::vector<std::uint32_t>& sums) {
    tmp.w = b.w, tmp.h = b.h, tmp.ch = b.ch;
    tmp.px.resize(b.px.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        passV(b, tmp, r, sums);
        std::swap(b.px, tmp.px);
    }
}

void blurBuffer(Buffer& b, int rx, int ry) {
    Buffer tmp;
    std::vector<std::uint32_t> sums;
    if (ry > 0) verticalPasses(b, tmp, ry, sums);
    if (rx > 0) {
        // Horizontal passes as vertical ones on the transposed plane.
        Buffer t;
        transposeAny(b, t);
        verticalPasses(t, tmp, rx, sums);
        transposeAny(t, b);
    }
}

Buffer copyOf(const PixelPlane& p) {
    Buffer b{std::vector<std::uint8_t>(static_cast<std::size_t>(p.width) * p.height * p.channels),
             p.width, p.height, p.channels};
    for (int y = 0; y < p.height; ++y)
        std::memcpy(b.row(y), p.data + static_cast<std::ptrdiff_t>(y) * p.stride,
                    static_cast<std::size_t>(p.width) * p.channels);
    return b;
}

// Draws src over the whole of dst, scaled by k, with Cairo's bilinear filter.
void scaleInto(cairo_surface_t* dst, cairo_surface_t* src, double k) {
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
}

void blurInPlace(cairo_surface_t* img, int rx, int ry) {
    cairo_surface_flush(img);
    const PixelPlane p{cairo_image_surface_get_data(img), cairo_image_surface_get_width(img),
                       cairo_image_surface_get_height(img), cairo_image_surface_get_stride(img),
                       cairo_image_surface_get_format(img) == CAIRO_FORMAT_A8 ? 1 : 4};
    Buffer b = copyOf(p);
    blurBuffer(b, rx, ry);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.data + static_cast<std::ptrdiff_t>(y) * p.stride, b.row(y),
                    static_cast<std::size_t>(p.width) * p.channels);
    cairo_surface_mark_dirty(img);
}

}  // namespace

int blurRadius(double amount, int quality) {
    if (!(amount > 1)) return 0;
    const double q = std::clamp(quality, 1, 15);
    const double w = std::sqrt(q * (amount * amount - 1) / kPasses + 1);
    return std::max(0, static_cast<int>(std::lround((w - 1) / 2)));
}

void boxBlur(cairo_surface_t* image, int rx, int ry) {
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    if ((rx <= 0 && ry <= 0) || w <= 0 || h <= 0) return;
    const int r = std::max(rx, ry);
    const bool large = w * h >= kLargeArea;
    int factor = r >= 12 || (large && r >= 3) ? 4 : (r >= 4 || large) ? 2 : 1;
    if (w < factor * 4 || h < factor * 4) factor = 1;
    if (factor == 1) return blurInPlace(image, rx, ry);

    // Halving (twice for a quarter) blurs by about the factor itself.
    cairo_surface_t* small = nullptr;
    cairo_surface_t* from = image;
    int sw = w, sh = h;
    for (int f = 1; f < factor; f *= 2) {
        sw = (sw + 1) / 2, sh = (sh + 1) / 2;
        cairo_surface_t* half =
            cairo_image_surface_create(cairo_image_surface_get_format(image), sw, sh);
        scaleInto(half, from, 0.5);
        if (small) cairo_surface_destroy(small);
        small = from = half;
    }
    blurInPlace(small, rx / factor, ry / factor);
    cairo_surface_mark_dirty(image);
    scaleInto(image, small, static_cast<double>(w) / sw);
    cairo_surface_destroy(small);
}

}  // namespace runtime
