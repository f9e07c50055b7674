/*
 * Converts between Matrix and cairo_matrix_t in both directions, and does the small rectangle
 * arithmetic needed to decide which pixels to touch.
 */
#pragma once
// Small conversions between the display list's geometry and Cairo's.
#include <cairo.h>

#include "runtime/display/Geometry.h"

namespace runtime {

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

inline Matrix fromCairo(const cairo_matrix_t& c) {
    return {c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
}

inline Matrix currentMatrix(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return fromCairo(m);
}

inline void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t c = toCairo(m);
    cairo_set_matrix(cr, &c);
}

// The clip's bounds in device pixels.
inline Rectangle deviceClip(cairo_t* cr) {
    // Cairo reports clip extents in user space, so they are read under the identity matrix; the
    // restore brings the caller's matrix back.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return {x1, y1, x2 - x1, y2 - y1};
}

// Whole pixels around a rectangle.
inline Rectangle pixelAligned(const Rectangle& r) {
    // Rounds outward on all sides: an x of 1.2 with width 2 ends at 3.2 and becomes 1 with width
    // 3.
    const double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

inline Rectangle inflated(const Rectangle& r, double by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace runtime
