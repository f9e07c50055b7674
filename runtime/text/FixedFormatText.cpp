/*
 * Makes the style the field's default format before the text is set, because setText gives all its
 * text the default format of that moment.
 */
#include "runtime/text/FixedFormatText.h"

#include "runtime/text/TextFormat.h"

namespace runtime {

void setUpFixedFormatText(TextField& field, const FixedTextStyle& style, unsigned width,
                          std::string_view text, FilterList filters) {
    TextFormat format;
    format.color = style.colour;
    format.bold = style.bold;
    format.italic = style.italic;
    format.size = style.size;
    format.font = style.font;
    format.letterSpacing = 0;
    format.align = style.align;

    field.setEmbedFonts(true);
    field.setDefaultTextFormat(format);
    field.setAutoSize("center");
    field.setMultiline(true);
    field.setSelectable(false);
    // Wrapping is switched on before the text arrives, since auto-size leaves the width alone only
    // while the field wraps.
    if (width > 1) {
        field.setWidth(width);
        field.setWordWrap(true);
    }
    field.setText(text);
    field.setFilters(std::move(filters));
}

}  // namespace runtime
