#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace runtime {
namespace {

constexpr int kPasses = 3;
constexpr int kLargeArea = 250000;  // pixels; larger planes blur at half resolution

// A plane in a plain buffer of its own (rows packed, no padding).
struct Buffer {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0, ch = 0;
    std::uint8_t* row(int y) { return px.data() + static_cast<std::size_t>(y) * w * ch; }
};

// Rounded division by the window through a fixed-point reciprocal.
struct Divider {
    std::uint32_t inv;
    explicit Divider(int window) : inv((1u << 24) / static_cast<std::uint32_t>(window)) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        return static_cast<std::uint8_t>(
            std::min<std::uint64_t>(255, (static_cast<std::uint64_t>(sum) * inv + (1u << 23)) >> 24));
    }
};

// One horizontal pass: src rows to dst rows; outside the row counts as transparent.
void passH(const Buffer& src, Buffer& dst, int r) {
    const int w = src.w, ch = src.ch;
    const Divider div(2 * r + 1);
    for (int y = 0; y < src.h; ++y) {
        const std::uint8_t* s = src.px.data() + static_cast<std::size_t>(y) * w * ch;
        std::uint8_t* d = dst.row(y);
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int x = 0; x < std::min(r, w); ++x)
            for (int c = 0; c < ch; ++c) sum[c] += s[x * ch + c];
        for (int x = 0; x < w; ++x) {
            const int in = x + r, out = x - r - 1;
            for (int c = 0; c < ch; ++c) {
                if (in < w) sum[c] += s[in * ch + c];
                if (out >= 0) sum[c] -= s[out * ch + c];
                d[x * ch + c] = div(sum[c]);
            }
        }
    }
}

// One vertical pass, row by row with a running sum per column (cache friendly).
void passV(const Buffer& src, Buffer& dst, int r, std::vector<std::uint32_t>& sums) {
    const int n = src.w * src.ch, h = src.h;
    const Divider div(2 * r + 1);
    sums.assign(static_cast<std::size_t>(n), 0);
    auto srcRow = [&](int y) { return src.px.data() + static_cast<std::size_t>(y) * n; };
    for (int y = 0; y < std::min(r, h); ++y) {
        const std::uint8_t* s = srcRow(y);
        for (int i = 0; i < n; ++i) sums[i] += s[i];
    }
    for (int y = 0; y < h; ++y) {
        const int in = y + r, out = y - r - 1;
        if (in < h) {
            const std::uint8_t* s = srcRow(in);
            for (int i = 0; i < n; ++i) sums[i] += s[i];
        }
        if (out >= 0) {
            const std::uint8_t* s = srcRow(out);
            for (int i = 0; i < n; ++i) sums[i] -= s[i];
        }
        std::uint8_t* d = dst.row(y);
        for (int i = 0; i < n; ++i) d[i] = div(sums[i]);
    }
}

void blurBuffer(Buffer& b, int rx, int ry) {
    Buffer tmp{std::vector<std::uint8_t>(b.px.size()), b.w, b.h, b.ch};
    std::vector<std::uint32_t> sums;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (rx > 0) {
            passH(b, tmp, rx);
            std::swap(b.px, tmp.px);
        }
        if (ry > 0) {
            passV(b, tmp, ry, sums);
            std::swap(b.px, tmp.px);
        }
    }
}

