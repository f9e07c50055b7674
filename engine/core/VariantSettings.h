#pragma once
// A game's fixed settings: its save, the load values of Constants, its search types and play
// modes, and its difficulty table where the games differ.
#include <cstdint>
#include <string_view>

namespace engine {

// Countdown length and hint recharge for one difficulty.
struct CountdownSettings {
    int gameTime = 60;      // seconds
    double hintDelay = 10;  // seconds
    bool operator==(const CountdownSettings&) const = default;
};

struct VariantSettings {
    std::string_view gameName{};   // the save store's name; in lower case, the game's own id
    std::string_view storePath{};  // empty: the platform's default location
    double zoomScaleMax = 2;
    std::uint32_t numberHoItems = 9;
    int gameTime = 60;      // GAME_TIME at load
    double hintDelay = 20;  // hintDelay at load
    std::uint32_t sceneNumbers = 19;
    std::uint32_t searchTypeSlots = 3;  // per-search-type entries of a scene's progress
    bool anagramSearch = false;         // ANAGRAM is a search type (FRENZY then comes after it)
    bool hasGameMode = true;            // story and arcade play; else arcade only
    bool hasExtras = false;
    double zoomedInFactor = 0.5;               // CURRENT_ZOOM_SCALE while zoomed in
    CountdownSettings continueNormal{};        // arcade Continue, saved difficulty not EXPERT
    CountdownSettings continueExpert{30, 20};  // arcade Continue, saved difficulty EXPERT
    int expertBonusFactor = 4;                 // time bonus per second left on EXPERT (NORMAL: 2)
};

// GAME_TIME and hintDelay for a difficulty chosen anew (same in every game).
CountdownSettings chosenCountdown(std::uint32_t difficultLevel);
// GAME_TIME and hintDelay when a saved arcade run is continued.
CountdownSettings continuedCountdown(const VariantSettings& game,
                                     std::uint32_t savedDifficultLevel);

}  // namespace engine
