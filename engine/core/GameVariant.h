#pragma once
// The three games that run on this engine. Each game module picks its variant once, at load.
#include <cstdint>
#include <string_view>

namespace engine {

enum class GameVariant : std::uint8_t {
    A,  // Velmora
    B,  // Tarrowind
    C,  // Ossenby
};

std::string_view variantName(GameVariant variant);

}  // namespace engine
