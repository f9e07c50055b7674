#pragma once
// The game flow's column of the variant table: score gates, time bonus, the dialogs a game
// opens (screens or game C's message box), when it asks for the interstitial, and the look of
// the screens that the three games share.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameVariant.h"

namespace engine {

// A score gate: the scene it opens, the first scene of its block, and its thresholds.
struct ScoreGate {
    std::uint32_t scene;
    std::uint32_t first;
    std::uint32_t normal;
    std::uint32_t expert;
};

struct FlowRules {
    std::vector<ScoreGate> gates;
    bool boxDialogs;      // game C: MsgBox boxes in place of the dialog screens
    bool adAfterMapPass;  // game C asks for the interstitial once the summary is closed
    bool titledMessages;  // A, C: a title and a text; B: one text in the title's place
    bool storeButtons;    // B: the end screen's store buttons and "exit"
    std::uint32_t starsPerScene;
    std::string_view gameName;  // in the EXPERT completion message
    std::string_view titleFont;
    std::string_view textFont;
    std::string_view valueFont;  // the point summary's values
    std::string_view mapFont;
    unsigned mapFontSize;
    std::uint32_t ink;    // dark text on the game's boards
    std::uint32_t light;  // light text (game B's boards)
};

const FlowRules& flowRules(GameVariant variant);
const FlowRules& flowRules();  // of the running game

// Seconds of the time bonus: what the countdown showed at its last tick, never below 0.
int bonusSeconds(int secondsLeftCounter);
// The time bonus per second for a difficulty (CASUAL 0, NORMAL 2, EXPERT the game's factor).
int bonusFactor(std::uint32_t difficultLevel);

}  // namespace engine
