#pragma once
// One game's column of the variant table: every fixed setting in which the games differ.
#include <cstdint>
#include <string_view>

#include "engine/GameVariant.h"

namespace engine {

// Countdown length and hint recharge for one difficulty.
struct CountdownSettings {
    int gameTime = 60;      // seconds
    double hintDelay = 10;  // seconds
    bool operator==(const CountdownSettings&) const = default;
};

struct VariantSettings {
    GameVariant variant;
    std::string_view gameName;   // the save store's name
    std::string_view storePath;  // empty: the platform's default location
    double zoomScaleMax;
    std::uint32_t numberHoItems;
    int gameTime;      // GAME_TIME at load
    double hintDelay;  // hintDelay at load
    std::uint32_t sceneNumbers;
    std::uint32_t searchTypeSlots;  // per-search-type entries of a scene's progress
    bool hasGameMode;               // story and arcade play (A, B); C plays arcade only
    bool hasExtras;
    double zoomedInFactor;             // CURRENT_ZOOM_SCALE while zoomed in
    CountdownSettings continueNormal;  // arcade Continue, saved difficulty not EXPERT
    CountdownSettings continueExpert;  // arcade Continue, saved difficulty EXPERT
    int expertBonusFactor;             // time bonus per second left on EXPERT (NORMAL: 2)
};

const VariantSettings& variantSettings(GameVariant variant);

// GAME_TIME and hintDelay for a difficulty chosen anew (same in every game).
CountdownSettings chosenCountdown(std::uint32_t difficultLevel);
// GAME_TIME and hintDelay when a saved arcade run is continued.
CountdownSettings continuedCountdown(GameVariant variant, std::uint32_t savedDifficultLevel);

}  // namespace engine
