#pragma once
// Where the picker's parts stand on its 1024 x 600 stage. The art generator draws the frames,
// captions and buttons to these boxes; the module places its named children on them.
namespace picker::layout {

struct Box {
    double x, y, w, h;
};

inline constexpr double kStageW = 1024;
inline constexpr double kStageH = 600;
inline constexpr double kHeaderH = 80;

// The header band: the player's name in its pill, and the quit button.
inline constexpr Box kNamePill{540, 18, 332, 44};
inline constexpr Box kNameField{582, 26, 284, 28};
inline constexpr Box kQuit{892, 20, 104, 40};
// The device id, small in the bottom left corner.
inline constexpr Box kDeviceId{10, 580, 260, 16};

// Home page: the three game tiles (Velmora, Tarrowind, Ossenby), the advert slot in its frame
// with its next button, and the button to the more-games page.
inline constexpr Box kTiles[3] = {{28, 116, 196, 356}, {238, 116, 196, 356}, {448, 116, 196, 356}};
inline constexpr Box kAdFrame{672, 116, 328, 356};
inline constexpr Box kAdSlot{686, 160, 300, 250};
inline constexpr Box kNextAd{886, 420, 100, 40};
inline constexpr Box kMoreFrom{176, 494, 320, 56};

// Pages 2 and 3: the back button and the page's title beside it.
inline constexpr Box kBack{28, 96, 116, 44};
inline constexpr double kTitleX = 168;

// More-games page: one store card per game (picture and "Get" button), the browse buttons
// and the news feed's panel.
inline constexpr Box kCards[3] = {{28, 184, 152, 230}, {200, 184, 152, 230}, {372, 184, 152, 230}};
inline constexpr double kCardPictureH = 176;
inline constexpr Box kAllGames{28, 466, 156, 48};
inline constexpr Box kHiddenObject{200, 466, 156, 48};
inline constexpr Box kTipsButton{372, 466, 152, 48};
inline constexpr Box kNewsFrame{556, 150, 444, 374};
inline constexpr Box kNewsFeed{568, 210, 420, 300};

// Tips page: the tips feed's panel and a card of quick tips.
inline constexpr Box kTipsFrame{28, 150, 444, 374};
inline constexpr Box kTipsFeed{40, 210, 420, 300};
inline constexpr Box kQuickTips{504, 150, 492, 374};

}  // namespace picker::layout
