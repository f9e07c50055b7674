/*
 * Describes Tarrowind to the engine as one record of data: numbers and switches for play, the
 * layout of the panel and dialogs, message texts and font mappings. The panel layout is a fixed
 * XML string, while the dialog layouts are joined from single asset rows when the record is made.
 * make() fills the record in one expression, and gameVariant() keeps the only instance, built on
 * the first call and handed out by const reference afterwards. Several values have to agree with
 * each other or with the scene catalogue and the story, and the compiler checks none of these
 * links.
 */
#include "Variant.h"

#include "engine/screens/ContinueNewGameScreen.h"
#include "engine/screens/DialogScreen.h"
#include "engine/screens/DifficultLevelScreen.h"

namespace tarrowind {

namespace {

using engine::assetXml;

// The two hint buttons share position (870, 548) and scale 0.95, so they cover the same spot and
// must be moved together. The progress bar and its border likewise share (44, 586), with the clock
// picture 30 to their left on the same line. The btnName values "map_btn" and "menu_btn" are
// repeated in modeButtons in make(), so renaming one here means renaming it there. The menu button
// shows the difference between the two attributes: its name is "menu_btn_hud", while its btnName
// is "menu_btn".
constexpr const char* kPanel = R"(<data>
  <asset type="g" name="panel_deco" pX="0" pY="500" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="hint_UNACTIVE_btn" active="0" pX="870" pY="548" sX="0.95" sY="0.95" alpha="1" rot="0"/>
  <asset type="sb_btn" name="menu_btn_hud" btnName="menu_btn" pX="976" pY="527" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="map_btn" btnName="map_btn" pX="976" pY="577" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="clock_bg" pX="14" pY="586" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="MC_progress_bar" pX="44" pY="586" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="timeBorder" pX="44" pY="586" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="hint_btn" btnName="hint_btn" active="0" pX="870" pY="548" sX="0.95" sY="0.95" alpha="1" rot="0"/>
</data>)";

// One condensed face for every text of the boards; the bold face, named for the numbers of the
// map and the panel, is drawn in it too.
constexpr const char* kFace = "_TektonProBoldCond";
// Used for the panel score, the map numbers and the cut-scene lines. The faces list at the end of
// make() pairs this name with kFace, so that one row decides how all three look.
constexpr const char* kBoldFace = "_TektonProBold";
// The same colour as kTitleInk of the front screens; change both to keep the titles alike.
constexpr std::uint32_t kLight = 0xF4F1DE;  // light text on the night boards

// The night panel every dialog stands on.
std::string board() {
    // Returns a single asset row without the enclosing data element that kPanel has, so that
    // callers can append their buttons to it with +. It stands first in each layout that uses it.
    // The end screen does not call it and puts its own picture, end_deco, at the same (512, 300).
    return assetXml("g", "msg_deco", "", 512, 300);
}

// Builds the whole record by value, and gameVariant() is its one caller. Designated initialisers
// must follow the order in which the engine's structs declare their fields, so moving a line can
// stop the file compiling, and a field left out takes its default. The inner lists without names,
// such as the gates and the text rows, go by position alone, so a number added or dropped there
// shifts the meaning of those after it. {points} and {total} in the messages are placeholders and
// must keep their spelling; the casual ending has none.
engine::GameVariant make() {
    using Help = engine::DifficultLevelScreen;
    // Some numbers here depend on others. sceneNumbers is 16, as many as the catalogue's classes
    // and the entries of its order, and the story holds 17 chapters, one more for the end.
    // searchTypeSlots is 4, and modeSelect gives four places, a grid of x 390 and 650 by y 250 and
    // 360. slotDx equals wordWidth, 196, so slots from 231 go on to 427 and 623 with each word as
    // wide as its step. The storeLinks keys "velmora" and "ossenby" repeat the button names in the
    // end layout.
    return {
        .settings = {.gameName = "Tarrowind",
                     .storePath = "",
                     .zoomScaleMax = 2,
                     .numberHoItems = 12,
                     .gameTime = 60,
                     .hintDelay = 30,
                     .sceneNumbers = 16,
                     .searchTypeSlots = 4,
                     .anagramSearch = true,
                     .hasGameMode = true,
                     .hasExtras = false,
                     .zoomedInFactor = 2,
                     .continueNormal = {70, 10},
                     .continueExpert = {50, 20},
                     .expertBonusFactor = 6},
        .rules = {.zoomFactorIsScale = true,
                  .centredHintPan = true,
                  .zoomResetsMisses = true,
                  .itemsWaitForPointer = true,
                  .listInDrawOrder = true,
                  .pictures = engine::PanelPictures::HudSymbol,
                  .countdown = engine::CountdownDisplay::Bar,
                  .slotX0 = 231,
                  .slotDx = 196,
                  .rechargeEndFrame = 50,
                  .rechargeStartFrame = 95,
                  .popupFont = "_AdobeHebrewBold",
                  .scorePrefix = ""},
        .panel = {.table = kPanel,
                  .wordFont = kFace,
                  .wordSize = 30,
                  .wordWidth = 196,
                  .wordColour = 0x000000,
                  .labelText = "SCORE",
                  .labelFont = kFace,
                  .labelSize = 25,
                  .labelAt = {116, 502},
                  .labelBeside = false,
                  .scoreFont = kBoldFace,
                  .scoreSize = 42,
                  .scoreAt = {116, 526},
                  .scoreColour = 0xFFFFFF,
                  .modeButtons = {{"map_btn", false, true}, {"menu_btn", true, true}}},
        // Its message screens show the text alone.
        .flow = {.gates = {{4, 0, 2400, 4800}, {9, 4, 4800, 9600}},
                 .boxDialogs = false,
                 .adAfterMapPass = false,
                 .titledMessages = false,
                 .readsRecordAtStart = false,
                 .soundsStopBeforeQuit = false,
                 .networkTimeClient = true,
                 .messages =
                     {.gateOpen = {"", "Well done! next level available!"},
                      .gateTutorial = {"", "To unlock more levels reach {points} points in total!"},
                      .casualDone = {"",
                                     "You\u2019ve completed the game in the casual mode with 4 "
                                     "stars in each level!\nExpert mode is now unlocked in the "
                                     "main menu!"},
                      .normalDone = {"",
                                     "You\u2019ve completed the game in the normal mode with the "
                                     "score of {total} pts in total and 4 stars in each "
                                     "level!\nExpert mode is now unlocked in the main menu!"},
                      .expertDone = {"",
                                     "You\u2019ve completed the game in the expert mode with the "
                                     "score of {total} pts in total and 4 stars in each "
                                     "level!\nThank you for playing Tarrowind!"}}},
        .screens =
            {.board = "msg_deco",
             .ink = kLight,
             .titleFont = kFace,
             .textFont = kFace,
             .valueFont = kFace,
             .mapFont = kBoldFace,
             .mapFontSize = 30,
             .gameMode = {board() + assetXml("g", "tutorial", "", 512, 470, 0.46) +
                              assetXml("sb_btn", "btn_story_mode", "StoryMode", 512, 250) +
                              assetXml("sb_btn", "btn_arcade_mode", "ArcadeMode", 512, 340) +
                              assetXml("sb_btn", "btn_common_menu", "ReturnToMenu", 290, 470),
                          {{"Game mode", kFace, 56, kLight, true, 512, 80}}},
             .continueNewGame = {board() + assetXml("sb_btn", "NewGameBtn", "NewGame", 392, 400) +
                                     assetXml("sb_btn", "ContinueBtn", "Continue", 632, 400),
                                 {{engine::ContinueNewGameScreen::kQuestion, kFace, 40, kLight,
                                   false, 512, 150, 520}}},
             .difficulty = {board() + assetXml("sb_btn", "CasualBtn", "Casual", 300, 190) +
                                assetXml("sb_btn", "NormalBtn", "Normal", 300, 320) +
                                assetXml("sb_btn", "ExpertBtn", "Expert", 300, 450),
                            {{"Difficulty Level", kFace, 50, kLight, true, 512, 62},
                             {Help::kCasualHelp, kFace, 22, kLight, false, 610, 160, 400},
                             {Help::kNormalHelp, kFace, 22, kLight, false, 610, 280, 400},
                             {Help::kExpertHelp, kFace, 22, kLight, false, 610, 420, 400}}},
             .timeUp = {board() +
                            assetXml("sb_btn", "ReturnToMenu", "TimeUpReturnToMenu", 512, 300) +
                            assetXml("sb_btn", "PlayAgainBtn", "PlayAgain", 512, 410),
                        {{"TIME UP", kFace, 80, kLight, true, 512, 110}}},
             // The store pages of the pack's other two games.
             .end = {.layout = {assetXml("g", "end_deco", "", 512, 300) +
                                    assetXml("g", "staticTxt", "", 512, 372) +
                                    assetXml("sb_btn", "velmoraBtn", "velmora", 392, 460) +
                                    assetXml("sb_btn", "ossenbyBtn", "ossenby", 632, 460) +
                                    assetXml("sb_btn", "exitBtn", "exit", 512, 120),
                                {{"Congratulations\nYou\u2019ve completed the game in the story "
                                  "mode.",
                                  kFace, 40, 0xFFFFFF, true, 512, 190, 600}}},
                     .storeLinks = {{"velmora", "air.com.quillvane.hovelmora"},
                                    {"ossenby", "air.com.brenwick.hiddenobjectossenby"}}},
             .modeSelect = {.board = board() + assetXml("g", "tutorial", "", 250, 500, 0.46),
                            .places = {{390, 250}, {650, 250}, {390, 360}, {650, 360}},
                            .returnButton = assetXml("sb_btn", "btn_common_level_menu",
                                                     "ReturnToMap", 250, 470),
                            .lockFraction = 1,
                            .lockColour = 0x606060,
                            .texts = {{"Game mode", kFace, 52, kLight, true, 512, 70},
                                      {"How do you want to play?", kFace, 30,
                                       kLight, false, 512, 140}},
                            .score = {"", "_AdobeHebrew", 18, kLight, true}},
             .summary = {.titleY = 56,
                         .timeY = 254,
                         .scoreY = 318,
                         .totalY = 382,
                         .buttonY = 476,
                         .labelsBeside = true,
                         .title = "Your score",
                         .timeLabel = "Time",
                         .scoreLabel = "Score: ",
                         .totalLabel = "Total: ",
                         .titleSize = 70,
                         .titleWidth = 271,
                         .titleScale = 1,
                         .titleBold = true,
                         .labelSize = 40,
                         .labelScale = 1,
                         .labelBold = true,
                         .valueSize = 40,
                         .valueScale = 1},
             .cutScene =
                 {.intro = false, .lineFont = kBoldFace, .lineSize = 26, .lineColour = 0x0B2545},
             .zoomTip = {"", "Tap twice anywhere on the scene to zoom in."},
             .dragTip = {"", "After zooming in you can drag the screen around."}},
        // One family of type: the bold and the pop-ups' serif are drawn condensed.
        .fonts = {.carried = {kBoldFace, kFace, "_AdobeHebrewBold"},
                  .substitutes = {{"_AdobeHebrew", "_AdobeHebrewBold"}},
                  .faces = {{kBoldFace, kFace}, {"_AdobeHebrewBold", kFace}}},
    };
}

}  // namespace

// The reference stays valid until static objects are destroyed at exit, so callers may hold on to
// it. It is const, so nothing learnt during play can be stored in it.
const engine::GameVariant& gameVariant() {
    // A local static is initialised once, even if two threads make the first call together.
    // Building it here also delays the string joins in make() until the variant is first asked
    // for.
    static const engine::GameVariant variant = make();
    return variant;
}

}  // namespace tarrowind
