/*
 * Paints in back-to-front order using two nested cairo save levels. The outer one hands the
 * caller's state back unchanged, and the inner one confines the clip to the text and caret, so the
 * border is stroked outside that clip.
 */
#include "runtime/text/TextFieldDrawing.h"

#include <cairo.h>

#include "runtime/text/TextField.h"

namespace runtime {
namespace {
void setColor(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}
}  // namespace

void drawTextField(cairo_t* cr, const TextField& field) {
    const double w = field.fieldWidth();
    const double h = field.fieldHeight();
    cairo_save(cr);
    if (field.background()) {
        setColor(cr, field.backgroundColor());
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    const Point origin = field.textOrigin();
    field.layout().draw(cr, origin.x, origin.y);
    if (field.focused()) {
        const CharBox caret = field.layout().caret(field.caretIndex());
        setColor(cr, field.textColor());
        cairo_rectangle(cr, origin.x + caret.x, origin.y + caret.y, 1, caret.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (field.border()) {
        setColor(cr, field.borderColor());
        cairo_set_line_width(cr, 1);
        // The half-unit inset keeps the 1-unit stroke inside the box: with w = 100 the left edge
        // covers 0 to 1 and the right edge 99 to 100.
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace runtime
