#pragma once
// A game's look of the screens its flow opens: the board and faces its message screens and
// point summary share, the layout and texts of each dialog screen, the search-type choice,
// the point summary, the story's cut scenes and end screen, and the tips over a level.
// A game with message boxes in place of the dialog screens leaves those screens' layouts
// empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/screens/FrontScreenContent.h"
#include "engine/screens/Messages.h"

namespace engine {

// A dialog screen: its table entries (without the <data> root) and its texts above them.
struct DialogLayout {
    std::string table{};
    std::vector<ScreenText> texts{};
};

// A button of the story's end screen that opens a store page.
struct StoreLink {
    std::string_view payload{};
    std::string_view storeId{};
};

// The story's end screen. Without store links a tap anywhere ends the story; with them the
// texts take a drop shadow, the links open their pages and "exit" ends it.
struct EndScreenStyle {
    DialogLayout layout{};
    std::vector<StoreLink> storeLinks{};
};

struct ButtonPlace {
    double x = 0;
    double y = 0;
};

// The search-type choice: its board, one place per search-type button, the way back to the
// map, the tint of a locked button, its texts and the face of a done search type's score.
struct ModeSelectStyle {
    std::string board{};
    std::vector<ButtonPlace> places{};
    std::string returnButton;
    double lockFraction = 0.8;
    std::uint32_t lockColour = 0xCCCCCC;
    std::vector<ScreenText> texts{};
    ScreenText score{};  // its text and place are the screen's
};

// The point summary. With labels beside the values, each label stands right-aligned left of
// its value, which counts by itself; else each row is one centred text, its label first.
struct SummaryStyle {
    double titleY = 88;
    double timeY = 222;
    double scoreY = 282;
    double totalY = 342;
    double buttonY = 462;
    bool labelsBeside = true;
    std::string_view title{};
    std::string_view timeLabel{};
    std::string_view scoreLabel{};
    std::string_view totalLabel{};
    unsigned titleSize = 70;
    unsigned titleWidth = 1;
    double titleScale = 1;
    bool titleBold = true;
    unsigned labelSize = 40;
    double labelScale = 1;
    bool labelBold = true;
    unsigned valueSize = 40;
    double valueScale = 1;
};

// The story's cut scenes: with the intro, each chapter opens with the portrait growing in
// and the text panel rising; else the character stands on location beside the phone.
struct CutSceneStyle {
    bool intro = false;
    std::string_view lineFont{};
    unsigned lineSize = 26;
    std::uint32_t lineColour = 0;
};

struct ScreenStyles {
    std::string_view board{};       // the board symbol of the message screen, the point summary and
                                    // the message box
    std::uint32_t ink = 0;          // the texts on it
    std::uint32_t boxTitleInk = 0;  // the message box's title
    std::string_view titleFont{};
    std::string_view textFont{};
    std::string_view valueFont{};  // the point summary's values
    std::string_view mapFont{};    // the map's total score
    unsigned mapFontSize = 30;
    DialogLayout gameMode{};
    DialogLayout continueNewGame{};
    DialogLayout difficulty{};
    DialogLayout timeUp{};
    EndScreenStyle end{};
    ModeSelectStyle modeSelect{};
    SummaryStyle summary{};
    CutSceneStyle cutScene{};
    Message zoomTip{};  // over the first scene at the first play
    Message dragTip{};  // after the first zoom of the run
};

}  // namespace engine
