#include "runtime/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace runtime {
namespace {

constexpr int kPasses = 3;

// One pass of a box 2r+1 wide along a line of n samples, `step` bytes apart, per channel.
// Outside the line counts as transparent.
void blurLine(std::uint8_t* line, int n, int step, int channels, int r, std::vector<int>& tmp) {
    const int window = 2 * r + 1;
    tmp.assign(static_cast<std::size_t>(n) * channels, 0);
    for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int i = 0; i < std::min(r, n); ++i) sum += line[i * step + c];
        for (int i = 0; i < n; ++i) {
            const int in = i + r;
            const int out = i - r - 1;
            if (in < n) sum += line[in * step + c];
            if (out >= 0) sum -= line[out * step + c];
            tmp[static_cast<std::size_t>(i) * channels + c] = sum;
        }
    }
    // Rounded division keeps repeated passes from darkening.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            line[i * step + c] = static_cast<std::uint8_t>(
                (tmp[static_cast<std::size_t>(i) * channels + c] + window / 2) / window);
}

void blurFull(const PixelPlane& p, int rx, int ry) {
    std::vector<int> tmp;
    const int px = p.channels;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (rx > 0)
            for (int y = 0; y < p.height; ++y)
                blurLine(p.data + static_cast<std::ptrdiff_t>(y) * p.stride, p.width, px, px, rx,
                         tmp);
        if (ry > 0)
            for (int x = 0; x < p.width; ++x)
                blurLine(p.data + static_cast<std::ptrdiff_t>(x) * px, p.height, p.stride, px, ry,
                         tmp);
    }
}

std::uint8_t sample(const PixelPlane& p, int x, int y, int c) {
    return p.data[static_cast<std::ptrdiff_t>(y) * p.stride + x * p.channels + c];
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
    const int factor = r >= 16 ? 4 : r >= 4 ? 2 : 1;
    if (factor == 1 || p.width < factor * 4 || p.height < factor * 4) return blurFull(p, rx, ry);

    // Average factor x factor blocks, blur the small copy, scale back bilinearly.
    const int sw = (p.width + factor - 1) / factor;
    const int sh = (p.height + factor - 1) / factor;
    const int ch = p.channels;
    std::vector<std::uint8_t> small(static_cast<std::size_t>(sw) * sh * ch);
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx)
            for (int c = 0; c < ch; ++c) {
                int sum = 0, count = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const int x = sx * factor + dx, y = sy * factor + dy;
                        if (x < p.width && y < p.height) sum += sample(p, x, y, c), ++count;
                    }
                small[(static_cast<std::size_t>(sy) * sw + sx) * ch + c] =
                    static_cast<std::uint8_t>((sum + count / 2) / count);
            }
    const PixelPlane sp{small.data(), sw, sh, sw * ch, ch};
    blurFull(sp, (rx + factor / 2) / factor, (ry + factor / 2) / factor);
    for (int y = 0; y < p.height; ++y) {
        const double fy = std::clamp((y + 0.5) / factor - 0.5, 0.0, sh - 1.0);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, sh - 1);
        const double wy = fy - y0;
        std::uint8_t* row = p.data + static_cast<std::ptrdiff_t>(y) * p.stride;
        for (int x = 0; x < p.width; ++x) {
            const double fx = std::clamp((x + 0.5) / factor - 0.5, 0.0, sw - 1.0);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, sw - 1);
            const double wx = fx - x0;
            for (int c = 0; c < ch; ++c) {
                auto at = [&](int xx, int yy) {
                    return small[(static_cast<std::size_t>(yy) * sw + xx) * ch + c];
                };
                const double v = (at(x0, y0) * (1 - wx) + at(x1, y0) * wx) * (1 - wy) +
                                 (at(x0, y1) * (1 - wx) + at(x1, y1) * wx) * wy;
                row[x * ch + c] = static_cast<std::uint8_t>(std::lround(v));
            }
        }
    }
}

}  // namespace runtime
