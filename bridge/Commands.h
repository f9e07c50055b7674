#pragma once
// The texts of the bridge protocol: bridge commands, game states and stat types.
#include <string_view>

namespace bridge {

// Bridge commands, sent from the module to the host's command callback.
inline constexpr std::string_view CMD_GAME_READY = "qvGameReady";
inline constexpr std::string_view CMD_LOG = "qvLog";
inline constexpr std::string_view CMD_SET_FRAME_RATE = "qvSetFrameRate";
inline constexpr std::string_view CMD_CHANGE_PROFILE = "qvChangeProfile";
inline constexpr std::string_view CMD_SHOW_LEADERBOARD = "qvShowLeaderBoard";
inline constexpr std::string_view CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
inline constexpr std::string_view CMD_SHOW_AD = "qvShowAd";
inline constexpr std::string_view CMD_REMOVE_AD = "qvRemoveAd";
inline constexpr std::string_view CMD_SHOW_NEXT_AD = "qvShowNextAd";
inline constexpr std::string_view CMD_SHOW_MORE_GAMES = "qvRequestShowMoreGames";
inline constexpr std::string_view CMD_SET_STAGE_QUALITY = "qvSetStageQuality";
inline constexpr std::string_view CMD_PAUSE_GAME = "qvRequestPauseGame";
inline constexpr std::string_view CMD_RESUME_GAME = "qvRequestResumeGame";
inline constexpr std::string_view CMD_QUIT_GAME = "qvRequestQuitGame";
inline constexpr std::string_view CMD_RECEIVE_STAT = "qvReceiveStat";
// Sent without a named constant.
inline constexpr std::string_view CUSTOM_COMMAND = "customCommand";

// Game states passed to reportGameState.
inline constexpr std::string_view GAMESTATE_MAIN_MENU = "main_menu";
inline constexpr std::string_view GAMESTATE_LEVEL_SELECT = "level_select";
inline constexpr std::string_view GAMESTATE_PLAYING = "playing";
inline constexpr std::string_view GAMESTATE_LEVEL_END = "level_end";
inline constexpr std::string_view GAMESTATE_GAME_END = "game_end";

// Stat types of submitStat.
inline constexpr std::string_view STAT_TYPE_MIN = "min";
inline constexpr std::string_view STAT_TYPE_MAX = "max";
inline constexpr std::string_view STAT_TYPE_REPLACE = "replace";

// The full name under which the class is found in a class space.
inline constexpr std::string_view QVGAMEAPI_CLASS_NAME = "com.quillvane.qvgameapi.QVGameAPI";
inline constexpr std::string_view VERSION = "0.2";

// The game id of a direct call's failure report.
inline constexpr std::string_view FAILED_GAME_ID = "failed";

}  // namespace bridge
