#pragma once
// A game's rules of flow where the games differ: score gates, the dialogs it opens (screens or
// message boxes), its messages, when it asks for the interstitial, and what its controller
// does at its start and at the quit. Also the time bonus, which every game counts alike.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/screens/Messages.h"

namespace engine {

// A score gate: the scene it opens, the first scene of its block, and its thresholds.
struct ScoreGate {
    std::uint32_t scene;
    std::uint32_t first;
    std::uint32_t normal;
    std::uint32_t expert;
};

// The messages over the map. "{points}" in a text stands for the points a gate asks for,
// "{total}" for the run's total score.
struct MapMessages {
    Message gateOpen{};      // a score gate has opened its scene
    Message gateTutorial{};  // the block before a gate is played, the gate still shut
    Message casualDone{};    // every search type of every scene done: on CASUAL
    Message normalDone{};    // on NORMAL
    Message expertDone{};    // on EXPERT
};

struct FlowRules {
    std::vector<ScoreGate> gates{};
    bool boxDialogs = false;      // MsgBox boxes in place of the dialog screens
    bool adAfterMapPass = false;  // the interstitial once the summary is closed, not at the finish
    bool titledMessages = true;   // a message screen shows a title and a text; else the text alone
    bool readsRecordAtStart = false;    // the controller reads the saved record when it is made
    bool soundsStopBeforeQuit = false;  // the quit stops the sounds before the root leaves
    bool networkTimeClient = false;     // the controller can make a network time client
    MapMessages messages{};
};

const FlowRules& flowRules();  // of the running game

// Seconds of the time bonus: what the countdown showed at its last tick, never below 0.
int bonusSeconds(int secondsLeftCounter);
// The time bonus per second for a difficulty (CASUAL 0, NORMAL 2, EXPERT the game's factor).
int bonusFactor(std::uint32_t difficultLevel);
// A message text with "{points}" and "{total}" written out.
std::string fillIn(std::string_view text, std::uint32_t points, std::uint32_t total);

}  // namespace engine
