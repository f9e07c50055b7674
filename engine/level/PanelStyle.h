#pragma once
// A game's item panel: its layout table (the strip is 100 px high along the bottom), the
// fonts and colours of its words and score, and the buttons that show in one play mode only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"

namespace engine {

// A part of the panel's table shown in story play, in arcade play, or in both.
struct ModeButton {
    std::string_view part{};
    bool story = false;
    bool arcade = false;
};

struct PanelStyle {
    std::string_view table{};
    std::string_view wordFont{};
    unsigned wordSize = 25;
    unsigned wordWidth = 1;  // 1: fitted to the word
    std::uint32_t wordColour = 0;
    std::string_view labelText{};  // the score's label; empty: none
    std::string_view labelFont{};
    unsigned labelSize = 0;
    runtime::Point labelAt{};
    bool labelBeside = false;  // labelAt is the label's left edge (else the middle of its top)
    std::string_view scoreFont{};
    unsigned scoreSize = 0;
    runtime::Point scoreAt{};  // beside a label: the number's left edge (else its first centre)
    std::uint32_t scoreColour = 0;
    std::vector<ModeButton> modeButtons{};  // the other parts keep the visibility of the table
};

}  // namespace engine
