#include "engine/core/HoType.h"

#include "engine/core/Constants.h"

namespace engine {

bool HoType::hasAnagram(GameVariant variant) {
    return variant == GameVariant::B;
}

std::uint32_t HoType::frenzy(GameVariant variant) {
    return hasAnagram(variant) ? 4 : 3;
}

std::uint32_t HoType::frenzy() {
    return frenzy(Constants::variant());
}

std::optional<std::uint32_t> HoType::fromPayload(std::string_view payload, GameVariant variant) {
    if (payload == "ByPicture") return IMAGES;
    if (payload == "BySilhouete") return SHAPES;
    if (payload == "ByWord") return WORDS;
    if (payload == "ByAnagram" && hasAnagram(variant)) return ANAGRAM;
    if (payload == "ByFrenzy") return frenzy(variant);
    return std::nullopt;
}

std::optional<std::uint32_t> HoType::fromPayload(std::string_view payload) {
    return fromPayload(payload, Constants::variant());
}

}  // namespace engine
