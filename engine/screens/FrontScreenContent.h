#pragma once
// What a game puts into its three front screens: their scene layout tables and their texts.
// The screens themselves are the engine's; each game module carries its own content.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// One text of a screen, placed by the middle of its top edge.
struct ScreenText {
    std::string_view text;
    std::string_view font;
    unsigned size = 12;
    std::uint32_t colour = 0;
    bool bold = false;
    double x = 0;
    double y = 0;
    unsigned width = 1;  // above 1: fixed width, wrapped
};

struct FrontScreenContent {
    std::string_view menuTable;
    bool logoIntro = false;  // the menu opens with the logo intro

    std::string_view settingsTable;
    ScreenText settingsTitle;

    std::string_view creditsTable;
    ScreenText creditsTitle;
    ScreenText creditsColumn;                   // format and place of the first column
    ScreenText creditsColumn2;                  // the second; unused when oneColumn
    std::vector<std::string_view> leftCredits;  // upper-case lines
    std::vector<std::string_view> rightCredits;
    bool oneColumn = false;  // both lists in the first column, a line break between
};

}  // namespace engine
