/*
 * Puts all three button flags into one map as false, so none starts unset.
 */
#include "bridge/ConfigAPI.h"

namespace bridge {

ConfigAPI::ConfigAPI()
    : flags_(runtime::ValueMap{{"showQuitButtons", false},
                               {"showMoreGamesButtons", false},
                               {"showLeaderboardButtons", false}}) {}

}  // namespace bridge
