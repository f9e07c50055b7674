/*
 * Composites pictures into one frame's pixels between begin() and end(), repeating each draw for
 * every rectangle of the clip region. begin() flushes what Cairo still holds for the frame and
 * wraps its memory in a pixman image; blit() composites through that image, while turned() writes
 * to the surface's rows directly. Frame and region are held by pointer, so both must stay alive
 * and in place until end().
 */
#include "runtime/render/FrameBlit.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace runtime {
namespace {

// The image borrows the surface's memory, so unreferencing it frees the wrapper and not the
// pixels.
pixman_image_t* imageOf(const Surface& s) {
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, s.width(), s.height(),
                                             const_cast<std::uint32_t*>(s.row(0)), s.stride());
}

// Rectangles that don't meet give a negative size: spans 0 to 10 and 20 to 30 give x = 20 and
// width 10 - 20 = -10.
PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.right(), b.right()) - x, std::min(a.bottom(), b.bottom()) - y};
}

}  // namespace

FrameBlit::~FrameBlit() {
    end();
}

void FrameBlit::begin(Surface& frame, const DamageRegion& clip) {
    end();
    frame.flush();
    frame_ = imageOf(frame);
    surface_ = &frame;
    clip_ = &clip;
}

void FrameBlit::end() {
    if (frame_) pixman_image_unref(frame_);
    frame_ = nullptr;
    surface_ = nullptr;
    clip_ = nullptr;
}

void FrameBlit::blit(const Surface& src, int x, int y, double alpha, bool replace,
                     const std::vector<PixelRect>* only) {
    if (!frame_ || !src || alpha <= 0) return;
    src.flush();
    pixman_image_t* image = imageOf(src);
    pixman_image_t* mask = nullptr;
    if (alpha < 1) {
        // The alpha Cairo gives a solid paint alpha.
        const auto a = static_cast<std::uint16_t>(std::lround(alpha * 65535));
        // Only the alpha of a mask weighs the source, so the colour can stay black.
        const pixman_color_t c{0, 0, 0, a};
        mask = pixman_image_create_solid_fill(&c);
    }
    const pixman_op_t op = replace ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    const PixelRect whole[1] = {{0, 0, src.width(), src.height()}};
    for (const PixelRect& part : only ? std::span<const PixelRect>(*only) : std::span(whole)) {
        const PixelRect placed{x + part.x, y + part.y, part.width, part.height};
        for (const PixelRect& c : clip_->rects()) {
            const PixelRect r = intersection(placed, c);
            if (r.isEmpty()) continue;
            // The source is read from the clipped corner less the picture's origin: a picture at x
            // = 10 clipped from 25 is read from its column 15.
            pixman_image_composite32(op, image, mask, frame_, r.x - x, r.y - y, 0, 0, r.x, r.y,
                                     r.width, r.height);
        }
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(image);
}

void FrameBlit::turned(const Surface& src, const Rectangle& inked, const Matrix& m, double alpha,
                       bool smooth) {
    if (!frame_ || !src || alpha <= 0) return;
    src.flush();
    const PixelRect covered = turnedArea(inked, m);
    const PixelTarget target{surface_->row(0), surface_->stride() / 4, 0, 0};
    for (const PixelRect& c : clip_->rects())
        drawTurned(target, intersection(covered, c), src, m, alpha, smooth);
}

}  // namespace runtime
