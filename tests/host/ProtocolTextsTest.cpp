// The game host's constants of the bridge protocol hold the protocol's fixed texts.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "host/GameWrapper.h"

namespace host::testing {
namespace {

// One row of the table. The three views own no characters, so they need text that outlives the
// table, which literals and the host's constants give. The name takes no part in the comparison.
struct Text {
    std::string_view name;
    std::string_view value;
    std::string_view expected;
};

// The expected texts are written out again instead of being taken from the constants, so an edit
// to a constant fails here. They follow no single pattern: CONTAINER_GAME_PAUSING begins with
// "qvw", CONTAINER_BACK_BUTTON_PRESSED with "qv", and CMD_REWARD_VIDEO_FAIL with neither.
TEST(HostProtocolTexts, EveryConstantHoldsItsString) {
    using G = GameWrapper;
    // The rows are kept by hand. A constant added to GameWrapper goes unchecked until it gets a
    // row here.
    const std::vector<Text> table = {
        {"API_CLASS_NAME", G::API_CLASS_NAME, "com.quillvane.qvgameapi.QVGameAPI"},
        {"CONTAINER_GAME_PAUSING", G::CONTAINER_GAME_PAUSING, "qvwGamePausing"},
        {"CONTAINER_GAME_RESUMED", G::CONTAINER_GAME_RESUMED, "qvwGameResumed"},
        {"CONTAINER_MORE_GAMES_SHOWING", G::CONTAINER_MORE_GAMES_SHOWING, "qvwMoreGamesShowing"},
        {"CONTAINER_MORE_GAMES_DISMISSED", G::CONTAINER_MORE_GAMES_DISMISSED,
         "qvwMoreGamesDismissed"},
        {"CONTAINER_GAME_QUITTING", G::CONTAINER_GAME_QUITTING, "qvwGameQuitting"},
        {"CONTAINER_BACK_BUTTON_PRESSED", G::CONTAINER_BACK_BUTTON_PRESSED,
         "qvUserPressedBackButton"},
        {"CMD_SET_PLATFORM", G::CMD_SET_PLATFORM, "qvSetPlatform"},
        {"CMD_PAUSE_GAME", G::CMD_PAUSE_GAME, "qvRequestPauseGame"},
        {"CMD_RESUME_GAME", G::CMD_RESUME_GAME, "qvRequestResumeGame"},
        {"CMD_SHOW_MORE_GAMES", G::CMD_SHOW_MORE_GAMES, "qvRequestShowMoreGames"},
        {"CMD_GAME_READY", G::CMD_GAME_READY, "qvGameReady"},
        {"CMD_QUIT_GAME", G::CMD_QUIT_GAME, "qvRequestQuitGame"},
        {"CMD_RECEIVE_STAT", G::CMD_RECEIVE_STAT, "qvReceiveStat"},
        {"CMD_LOG", G::CMD_LOG, "qvLog"},
        {"CMD_SHOW_LEADERBOARD", G::CMD_SHOW_LEADERBOARD, "qvShowLeaderBoard"},
        {"CMD_CHANGE_PROFILE", G::CMD_CHANGE_PROFILE, "qvChangeProfile"},
        {"CMD_SHOW_AD", G::CMD_SHOW_AD, "qvShowAd"},
        {"CMD_SHOW_AD_OVERLAY", G::CMD_SHOW_AD_OVERLAY, "qvShowAdOverlay"},
        {"CMD_REMOVE_AD", G::CMD_REMOVE_AD, "qvRemoveAd"},
        {"CMD_SHOW_NEXT_AD", G::CMD_SHOW_NEXT_AD, "qvShowNextAd"},
        {"CMD_OPEN_APP_PURCHASE_PAGE", G::CMD_OPEN_APP_PURCHASE_PAGE, "openAppPurchasePage"},
        {"CMD_REWARD_VIDEO_COMPLETE", G::CMD_REWARD_VIDEO_COMPLETE, "rewardVideoComplete"},
        {"CMD_REWARD_VIDEO_FAIL", G::CMD_REWARD_VIDEO_FAIL, "rewardVideoFail"},
        {"CMD_REWARD_VIDEO_DISMISSED", G::CMD_REWARD_VIDEO_DISMISSED, "rewardVideoDismissed"},
        {"CMD_INTERSTITIAL_DISMISSED", G::CMD_INTERSTITIAL_DISMISSED, "interstitialDismissed"},
        {"CMD_INTERSTITIAL_FAILED", G::CMD_INTERSTITIAL_FAILED, "interstitialFailed"},
        {"CMD_SCORE_SUBMIT_SUCCESS", G::CMD_SCORE_SUBMIT_SUCCESS, "qvScoreSubmitSuccess"},
        {"CMD_SCORE_SUBMIT_FAILED", G::CMD_SCORE_SUBMIT_FAILED, "qvScoreSubmitFailed"},
    };
    // Comparing string views compares length and characters, not addresses, so a difference in
    // case alone fails. EXPECT lets the loop go on after a mismatch, and the streamed name tells
    // which constant differs.
    for (const auto& t : table) EXPECT_EQ(t.value, t.expected) << t.name;
}

}  // namespace
}  // namespace host::testing