// Averages factor x factor blocks of the plane.
Buffer shrink(const PixelPlane& p, int factor) {
    Buffer b;
    b.w = (p.width + factor - 1) / factor;
    b.h = (p.height + factor - 1) / factor;
    b.ch = p.channels;
    b.px.assign(static_cast<std::size_t>(b.w) * b.h * b.ch, 0);
    std::vector<std::uint32_t> acc(static_cast<std::size_t>(b.w) * b.ch);
    for (int sy = 0; sy < b.h; ++sy) {
        std::fill(acc.begin(), acc.end(), 0);
        const int rows = std::min(factor, p.height - sy * factor);
        for (int dy = 0; dy < rows; ++dy) {
            const std::uint8_t* s = p.data + static_cast<std::ptrdiff_t>(sy * factor + dy) * p.stride;
            for (int x = 0; x < p.width; ++x)
                for (int c = 0; c < b.ch; ++c) acc[(x / factor) * b.ch + c] += s[x * b.ch + c];
        }
        std::uint8_t* d = b.row(sy);
        for (int sx = 0; sx < b.w; ++sx) {
            const int cols = std::min(factor, p.width - sx * factor);
            const std::uint32_t count = static_cast<std::uint32_t>(cols * rows);
            for (int c = 0; c < b.ch; ++c)
                d[sx * b.ch + c] = static_cast<std::uint8_t>((acc[sx * b.ch + c] + count / 2) / count);
        }
    }
    return b;
}

// Scales the small buffer back over the plane, bilinearly (8-bit weights).
void grow(Buffer& small, const PixelPlane& p, int factor) {
    const int ch = p.channels;
    std::vector<int> x0(p.width), x1(p.width), wx(p.width);
    for (int x = 0; x < p.width; ++x) {
        const double fx = std::clamp((x + 0.5) / factor - 0.5, 0.0, small.w - 1.0);
        x0[x] = static_cast<int>(fx);
        x1[x] = std::min(x0[x] + 1, small.w - 1);
        wx[x] = static_cast<int>(std::lround((fx - x0[x]) * 256));
    }
    for (int y = 0; y < p.height; ++y) {
        const double fy = std::clamp((y + 0.5) / factor - 0.5, 0.0, small.h - 1.0);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, small.h - 1);
        const int wy = static_cast<int>(std::lround((fy - y0) * 256));
        const std::uint8_t* a = small.row(y0);
        const std::uint8_t* b = small.row(y1);
        std::uint8_t* d = p.data + static_cast<std::ptrdiff_t>(y) * p.stride;
        for (int x = 0; x < p.width; ++x) {
            const int i0 = x0[x] * ch, i1 = x1[x] * ch, fx = wx[x];
            for (int c = 0; c < ch; ++c) {
                const int top = a[i0 + c] * (256 - fx) + a[i1 + c] * fx;
                const int bottom = b[i0 + c] * (256 - fx) + b[i1 + c] * fx;
                d[x * ch + c] = static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
            }
        }
    }
}

}  // namespace

int blurRadius(double amount, int quality) {
    if (!(amount > 1)) return 0;
    const double q = std::clamp(quality, 1, 15);
    const double w = std::sqrt(q * (amount * amount - 1) / kPasses + 1);
    return std::max(0, static_cast<int>(std::lround((w - 1) / 2)));
}

void boxBlur(const PixelPlane& p, int rx, int ry) {
    if ((rx <= 0 && ry <= 0) || p.width <= 0 || p.height <= 0) return;
    const int r = std::max(rx, ry);
    const bool large = p.width * p.height >= kLargeArea;
    int factor = r >= 12 ? 4 : (r >= 4 || (large && r >= 2)) ? 2 : 1;
    if (p.width < factor * 4 || p.height < factor * 4) factor = 1;

    if (factor == 1) {
        Buffer b{std::vector<std::uint8_t>(static_cast<std::size_t>(p.width) * p.height * p.channels),
                 p.width, p.height, p.channels};
        for (int y = 0; y < p.height; ++y)
            std::memcpy(b.row(y), p.data + static_cast<std::ptrdiff_t>(y) * p.stride,
                        static_cast<std::size_t>(p.width) * p.channels);
        blurBuffer(b, rx, ry);
        for (int y = 0; y < p.height; ++y)
            std::memcpy(p.data + static_cast<std::ptrdiff_t>(y) * p.stride, b.row(y),
                        static_cast<std::size_t>(p.width) * p.channels);
        return;
    }
    Buffer small = shrink(p, factor);
    blurBuffer(small, (rx + factor / 2) / factor, (ry + factor / 2) / factor);
    grow(small, p, factor);
}

}  // namespace runtime
