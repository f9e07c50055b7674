#pragma once
// Search types of a scene play. Games A and C have IMAGES, SHAPES, WORDS and FRENZY (3);
// game B has ANAGRAM (3) as well and FRENZY at 4. The value indexes a scene's progress slots.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/GameVariant.h"

namespace engine {

struct HoType {
    static constexpr std::uint32_t IMAGES = 0;
    static constexpr std::uint32_t SHAPES = 1;
    static constexpr std::uint32_t WORDS = 2;
    static constexpr std::uint32_t ANAGRAM = 3;  // game B only

    static std::uint32_t frenzy(GameVariant variant);
    static std::uint32_t frenzy();  // of the running game
    static bool hasAnagram(GameVariant variant);

    // "ByPicture", "BySilhouete", "ByWord", "ByAnagram" (B), "ByFrenzy".
    static std::optional<std::uint32_t> fromPayload(std::string_view payload, GameVariant variant);
    static std::optional<std::uint32_t> fromPayload(std::string_view payload);
};

}  // namespace engine
