/*
 * Matches button payloads to difficulty numbers by exact spelling, so "casual" in lower case gives
 * nullopt.
 */
#include "engine/core/DifficultLevel.h"

namespace engine {

std::optional<std::uint32_t> DifficultLevel::fromPayload(std::string_view payload) {
    if (payload == "Casual") return CASUAL;
    if (payload == "Normal") return NORMAL;
    if (payload == "Expert") return EXPERT;
    return std::nullopt;
}

}  // namespace engine
