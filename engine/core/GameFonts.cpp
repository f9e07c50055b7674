/*
 * Chooses a text's font in two steps: first a carried font, then the face that font is drawn in.
 */
#include "engine/core/GameFonts.h"

#include <algorithm>

namespace engine {

bool carriesFont(const GameFonts& fonts, std::string_view font) {
    return std::find(fonts.carried.begin(), fonts.carried.end(), font) != fonts.carried.end();
}

namespace {

std::string_view carried(const GameFonts& fonts, std::string_view font) {
    // The empty case must return here, because front() below needs at least one entry.
    if (fonts.carried.empty() || carriesFont(fonts, font)) return font;
    for (const FontSubstitute& s : fonts.substitutes)
        if (s.named == font) return s.carried;
    return fonts.carried.front();
}

}  // namespace

std::string_view carriedFontFor(const GameFonts& fonts, std::string_view font) {
    const std::string_view c = carried(fonts, font);
    // Looked up once only; a face is not itself replaced by another.
    for (const FontSubstitute& f : fonts.faces)
        if (f.named == c) return f.carried;
    return c;
}

}  // namespace engine
