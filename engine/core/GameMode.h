#pragma once
// Play modes of the games that have a story.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct GameMode {
    static constexpr std::uint32_t STORY = 0;
    static constexpr std::uint32_t ARCADE = 1;

    // "StoryMode", "ArcadeMode"; anything else is no mode.
    static std::optional<std::uint32_t> fromPayload(std::string_view payload);
};

}  // namespace engine
