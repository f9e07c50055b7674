// The stories of games A and B: a chapter for every story scene and one before the end
// screen, each with the number of lines its place in the story is told in, every line short
// enough for the cut-scene player, and game B's lines tagged by their speaker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/EngineState.h"
#include "tarrowind/FlowScreens.h"
#include "testing/engine/Games.h"
#include "velmora/FlowScreens.h"

namespace gamestest {
namespace {

std::vector<std::size_t> lineCounts(const engine::Dialogues& story) {
    std::vector<std::size_t> counts;
    for (const auto& chapter : story) counts.push_back(chapter.size());
    return counts;
}

// Characters as a reader counts them (UTF-8 continuation bytes are not characters).
std::size_t characters(std::string_view line) {
    std::size_t n = 0;
    for (const unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(StoryContent, VelmoraTellsTwentyChapters) {
    engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
    const auto& story = velmora::flowScreens().dialogues;
    EXPECT_EQ(lineCounts(story), (std::vector<std::size_t>{4, 2, 2, 3, 1, 1, 2, 1, 1, 2,
                                                           2, 1, 2, 2, 2, 3, 2, 2, 2, 3}));
    for (const auto& chapter : story)
        for (const auto line : chapter) EXPECT_LE(characters(line), 135u) << line;
}

TEST(StoryContent, TarrowindTellsSeventeenChaptersByPhone) {
    engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Tarrowind));
    const auto& story = tarrowind::flowScreens().dialogues;
    EXPECT_EQ(lineCounts(story),
              (std::vector<std::size_t>{4, 1, 2, 2, 2, 1, 3, 1, 2, 4, 2, 3, 3, 2, 3, 3, 4}));
    for (const auto& chapter : story)
        for (const auto line : chapter) {
            EXPECT_LE(characters(line), 101u) << line;
            const auto tag = line.substr(0, 2);
            EXPECT_TRUE(tag == "V:" || tag == "B:" || tag == "S:") << line;
        }
    engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
}

}  // namespace
}  // namespace gamestest
