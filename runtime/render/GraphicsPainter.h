#pragma once
// Draws a Graphics command list with Cairo: fills (solid, linear and radial gradients,
// even-odd), then the strokes drawn with them, as each fill ends.
#include <cairo.h>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// maskOnly: every fill and stroke covers fully (a mask's shape, whatever its colours).
void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& ct,
                   bool maskOnly = false);

}  // namespace runtime
