#pragma once
// The texts of the bridge protocol, one copy for both of its ends: the bridge commands that a
// module sends, the container messages that the host sends, the game states and stat types
// that a module reports, and the full name of the bridge class. Header only, below the bridge
// and the host alike, so that the host names the texts without linking the bridge. Each end
// keeps its own constants of the protocol's names, made from these.
namespace protocol {

// Bridge commands, sent from the module to the host's command callback.
inline constexpr const char* CMD_GAME_READY = "qvGameReady";
inline constexpr const char* CMD_LOG = "qvLog";
inline constexpr const char* CMD_SET_FRAME_RATE = "qvSetFrameRate";
inline constexpr const char* CMD_CHANGE_PROFILE = "qvChangeProfile";
inline constexpr const char* CMD_SHOW_LEADERBOARD = "qvShowLeaderBoard";
inline constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
inline constexpr const char* CMD_SHOW_AD = "qvShowAd";
inline constexpr const char* CMD_SHOW_AD_OVERLAY = "qvShowAdOverlay";
inline constexpr const char* CMD_REMOVE_AD = "qvRemoveAd";
inline constexpr const char* CMD_SHOW_NEXT_AD = "qvShowNextAd";
inline constexpr const char* CMD_SHOW_MORE_GAMES = "qvRequestShowMoreGames";
inline constexpr const char* CMD_SET_STAGE_QUALITY = "qvSetStageQuality";
inline constexpr const char* CMD_PAUSE_GAME = "qvRequestPauseGame";
inline constexpr const char* CMD_RESUME_GAME = "qvRequestResumeGame";
inline constexpr const char* CMD_QUIT_GAME = "qvRequestQuitGame";
inline constexpr const char* CMD_RECEIVE_STAT = "qvReceiveStat";
// Sent without a named constant.
inline constexpr const char* CUSTOM_COMMAND = "customCommand";

// Container messages, sent from the host to the module.
inline constexpr const char* CONTAINER_GAME_PAUSING = "qvwGamePausing";
inline constexpr const char* CONTAINER_GAME_RESUMED = "qvwGameResumed";
inline constexpr const char* CONTAINER_MORE_GAMES_SHOWING = "qvwMoreGamesShowing";
inline constexpr const char* CONTAINER_MORE_GAMES_DISMISSED = "qvwMoreGamesDismissed";
inline constexpr const char* CONTAINER_GAME_QUITTING = "qvwGameQuitting";
inline constexpr const char* CONTAINER_BACK_BUTTON_PRESSED = "qvUserPressedBackButton";
inline constexpr const char* CONTAINER_PROFILE_CHANGED = "qvProfileChanged";
// A container message although its name has the command prefix.
inline constexpr const char* CMD_SET_PLATFORM = "qvSetPlatform";
// Container messages of the advertising and game-services sides; the bridge raises no event
// for them.
inline constexpr const char* CMD_REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
inline constexpr const char* CMD_REWARD_VIDEO_FAIL = "rewardVideoFail";
inline constexpr const char* CMD_REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
inline constexpr const char* CMD_INTERSTITIAL_DISMISSED = "interstitialDismissed";
inline constexpr const char* CMD_INTERSTITIAL_FAILED = "interstitialFailed";
inline constexpr const char* CMD_SCORE_SUBMIT_SUCCESS = "qvScoreSubmitSuccess";
inline constexpr const char* CMD_SCORE_SUBMIT_FAILED = "qvScoreSubmitFailed";

// Game states passed to reportGameState.
inline constexpr const char* GAMESTATE_MAIN_MENU = "main_menu";
inline constexpr const char* GAMESTATE_LEVEL_SELECT = "level_select";
inline constexpr const char* GAMESTATE_PLAYING = "playing";
inline constexpr const char* GAMESTATE_LEVEL_END = "level_end";
inline constexpr const char* GAMESTATE_GAME_END = "game_end";

// Stat types of submitStat.
inline constexpr const char* STAT_TYPE_MIN = "min";
inline constexpr const char* STAT_TYPE_MAX = "max";
inline constexpr const char* STAT_TYPE_REPLACE = "replace";

// The full name under which the bridge class is found in a class space.
inline constexpr const char* QVGAMEAPI_CLASS_NAME = "com.quillvane.qvgameapi.QVGameAPI";
// The bridge's protocol version.
inline constexpr const char* VERSION = "0.2";

// The game id of a direct call's failure report.
inline constexpr const char* FAILED_GAME_ID = "failed";

}  // namespace protocol
