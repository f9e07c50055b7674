/*
 * Creates the font map and the context on first use and never releases them; the context is made
 * from the shared map, so both work with the same fonts.
 */
#include "runtime/text/PangoShared.h"

#include <pango/pangocairo.h>

namespace runtime {

PangoFontMap* sharedFontMap() {
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

PangoContext* sharedPangoContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(sharedFontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        // Pango rounds glyph positions to whole device units by default, which would make text
        // widths vary with the scale.
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return context;
}

}  // namespace runtime
