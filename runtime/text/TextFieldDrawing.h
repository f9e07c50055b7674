#pragma once
// Draws a text field into a cairo context, in the field's local space (the caller sets up
// the transform, alpha and colour transform): background, text clipped to the box, border,
// and the caret of a focused input field.
typedef struct _cairo cairo_t;

namespace runtime {

class TextField;

void drawTextField(cairo_t* cr, const TextField& field);

}  // namespace runtime
