/*
 * Matches a payload, case and all, against the two mode names.
 */
#include "engine/core/GameMode.h"

namespace engine {

std::optional<std::uint32_t> GameMode::fromPayload(std::string_view payload) {
    if (payload == "StoryMode") return STORY;
    if (payload == "ArcadeMode") return ARCADE;
    return std::nullopt;
}

}  // namespace engine
