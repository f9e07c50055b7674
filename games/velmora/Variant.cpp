/*
 * Gathers what the engine needs to know to run as Velmora: settings, rules, the panel, the flow
 * with its messages, the screen layouts and the fonts. make() puts it all into one GameVariant,
 * drawing on the panel table and on small helpers that build repeated rows and the difficulty
 * help. gameVariant() keeps the result for the life of the program and hands out a reference, so
 * the values are fixed after the first call.
 */
#include "Variant.h"

#include <string>

#include "engine/screens/ContinueNewGameScreen.h"
#include "engine/screens/DialogScreen.h"
#include "engine/screens/DifficultLevelScreen.h"

namespace velmora {

namespace {

using engine::assetXml;

// Rows that share a place form one control and have to be moved together: the clock's three
// pictures at 836, 552 with scale 0.85, and the two hint buttons at 910, 552 with scale 0.72. The
// red clock starts at alpha 0, and both hint rows start with active 0. The modeButtons in make()
// refer to the btnName values, not to the asset names: its menu_btn is the row named menu_btn_hud,
// and its menu_btn_arcade is butt_menu_arcade. Changing a btnName here means changing it there.
constexpr const char* kPanel = R"(<data>
  <asset type="g" name="panel_deco" pX="0" pY="500" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="clock_bg" pX="836" pY="552" sX="0.85" sY="0.85" alpha="1" rot="0"/>
  <asset type="g" name="red_clock" pX="836" pY="552" sX="0.85" sY="0.85" alpha="0" rot="0"/>
  <asset type="g" name="MC_progress_bar" pX="836" pY="552" sX="0.85" sY="0.85" alpha="1" rot="0"/>
  <asset type="sb_btn" name="map_btn" btnName="map_btn" pX="986" pY="527" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="menu_btn_hud" btnName="menu_btn" pX="986" pY="552" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="hint_UNACTIVE_btn" active="0" pX="910" pY="552" sX="0.72" sY="0.72" alpha="1" rot="0"/>
  <asset type="sb_btn" name="hint_btn" btnName="hint_btn" active="0" pX="910" pY="552" sX="0.72" sY="0.72" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_menu_arcade" btnName="menu_btn_arcade" pX="986" pY="577" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Both of these names also stand in the carried list under .fonts at the end of make(); a font
// changed here has to be changed there as well.
constexpr const char* kTitleFont = "_TraceMe";
constexpr const char* kTextFont = "_AdobeHebrew";
constexpr std::uint32_t kInk = 0x4A2A0C;

// The difficulty screen's help, one block under its title.
const std::string& difficultyHelp() {
    using Screen = engine::DifficultLevelScreen;
    // The std::string in front makes every + a string join, where two bare literals could not be
    // added. Each \n\n leaves an empty line between the levels, so the three texts can go to the
    // screen as one block.
    static const std::string help = std::string("CASUAL: ") + Screen::kCasualHelp +
                                    "\n\nNORMAL: " + Screen::kNormalHelp +
                                    "\n\nEXPERT: " + Screen::kExpertHelp;
    // The reference stays valid after the call because the string is static.
    return help;
}

// The row for the common backdrop, centred on the same 512, 300 as in the settings and credits
// tables. It is returned by value, so make() can append a screen's buttons to it with +. The third
// argument, which holds the button's name in the other calls, is empty because this is a plain
// picture. The difficulty screen uses tutorialbig instead and writes its own row.
std::string board() {
    return assetXml("g", "tutorial", "", 512, 300);
}

// Designated initialisers must follow the order in which the structs declare their fields, so a
// new entry goes at its declared place, not at the end. In the gates, the second number of each
// row repeats the first number of the row before: 0, then 4, then 9. Moving the gate at 4 to 5
// therefore means changing the next row as well. The messages hold {points} and {total} as plain
// text; nothing here fills them in, so their spelling has to survive any rewording.
engine::GameVariant make() {
    // Several numbers hang together. The buttons are spread evenly about x 512: 392 and 632 lie
    // 120 to either side, and the difficulty buttons at 292, 512 and 732 are 220 apart. modeSelect
    // has three places, as many as searchTypeSlots, with the third at x 520, midway between 390
    // and 650. In the summary, size times scale gives the shown size: labels 120 * 0.3 = 36 and
    // values 60 * 0.6 = 36, so the two match; change a size and its scale together. Its time,
    // score and total rows are 60 apart.
    return {
        .settings = {.gameName = "Velmora",
                     .storePath = "",
                     .zoomScaleMax = 2,
                     .numberHoItems = 9,
                     .gameTime = 60,
                     .hintDelay = 20,
                     .sceneNumbers = 19,
                     .searchTypeSlots = 3,
                     .anagramSearch = false,
                     .hasGameMode = true,
                     .hasExtras = false,
                     .zoomedInFactor = 0.5,
                     .continueNormal = {60, 10},
                     .continueExpert = {30, 20},
                     .expertBonusFactor = 4},
        .rules = {.pictures = engine::PanelPictures::FitInside,
                  .countdown = engine::CountdownDisplay::Dial,
                  .slotX0 = 310,
                  .slotDx = 200,
                  .rechargeEndFrame = 100,
                  .rechargeStartFrame = 1,
                  .popupFont = "_AdobeHebrewBold",
                  .scorePrefix = ""},
        .panel = {.table = kPanel,
                  .wordFont = "_AdobeHebrewBold",
                  .wordSize = 25,
                  .wordWidth = 1,
                  .wordColour = 0x000000,
                  .labelText = "score: ",
                  .labelFont = kTitleFont,
                  .labelSize = 60,
                  .labelAt = {4, 506},
                  .labelBeside = true,
                  .scoreFont = kTextFont,
                  .scoreSize = 36,
                  .scoreAt = {160, 530},
                  .scoreColour = 0xFBE9B7,
                  .modeButtons = {{"menu_btn", true, false},
                                  {"map_btn", false, true},
                                  {"menu_btn_arcade", false, true}}},
        .flow = {.gates = {{4, 0, 800, 1600}, {9, 4, 2000, 4000}, {14, 9, 3500, 6800}},
                 .boxDialogs = false,
                 .adAfterMapPass = false,
                 .titledMessages = true,
                 .readsRecordAtStart = true,
                 .soundsStopBeforeQuit = true,
                 .networkTimeClient = true,
                 .messages =
                     {.gateOpen = {"Congratulations!", "Well done! next level available!"},
                      .gateTutorial = {"Tutorial",
                                       "To unlock more levels reach {points} points in total!"},
                      .casualDone = {"Congratulations!",
                                     "You\u2019ve completed the game in the casual mode with 3 "
                                     "stars in each level!\nExpert mode is now unlocked in the "
                                     "main menu!"},
                      .normalDone = {"Congratulations!",
                                     "You\u2019ve completed the game in the normal mode with the "
                                     "score of {total} pts in total and 3 stars in each "
                                     "level!\nExpert mode is now unlocked in the main menu!"},
                      .expertDone = {"Congratulations!",
                                     "you\u2019ve completed the game in the expert mode with the "
                                     "score of {total} pts in total and 3 stars in each "
                                     "level!\nThank you for playing Velmora!"}}},
        .screens =
            {.board = "tutorial",
             .ink = kInk,
             .titleFont = kTitleFont,
             .textFont = kTextFont,
             .valueFont = kTextFont,
             .mapFont = kTextFont,
             .mapFontSize = 30,
             .gameMode = {board() + assetXml("sb_btn", "StoryModeBtn", "StoryMode", 392, 300) +
                              assetXml("sb_btn", "ArcadeModeBtn", "ArcadeMode", 632, 300) +
                              assetXml("sb_btn", "mapa_menu_btn", "ReturnToMenu", 300, 460),
                          {{"Game Mode", kTitleFont, 56, kInk, false, 512, 110}}},
             .continueNewGame = {board() + assetXml("sb_btn", "NewGameBtn", "NewGame", 392, 400) +
                                     assetXml("sb_btn", "ContinueBtn", "Continue", 632, 400),
                                 {{engine::ContinueNewGameScreen::kQuestion, kTitleFont, 40, kInk,
                                   false, 512, 150, 520}}},
             .difficulty = {assetXml("g", "tutorialbig", "", 512, 300) +
                                assetXml("sb_btn", "CasualBtn", "Casual", 292, 520) +
                                assetXml("sb_btn", "NormalBtn", "Normal", 512, 520) +
                                assetXml("sb_btn", "ExpertBtn", "Expert", 732, 520),
                            {{"Difficulty Level", kTitleFont, 52, kInk, false, 512, 52},
                             {difficultyHelp(), kTextFont, 20, kInk, true, 512, 130, 640}}},
             .timeUp = {board() + assetXml("sb_btn", "PlayAgainBtn", "PlayAgain", 620, 400) +
                            assetXml("sb_btn", "CommonMapBtn", "TimeUpReturnToMenu", 340, 400, 1.2),
                        {{"TIME UP", kTitleFont, 80, kInk, false, 512, 140}}},
             .end = {.layout = {board(),
                                {{"Congratulations!", kTitleFont, 60, kInk, false, 512, 130},
                                 {"You\u2019ve completed the game in the story mode", kTitleFont,
                                  40, kInk, false, 512, 260, 520}}}},
             .modeSelect = {.board = board(),
                            .places = {{390, 270}, {650, 270}, {520, 380}},
                            .returnButton = assetXml("sb_btn", "CommonMapBtn", "ReturnToMap", 290,
                                                     480, 1.2),
                            .lockFraction = 0.8,
                            .lockColour = 0xCCCCCC,
                            .texts = {{"Game mode", kTitleFont, 52, kInk, false, 512, 92},
                                      {"How do you want to play?", kTitleFont, 30, kInk,
                                       false, 512, 160}},
                            .score = {"", kTextFont, 18, kInk, true}},
             // The faces are drawn large and shown smaller, so that their sizes stay as designed.
             .summary = {.titleY = 88,
                         .timeY = 222,
                         .scoreY = 282,
                         .totalY = 342,
                         .buttonY = 462,
                         .labelsBeside = true,
                         .title = "Your score",
                         .timeLabel = "Time",
                         .scoreLabel = "Score: ",
                         .totalLabel = "Total: ",
                         .titleSize = 87,
                         .titleWidth = 310,
                         .titleScale = 0.5,
                         .titleBold = false,
                         .labelSize = 120,
                         .labelScale = 0.3,
                         .labelBold = false,
                         .valueSize = 60,
                         .valueScale = 0.6},
             .cutScene = {.intro = true,
                          .lineFont = "_AdobeHebrewBold",
                          .lineSize = 24,
                          .lineColour = 0xFFFFFF},
             .zoomTip = {"Tutorial", "Tap twice anywhere on the scene to zoom in."},
             .dragTip = {"Tutorial", "After zooming in you can drag the screen around."}},
        .fonts = {.carried = {"_TraceMe", "_AdobeHebrew", "_AdobeHebrewBold"},
                  .substitutes = {{"_AdobeHebrewBold", "_AdobeHebrew"}}},
    };
}

}  // namespace

const engine::GameVariant& gameVariant() {
    // make() runs only on the first call, and the language guards that step if threads arrive
    // together. Later calls return the same object, so its address can be kept.
    static const engine::GameVariant variant = make();
    return variant;
}

}  // namespace velmora
