/*
 * Builds a text field in the font that the running game carries for the requested one, and
 * remembers the requested name beside it. The format is set up once, in the constructor;
 * updateText hands over new text alone, and destroy does nothing without a parent.
 */
#include "engine/core/Text.h"

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/FixedFormatText.h"

namespace engine {

Text::Text(std::string_view text, std::string_view font, unsigned size, unsigned width,
           std::uint32_t colour, std::string align, bool bold, bool italic,
           runtime::FilterList filters)
    : requestedFont_(font) {
    runtime::setUpFixedFormatText(*this,
                                  {std::string(carriedFontFor(Constants::variant().fonts, font)),
                                   size, colour, std::move(align), bold, italic},
                                  width, text, std::move(filters));
}

void Text::updateText(std::string_view text) {
    setText(text);
}

void Text::destroy() {
    if (runtime::DisplayObjectContainer* p = parent()) p->removeChild(this);
}

}  // namespace engine
