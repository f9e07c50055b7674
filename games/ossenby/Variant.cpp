/*
 * Gathers what sets Ossenby apart from other games on the same engine into one GameVariant:
 * settings, play rules, the panel's layout, flow and messages, screen styles and fonts. The values
 * are plain data with no logic of their own; the engine receives them when the module entry point
 * passes gameVariant() on. The object is built once on first use and then shared by reference, so
 * the panel table and the constants here feed that single build.
 */
#include "Variant.h"

namespace ossenby {

namespace {

// The two hint entries share one spot, 878 by 552, and both start with active 0, so moving the
// hint button means moving both. The same holds for kropki and MC_progress_bar at 170 by 582. Here
// the buttons' btnName values are words, unlike the numbers in the front screens' tables.
constexpr const char* kPanel = R"(<data>
  <asset type="g" name="panel_deco" pX="0" pY="500" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="map_btn" btnName="menu_btn" pX="970" pY="552" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="hint_btn" btnName="hint_btn" active="0" pX="878" pY="552" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="hint_UNACTIVE_btn" active="0" pX="878" pY="552" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="kropki" pX="170" pY="582" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="MC_progress_bar" pX="170" pY="582" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Used for the popups, titles, texts, values and the map, and also the face that the font lists
// below point to.
constexpr const char* kFace = "_Komix";
// The panel's words and score ask for this face by name, but the faces list below pairs it with
// kFace. Changing how they look therefore means changing that pair as well as this name.
constexpr const char* kWordFace = "_Gentium";
// Equal to kInk in FrontScreens.cpp, which keeps a separate copy.
constexpr std::uint32_t kInk = 0x3B1F5C;

// Arcade play only, on message boxes in place of the dialog screens, with the texts in capitals.
engine::GameVariant make() {
    // The initialisers must follow the order in which the structs declare their fields, and a
    // field not named here keeps its default. sceneNumbers is 14, as many as the catalogue
    // registers, so adding a scene touches both places. In the messages, {points} and {total} are
    // placeholders and must keep their spelling. Adjacent string pieces are joined as they stand,
    // so the space that ends "WITH 3 " is what separates it from "STARS". The summary's time,
    // score and total rows are 56 apart: 200, 256, 312.
    return {
        .settings = {.gameName = "Ossenby",
                     .storePath = "/",
                     .zoomScaleMax = 1.5,
                     .numberHoItems = 9,
                     .gameTime = 60,
                     .hintDelay = 20,
                     .sceneNumbers = 14,
                     .searchTypeSlots = 3,
                     .anagramSearch = false,
                     .hasGameMode = false,
                     .hasExtras = true,
                     .zoomedInFactor = 0.67,
                     .continueNormal = {60, 10},
                     .continueExpert = {30, 20},
                     .expertBonusFactor = 4},
        .rules = {.wordsFromAnySlot = true,
                  .takeNeedsVisibleItem = true,
                  .clickedOnlyOnTake = true,
                  .stopTweensAfterTake = true,
                  .wordsAsNamed = true,
                  .wordsStruck = true,
                  .cooldownRestarts = true,
                  .mapOnMenuButton = true,
                  .pictures = engine::PanelPictures::ShrinkWide,
                  .countdown = engine::CountdownDisplay::QuarterDial,
                  .slotX0 = 310,
                  .slotDx = 200,
                  .rechargeEndFrame = 66,
                  .rechargeStartFrame = 0,
                  .popupFont = kFace,
                  .scorePrefix = "score: "},
        .panel = {.table = kPanel,
                  .wordFont = kWordFace,
                  .wordSize = 20,
                  .wordWidth = 1,
                  .wordColour = 0x200805,
                  .scoreFont = kWordFace,
                  .scoreSize = 24,
                  .scoreAt = {84, 508},
                  .scoreColour = kInk},
        .flow = {.gates = {{4, 0, 800, 1600}, {9, 4, 2000, 4000}},
                 .boxDialogs = true,
                 .adAfterMapPass = true,
                 .titledMessages = true,
                 .readsRecordAtStart = false,
                 .soundsStopBeforeQuit = false,
                 .networkTimeClient = false,
                 .messages =
                     {.gateOpen = {"CONGRATULATIONS!", "WELL DONE! NEXT LEVEL AVAILABLE!"},
                      .gateTutorial = {"TUTORIAL",
                                       "TO UNLOCK MORE LEVELS REACH\n{points} POINTS IN TOTAL!"},
                      .casualDone = {"CONGRATULATIONS!",
                                     "YOU\u2019VE COMPLETED THE GAME\nIN THE CASUAL MODE WITH 3 "
                                     "STARS\nIN EACH LEVEL!\n\nEXPERT MODE IS NOW UNLOCKED\nIN "
                                     "THE MAIN MENU!"},
                      .normalDone = {"CONGRATULATIONS!",
                                     "YOU\u2019VE COMPLETED THE GAME\nIN THE NORMAL MODE\nWITH "
                                     "THE SCORE OF {total} PTS\nIN TOTAL AND 3 STARS\nIN EACH "
                                     "LEVEL!\n\nEXPERT MODE IS NOW UNLOCKED\nIN THE MAIN MENU!"},
                      .expertDone = {"CONGRATULATIONS!",
                                     "YOU\u2019VE COMPLETED THE GAME\nIN THE EXPERT MODE\nWITH "
                                     "THE SCORE OF {total} PTS\nIN TOTAL AND 3 STARS\nIN EACH "
                                     "LEVEL!\n\nTHANK YOU FOR PLAYING\nOSSENBY!"}}},
        .screens = {.board = "tutorial",
                    .ink = kInk,
                    .boxTitleInk = 0xFF7F11,
                    .titleFont = kFace,
                    .textFont = kFace,
                    .valueFont = kFace,
                    .mapFont = kFace,
                    .mapFontSize = 22,
                    // The summary's rows: each a centred text, its label first.
                    .summary = {.titleY = 110,
                                .timeY = 200,
                                .scoreY = 256,
                                .totalY = 312,
                                .buttonY = 430,
                                .labelsBeside = false,
                                .title = "YOUR SCORE",
                                .timeLabel = "TIME: ",
                                .scoreLabel = "SCORE: ",
                                .totalLabel = "TOTAL: ",
                                .titleSize = 34,
                                .titleWidth = 1,
                                .titleScale = 1,
                                .titleBold = true,
                                .labelSize = 26,
                                .labelScale = 1,
                                .labelBold = true},
                    .zoomTip = {"TUTORIAL", "TAP TWICE ANYWHERE ON THE SCENE\nTO ZOOM IN."},
                    .dragTip = {"TUTORIAL", "AFTER ZOOMING IN YOU CAN DRAG\nTHE SCREEN AROUND."}},
        // One family of type: the words and the score are drawn in the comic face too.
        .fonts = {.carried = {kFace, kWordFace},
                  .substitutes = {{"_LuckiestGuy", kFace}},
                  .faces = {{kWordFace, kFace}}},
    };
}

}  // namespace

// make() runs on the first call only; later calls return the same object, which lives until the
// program ends. A change to the constants above thus reaches all users of the variant through this
// one function.
const engine::GameVariant& gameVariant() {
    static const engine::GameVariant variant = make();
    return variant;
}

}  // namespace ossenby
