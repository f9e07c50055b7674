#pragma once
// The fonts each game carries. A text that names a font its game does not carry is drawn in
// the game's nearest carried font rather than not at all.
#include <string_view>
#include <vector>

#include "engine/core/GameVariant.h"

namespace engine {

const std::vector<std::string_view>& carriedFonts(GameVariant variant);
bool carriesFont(GameVariant variant, std::string_view font);
// The font itself when the game carries it, else the nearest carried one.
std::string_view carriedFontFor(GameVariant variant, std::string_view font);

}  // namespace engine
