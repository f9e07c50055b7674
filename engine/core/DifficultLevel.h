#pragma once
// Difficulties of an arcade run, one definition for every game.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The name is fixed as written ("Difficult", not "Difficulty"); do not correct it.
struct DifficultLevel {
    static constexpr std::uint32_t CASUAL = 0;
    static constexpr std::uint32_t NORMAL = 1;
    static constexpr std::uint32_t EXPERT = 2;

    // "Casual", "Normal", "Expert"; anything else is no difficulty.
    static std::optional<std::uint32_t> fromPayload(std::string_view payload);
};

}  // namespace engine
