#include "engine/core/GameFonts.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

struct Substitute {
    GameVariant variant;
    std::string_view named;
    std::string_view carried;
};

// Nearest carried face by character; anything else falls back to the game's first font.
constexpr std::array<Substitute, 3> kSubstitutes{{
    {GameVariant::B, "_AdobeHebrew", "_AdobeHebrewBold"},
    {GameVariant::C, "_LuckiestGuy", "_Komix"},
    {GameVariant::A, "_AdobeHebrewBold", "_AdobeHebrew"},
}};

}  // namespace

const std::vector<std::string_view>& carriedFonts(GameVariant variant) {
    static const std::vector<std::string_view> a{"_TraceMe", "_AdobeHebrew", "_AdobeHebrewBold"};
    static const std::vector<std::string_view> b{"_TektonProBold", "_TektonProBoldCond",
                                                 "_AdobeHebrewBold"};
    static const std::vector<std::string_view> c{"_Komix", "_Gentium"};
    switch (variant) {
        case GameVariant::B:
            return b;
        case GameVariant::C:
            return c;
        case GameVariant::A:
            break;
    }
    return a;
}

bool carriesFont(GameVariant variant, std::string_view font) {
    const auto& fonts = carriedFonts(variant);
    return std::find(fonts.begin(), fonts.end(), font) != fonts.end();
}

std::string_view carriedFontFor(GameVariant variant, std::string_view font) {
    if (carriesFont(variant, font)) return font;
    for (const Substitute& s : kSubstitutes)
        if (s.variant == variant && s.named == font) return s.carried;
    return carriedFonts(variant).front();
}

}  // namespace engine
