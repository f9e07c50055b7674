/*
 * Sets up a text field whose format is fixed at construction and reused by updateText.
 */
#include "launcher/Text.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/TextFormat.h"

namespace launcher {

Text::Text(std::string_view text, std::string_view font, unsigned size, unsigned width,
           std::uint32_t colour, std::string align, bool bold, bool italic,
           runtime::FilterList filters)
    : requestedFont_(font) {
    runtime::TextFormat format;
    // The font asked for is only recorded in requestedFont_.
    format.font = kEmbeddedFont;
    format.size = size;
    format.color = colour;
    format.bold = bold;
    format.italic = italic;
    format.align = std::move(align);
    setEmbedFonts(true);
    setDefaultTextFormat(format);
    setAutoSize("center");
    setMultiline(true);
    setSelectable(false);
    // The default width of 1 leaves the field unwrapped; 200, say, fixes it at 200 and wraps.
    if (width > 1) {
        setWidth(width);
        setWordWrap(true);
    }
    setText(text);
    setFilters(std::move(filters));
}

void Text::updateText(std::string_view text) {
    setText(text);
}

void Text::destroy() {
    // The parent may hold the last shared pointer, so nothing may touch this object after the
    // removal.
    if (runtime::DisplayObjectContainer* p = parent()) p->removeChild(this);
}

}  // namespace launcher
