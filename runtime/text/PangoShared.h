#pragma once
// The one Pango font map and layout context of the process, held in plain statics so that
// they live (and stay reachable) for the whole run. The context measures unhinted, so a text
// measures the same at any scale; draw its layouts with pango_cairo_show_layout.
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace runtime {

PangoFontMap* sharedFontMap();
PangoContext* sharedPangoContext();

}  // namespace runtime
