#pragma once
// The bridge's constants of the protocol texts: bridge commands, game states and stat types.
// The texts themselves are the protocol's (protocol/BridgeProtocol.h), shared with the host.
#include <string_view>

#include "protocol/BridgeProtocol.h"

namespace bridge {

// Bridge commands, sent from the module to the host's command callback.
inline constexpr std::string_view CMD_GAME_READY = protocol::CMD_GAME_READY;
inline constexpr std::string_view CMD_LOG = protocol::CMD_LOG;
inline constexpr std::string_view CMD_SET_FRAME_RATE = protocol::CMD_SET_FRAME_RATE;
inline constexpr std::string_view CMD_CHANGE_PROFILE = protocol::CMD_CHANGE_PROFILE;
inline constexpr std::string_view CMD_SHOW_LEADERBOARD = protocol::CMD_SHOW_LEADERBOARD;
inline constexpr std::string_view CMD_OPEN_APP_PURCHASE_PAGE = protocol::CMD_OPEN_APP_PURCHASE_PAGE;
inline constexpr std::string_view CMD_SHOW_AD = protocol::CMD_SHOW_AD;
inline constexpr std::string_view CMD_REMOVE_AD = protocol::CMD_REMOVE_AD;
inline constexpr std::string_view CMD_SHOW_NEXT_AD = protocol::CMD_SHOW_NEXT_AD;
inline constexpr std::string_view CMD_SHOW_MORE_GAMES = protocol::CMD_SHOW_MORE_GAMES;
inline constexpr std::string_view CMD_SET_STAGE_QUALITY = protocol::CMD_SET_STAGE_QUALITY;
inline constexpr std::string_view CMD_PAUSE_GAME = protocol::CMD_PAUSE_GAME;
inline constexpr std::string_view CMD_RESUME_GAME = protocol::CMD_RESUME_GAME;
inline constexpr std::string_view CMD_QUIT_GAME = protocol::CMD_QUIT_GAME;
inline constexpr std::string_view CMD_RECEIVE_STAT = protocol::CMD_RECEIVE_STAT;
// Sent without a named constant.
inline constexpr std::string_view CUSTOM_COMMAND = protocol::CUSTOM_COMMAND;

// Game states passed to reportGameState.
inline constexpr std::string_view GAMESTATE_MAIN_MENU = protocol::GAMESTATE_MAIN_MENU;
inline constexpr std::string_view GAMESTATE_LEVEL_SELECT = protocol::GAMESTATE_LEVEL_SELECT;
inline constexpr std::string_view GAMESTATE_PLAYING = protocol::GAMESTATE_PLAYING;
inline constexpr std::string_view GAMESTATE_LEVEL_END = protocol::GAMESTATE_LEVEL_END;
inline constexpr std::string_view GAMESTATE_GAME_END = protocol::GAMESTATE_GAME_END;

// Stat types of submitStat.
inline constexpr std::string_view STAT_TYPE_MIN = protocol::STAT_TYPE_MIN;
inline constexpr std::string_view STAT_TYPE_MAX = protocol::STAT_TYPE_MAX;
inline constexpr std::string_view STAT_TYPE_REPLACE = protocol::STAT_TYPE_REPLACE;

// The full name under which the class is found in a class space.
inline constexpr std::string_view QVGAMEAPI_CLASS_NAME = protocol::QVGAMEAPI_CLASS_NAME;
inline constexpr std::string_view VERSION = protocol::VERSION;

// The game id of a direct call's failure report.
inline constexpr std::string_view FAILED_GAME_ID = protocol::FAILED_GAME_ID;

}  // namespace bridge
