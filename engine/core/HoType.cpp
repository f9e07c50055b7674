/*
 * Numbers the search types and reads them from payloads. The overloads without a VariantSettings
 * take the running game's settings from Constants and pass them on, so one switch, anagramSearch,
 * decides whether 3 means ANAGRAM or frenzy.
 */
#include "engine/core/HoType.h"

#include "engine/core/Constants.h"

namespace engine {

bool HoType::hasAnagram(const VariantSettings& game) {
    return game.anagramSearch;
}

bool HoType::hasAnagram() {
    return hasAnagram(Constants::settings());
}

bool HoType::isWordType(std::uint32_t type) {
    return type == WORDS || (type == ANAGRAM && hasAnagram());
}

std::uint32_t HoType::frenzy(const VariantSettings& game) {
    return hasAnagram(game) ? 4 : 3;
}

std::uint32_t HoType::frenzy() {
    return frenzy(Constants::settings());
}

std::optional<std::uint32_t> HoType::fromPayload(std::string_view payload,
                                                 const VariantSettings& game) {
    if (payload == "ByPicture") return IMAGES;
    if (payload == "BySilhouete") return SHAPES;
    if (payload == "ByWord") return WORDS;
    // Without anagrams this payload ends as nullopt, because 3 is then the frenzy value.
    if (payload == "ByAnagram" && hasAnagram(game)) return ANAGRAM;
    if (payload == "ByFrenzy") return frenzy(game);
    return std::nullopt;
}

std::optional<std::uint32_t> HoType::fromPayload(std::string_view payload) {
    return fromPayload(payload, Constants::settings());
}

}  // namespace engine
