#pragma once
// One game's column of the variant table: every fixed setting in which the games differ.
#include <cstdint>
#include <string_view>

#include "engine/core/GameVariant.h"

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

// How a game's panel shows pictures.
enum class PanelPictures : std::uint8_t {
    FitInside,   // own symbol, laid on its side when tall, fitted inside 160 x 90
    HudSymbol,   // the symbol named after the item's with "_hud", shifted, not scaled
    ShrinkWide,  // own symbol, laid on its side when tall, shrunk only when wider than 160
};

// How a game's panel shows the countdown.
enum class CountdownDisplay : std::uint8_t {
    Dial,         // one clockwise turn, the red clock fading in below 15 s
    Bar,          // a bar narrowing to zero width
    QuarterDial,  // a quarter turn anticlockwise
};

// The rules of play in which the games differ: zoom, items, the level and its panel.
struct PlayRules {
    bool zoomFactorIsScale = false;     // the zoom factor is the scale itself (else its reciprocal)
    bool centredHintPan = false;        // the hint pans by the item's side of the middle
    bool zoomResetsMisses = false;      // a zoom in or out sets the miss count to 0
    bool itemsWaitForPointer = false;   // listed items react only once the level allows it
    bool listInDrawOrder = false;       // the panel follows the draw, not the table
    bool wordsFromAnySlot = false;      // a word is taken from any slot
    bool takeNeedsVisibleItem = false;  // an item at alpha 0.5 or less is not taken
    bool clickedOnlyOnTake = false;     // ITEM_CLICKED only for a take
    bool stopTweensAfterTake = false;   // every tween of the item stopped at the end of its take
    bool wordsAsNamed = false;          // panel words keep their case (else lower case)
    bool wordsStruck = false;           // a found word is struck through and keeps its slot
    bool cooldownRestarts = false;      // the hint's cooldown is disableHint, then enableHint
    PanelPictures pictures;
    CountdownDisplay countdown;
    double slotX0;  // panel slot k stands at slotX0 + slotDx k
    double slotDx;
    int rechargeEndFrame;    // the recharge clip's last frame of a cooldown
    int rechargeStartFrame;  // its frame at the start of a scene play (0: hidden)
    std::string_view popupFont;
    std::string_view scorePrefix;  // before the score number in the panel's score field
};

const PlayRules& playRules(GameVariant variant);

// GAME_TIME and hintDelay for a difficulty chosen anew (same in every game).
CountdownSettings chosenCountdown(std::uint32_t difficultLevel);
// GAME_TIME and hintDelay when a saved arcade run is continued.
CountdownSettings continuedCountdown(GameVariant variant, std::uint32_t savedDifficultLevel);

}  // namespace engine
