#pragma once
// A game's rules of play where the games differ: zoom, items, the level and its panel.
#include <cstdint>
#include <string_view>

namespace engine {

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
    bool mapOnMenuButton = false;       // the panel's "menu_btn" opens the map (it has no map_btn)
    PanelPictures pictures = PanelPictures::FitInside;
    CountdownDisplay countdown = CountdownDisplay::Dial;
    double slotX0 = 310;  // panel slot k stands at slotX0 + slotDx k
    double slotDx = 200;
    int rechargeEndFrame = 100;      // the recharge clip's last frame of a cooldown
    int rechargeStartFrame = 1;      // its frame at the start of a scene play (0: hidden)
    std::string_view popupFont{};    // the score pop-up's
    std::string_view scorePrefix{};  // before the score number in the panel's score field
};

}  // namespace engine
