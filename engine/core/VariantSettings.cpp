#include "engine/core/VariantSettings.h"

#include <array>

#include "engine/core/DifficultLevel.h"

namespace engine {

namespace {

constexpr std::array<VariantSettings, 3> kVariants{{
    {GameVariant::A, "Velmora", "", 2, 9, 60, 20, 19, 3, true, false, 0.5, {60, 10}, {30, 20}, 4},
    {GameVariant::B, "Tarrowind", "", 2, 12, 60, 30, 16, 4, true, false, 2, {70, 10}, {50, 20}, 6},
    {GameVariant::C,
     "Ossenby",
     "/",
     1.5,
     9,
     60,
     20,
     14,
     3,
     false,
     true,
     0.67,
     {60, 10},
     {30, 20},
     4},
}};

constexpr std::array<PlayRules, 3> kRules{{
    {.pictures = PanelPictures::FitInside,
     .countdown = CountdownDisplay::Dial,
     .slotX0 = 310,
     .slotDx = 200,
     .rechargeEndFrame = 100,
     .rechargeStartFrame = 1,
     .popupFont = "_AdobeHebrewBold",
     .scorePrefix = ""},
    {.zoomFactorIsScale = true,
     .centredHintPan = true,
     .zoomResetsMisses = true,
     .itemsWaitForPointer = true,
     .listInDrawOrder = true,
     .pictures = PanelPictures::HudSymbol,
     .countdown = CountdownDisplay::Bar,
     .slotX0 = 231,
     .slotDx = 196,
     .rechargeEndFrame = 50,
     .rechargeStartFrame = 95,
     .popupFont = "_AdobeHebrewBold",
     .scorePrefix = ""},
    {.wordsFromAnySlot = true,
     .takeNeedsVisibleItem = true,
     .clickedOnlyOnTake = true,
     .stopTweensAfterTake = true,
     .wordsAsNamed = true,
     .wordsStruck = true,
     .cooldownRestarts = true,
     .pictures = PanelPictures::ShrinkWide,
     .countdown = CountdownDisplay::QuarterDial,
     .slotX0 = 310,
     .slotDx = 200,
     .rechargeEndFrame = 66,
     .rechargeStartFrame = 0,
     .popupFont = "_Komix",
     .scorePrefix = "score: "},
}};

}  // namespace

const PlayRules& playRules(GameVariant variant) {
    return kRules[static_cast<std::size_t>(variant)];
}

std::string_view variantName(GameVariant variant) {
    return variantSettings(variant).gameName;
}

const VariantSettings& variantSettings(GameVariant variant) {
    return kVariants[static_cast<std::size_t>(variant)];
}

CountdownSettings chosenCountdown(std::uint32_t difficultLevel) {
    return difficultLevel == DifficultLevel::EXPERT ? CountdownSettings{30, 20}
                                                    : CountdownSettings{60, 10};
}

CountdownSettings continuedCountdown(GameVariant variant, std::uint32_t savedDifficultLevel) {
    const VariantSettings& v = variantSettings(variant);
    return savedDifficultLevel == DifficultLevel::EXPERT ? v.continueExpert : v.continueNormal;
}

}  // namespace engine
