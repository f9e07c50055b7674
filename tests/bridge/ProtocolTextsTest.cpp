// The protocol's fixed texts: command strings, event types, game states, stat types.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bridge/BridgeError.h"
#include "bridge/Commands.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameEvent.h"

namespace bridgetest {
namespace {

using bridge::QVGameAPI;
using bridge::QVGameEvent;

// One row of a table test. The fields are views and own no text, so what they point at must
// outlive the table; the string literals used here last for the whole program.
struct Text {
    // Printed when a row fails and not compared, so a free label such as "class name" does as well
    // as an identifier.
    std::string_view name;
    // The text as the bridge defines it.
    std::string_view value;
    // The same text spelled out by hand. Taking it from the bridge constant would make the check
    // compare a value with itself.
    std::string_view expected;
};

// Pins the exact spelling, since the texts can't be derived from the constant names:
// CMD_SHOW_MORE_GAMES is "qvRequestShowMoreGames", and CMD_OPEN_APP_PURCHASE_PAGE has no "qv"
// prefix at all. TestGameHost spells several of these commands as its own literals, so a changed
// text has to be changed there too.
TEST(ProtocolTexts, EveryConstantHoldsItsString) {
    // A new constant isn't picked up by itself; it is checked once it has a row here.
    const std::vector<Text> table = {
        {"CMD_GAME_READY", bridge::CMD_GAME_READY, "qvGameReady"},
        {"CMD_LOG", bridge::CMD_LOG, "qvLog"},
        {"CMD_SET_FRAME_RATE", bridge::CMD_SET_FRAME_RATE, "qvSetFrameRate"},
        {"CMD_CHANGE_PROFILE", bridge::CMD_CHANGE_PROFILE, "qvChangeProfile"},
        {"CMD_SHOW_LEADERBOARD", bridge::CMD_SHOW_LEADERBOARD, "qvShowLeaderBoard"},
        {"CMD_OPEN_APP_PURCHASE_PAGE", bridge::CMD_OPEN_APP_PURCHASE_PAGE, "openAppPurchasePage"},
        {"CMD_SHOW_AD", bridge::CMD_SHOW_AD, "qvShowAd"},
        {"CMD_REMOVE_AD", bridge::CMD_REMOVE_AD, "qvRemoveAd"},
        {"CMD_SHOW_NEXT_AD", bridge::CMD_SHOW_NEXT_AD, "qvShowNextAd"},
        {"CMD_SHOW_MORE_GAMES", bridge::CMD_SHOW_MORE_GAMES, "qvRequestShowMoreGames"},
        {"CMD_SET_STAGE_QUALITY", bridge::CMD_SET_STAGE_QUALITY, "qvSetStageQuality"},
        {"CMD_PAUSE_GAME", bridge::CMD_PAUSE_GAME, "qvRequestPauseGame"},
        {"CMD_RESUME_GAME", bridge::CMD_RESUME_GAME, "qvRequestResumeGame"},
        {"CMD_QUIT_GAME", bridge::CMD_QUIT_GAME, "qvRequestQuitGame"},
        {"CMD_RECEIVE_STAT", bridge::CMD_RECEIVE_STAT, "qvReceiveStat"},
        {"GAMESTATE_MAIN_MENU", QVGameAPI::GAMESTATE_MAIN_MENU, "main_menu"},
        {"GAMESTATE_LEVEL_SELECT", QVGameAPI::GAMESTATE_LEVEL_SELECT, "level_select"},
        {"GAMESTATE_PLAYING", QVGameAPI::GAMESTATE_PLAYING, "playing"},
        {"GAMESTATE_LEVEL_END", QVGameAPI::GAMESTATE_LEVEL_END, "level_end"},
        {"GAMESTATE_GAME_END", QVGameAPI::GAMESTATE_GAME_END, "game_end"},
        {"STAT_TYPE_MIN", QVGameAPI::STAT_TYPE_MIN, "min"},
        {"STAT_TYPE_MAX", QVGameAPI::STAT_TYPE_MAX, "max"},
        {"STAT_TYPE_REPLACE", QVGameAPI::STAT_TYPE_REPLACE, "replace"},
        {"VERSION", QVGameAPI::VERSION, "0.2"},
        {"class name", bridge::QVGAMEAPI_CLASS_NAME, "com.quillvane.qvgameapi.QVGameAPI"},
        {"CONTAINER_READY", QVGameEvent::CONTAINER_READY, "qvwContainerReady"},
        {"GAME_PAUSING", QVGameEvent::GAME_PAUSING, "qvwGamePausing"},
        {"GAME_RESUMED", QVGameEvent::GAME_RESUMED, "qvwGameResumed"},
        {"GAME_QUITTING", QVGameEvent::GAME_QUITTING, "qvwGameQuitting"},
        {"MORE_GAMES_SHOWING", QVGameEvent::MORE_GAMES_SHOWING, "qvwMoreGamesShowing"},
        {"MORE_GAMES_DISMISSED", QVGameEvent::MORE_GAMES_DISMISSED, "qvwMoreGamesDismissed"},
        {"SETTING_PLATFORM", QVGameEvent::SETTING_PLATFORM, "qvwSetPlatform"},
        {"USER_PRESSED_BACK_BUTTON", QVGameEvent::USER_PRESSED_BACK_BUTTON,
         "qvUserPressedBackButton"},
        {"PROFILE_CHANGED", QVGameEvent::PROFILE_CHANGED, "qvProfileChanged"},
        {"SCORE_SUBMIT_SUCCESS", QVGameEvent::SCORE_SUBMIT_SUCCESS, "qvScoreSubmitSuccess"},
        {"SCORE_SUBMIT_FAILED", QVGameEvent::SCORE_SUBMIT_FAILED, "qvScoreSubmitFailed"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row. Views
    // compare by content, and case counts: "qvShowLeaderboard" would not match
    // "qvShowLeaderBoard".
    for (const auto& t : table) EXPECT_EQ(t.value, t.expected) << t.name;
}

// Compares the message texts down to their punctuation. When each error is raised is not tested
// here.
TEST(ProtocolTexts, ErrorsCarryTheirFixedTexts) {
    // The second text of each row is the bridge's, the third the expected one, as in the table
    // above.
    const std::vector<Text> table = {
        {"already", bridge::kAlreadyInitialized, "QVGameAPI Already Initialized."},
        {"outside create", bridge::kConstructOutsideCreate,
         "Initialize QVGameAPI with QVGameAPI.create(Stage,gameId)."},
        {"not initialized", bridge::kNotInitialized,
         "QVGameAPI Not initialized; call create(Stage,gameId)."},
        {"not ready", bridge::kNotReady, "API not ready; wait for QVGameEvent.CONTAINER_READY."},
    };
    for (const auto& t : table) EXPECT_EQ(t.value, t.expected) << t.name;
}

}  // namespace
}  // namespace bridgetest
