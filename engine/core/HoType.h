#pragma once
// Search types of a scene play: IMAGES, SHAPES, WORDS and FRENZY (3); in a game with anagrams
// ANAGRAM (3) as well and FRENZY at 4. The value indexes a scene's progress slots.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct VariantSettings;

struct HoType {
    static constexpr std::uint32_t IMAGES = 0;
    static constexpr std::uint32_t SHAPES = 1;
    static constexpr std::uint32_t WORDS = 2;
    static constexpr std::uint32_t ANAGRAM = 3;  // games with anagrams only

    static std::uint32_t frenzy(const VariantSettings& game);
    static std::uint32_t frenzy();  // of the running game
    static bool hasAnagram(const VariantSettings& game);
    static bool hasAnagram();  // of the running game
    // WORDS, and ANAGRAM where the running game has it: the panel lists words.
    static bool isWordType(std::uint32_t type);

    // "ByPicture", "BySilhouete" (spelt so), "ByWord", "ByAnagram" (with anagrams), "ByFrenzy".
    static std::optional<std::uint32_t> fromPayload(std::string_view payload,
                                                    const VariantSettings& game);
    static std::optional<std::uint32_t> fromPayload(std::string_view payload);
};

}  // namespace engine
