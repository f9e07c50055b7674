#pragma once
// The fonts a game carries. A text that names a font its game does not carry is drawn in the
// game's nearest carried font rather than not at all.
#include <string_view>
#include <vector>

namespace engine {

// A font the game does not carry and the carried face nearest to it in character.
struct FontSubstitute {
    std::string_view named{};
    std::string_view carried{};
};

struct GameFonts {
    std::vector<std::string_view> carried{};  // the first one stands in for any other font
    std::vector<FontSubstitute> substitutes{};
    // Carried fonts drawn in the face of another carried font, so that the game's texts keep
    // one family of type.
    std::vector<FontSubstitute> faces{};
};

bool carriesFont(const GameFonts& fonts, std::string_view font);
// The font itself when the game carries it (or carries no fonts at all), else its substitute,
// else the first carried one; then the face it is drawn in, when the game names one.
std::string_view carriedFontFor(const GameFonts& fonts, std::string_view font);

}  // namespace engine
