/*
 * Checks the engine's global settings: the values that each of the three games loads with, and how
 * a chosen or continued difficulty, a reload and a payload string change or select them. The state
 * lives in static members of Constants, so a case first puts a game's load values in place with
 * useGame and then changes them. Most checks are tables with one row per game or choice, and
 * SCOPED_TRACE names the row that failed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/level/TimeManager.h"

namespace engine::test {
namespace {

// The load values of one game. zoomedInFactor is set per game and not derived from zoomMax:
// Velmora pairs 0.5 with 2 and Ossenby 0.67 with 1.5, close to the inverse, but Tarrowind pairs 2
// with 2.
struct VariantRow {
    Game variant;
    const char* gameName;
    double zoomMax;
    double items;
    double hintDelay;
    std::uint32_t scenes;
    std::uint32_t frenzy;
    std::uint32_t slots;    // search-type entries of a scene's progress
    bool gameMode;          // story and arcade play
    bool extras;            // game C's extras mode
    double zoomedInFactor;  // CURRENT_ZOOM_SCALE while zoomed in
    const char* storePath;  // "" : the platform's default location
    int expertBonusFactor;  // time bonus per second left on EXPERT
};

const VariantRow kVariantRows[] = {
    {Game::Velmora, "Velmora", 2, 9, 20, 19, 3, 3, true, false, 0.5, "", 4},
    {Game::Tarrowind, "Tarrowind", 2, 12, 30, 16, 4, 4, true, false, 2, "", 6},
    {Game::Ossenby, "Ossenby", 1.5, 9, 20, 14, 3, 3, false, true, 0.67, "/", 4},
};

class ConstantsTest : public EngineTest {};

// useGame reloads the state for each row, so nothing carries over from the game before. The checks
// against literals hold for all three games; those against row differ between them.
TEST_F(ConstantsTest, VariantValuesAtLoad) {
    for (const VariantRow& row : kVariantRows) {
        SCOPED_TRACE(row.gameName);
        useGame(row.variant);
        EXPECT_EQ(nameOf(row.variant), row.gameName);
        EXPECT_EQ(Constants::SCENE_WIDTH, 1024);
        EXPECT_EQ(Constants::SCENE_HEIGHT, 600);
        EXPECT_EQ(Constants::ZOOM_SCALE_MIN, 1);
        EXPECT_EQ(Constants::ZOOM_SCALE_MAX, row.zoomMax);
        EXPECT_EQ(Constants::NUMBER_HO_ITEMS, row.items);
        EXPECT_EQ(Constants::TIME_TO_NEXT, 1);
        EXPECT_EQ(Constants::GAME_TIME, 60);
        EXPECT_EQ(Constants::hintDelay, row.hintDelay);
        EXPECT_EQ(Constants::sceneNumbers, row.scenes);
        EXPECT_EQ(HoType::frenzy(), row.frenzy);
        EXPECT_EQ(Constants::gameMode, GameMode::STORY);
        EXPECT_EQ(Constants::hoType, HoType::IMAGES);
        EXPECT_EQ(Constants::difficultLevel, DifficultLevel::CASUAL);
        EXPECT_EQ(Constants::timer, nullptr);
        EXPECT_EQ(Constants::scorePoints, 0);
        EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
        EXPECT_TRUE(Constants::isSound);
        EXPECT_TRUE(Constants::isSfx);
        EXPECT_TRUE(Constants::isFirstPlay);
        EXPECT_FALSE(Constants::isTutorial);
        EXPECT_FALSE(Constants::isFinishedCasualNormal);
        EXPECT_EQ(Constants::extras, "");
        const VariantSettings& v = Constants::settings();
        // Compares addresses: variant() must refer to the very object that variantOf returns, not
        // to a copy of it.
        EXPECT_EQ(&Constants::variant(), &variantOf(row.variant));
        EXPECT_EQ(v.gameName, row.gameName);
        EXPECT_EQ(v.storePath, row.storePath);
        EXPECT_EQ(v.searchTypeSlots, row.slots);
        EXPECT_EQ(v.hasGameMode, row.gameMode);
        EXPECT_EQ(v.hasExtras, row.extras);
        EXPECT_EQ(v.zoomedInFactor, row.zoomedInFactor);
        EXPECT_EQ(v.expertBonusFactor, row.expertBonusFactor);
        // A fourth progress slot goes with the anagram search, so of these rows hasAnagram is true
        // for Tarrowind alone.
        EXPECT_EQ(HoType::hasAnagram(variantOf(row.variant).settings), row.slots == 4);
    }
}

// Moves a set of values away from their load state, the timer pointer included, then reloads the
// same game. A new static that resetEngineState forgets would leak from one test into the next.
TEST_F(ConstantsTest, ReloadPutsStateBackAtLoadValues) {
    Constants::isFirstPlay = false;
    Constants::isSound = false;
    Constants::scorePoints = 70;
    Constants::CURRENT_ZOOM_SCALE = 0.5;
    Constants::chooseDifficulty(DifficultLevel::EXPERT);
    Constants::timer = TimeManager::getInstance();
    resetEngineState(variantOf(Game::Velmora));
    EXPECT_TRUE(Constants::isFirstPlay);
    EXPECT_TRUE(Constants::isSound);
    EXPECT_EQ(Constants::scorePoints, 0);
    EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
    EXPECT_EQ(Constants::difficultLevel, DifficultLevel::CASUAL);
    EXPECT_EQ(Constants::hintDelay, 20);
    EXPECT_EQ(Constants::timer, nullptr);
}

// The play time and hint delay expected after one difficulty is chosen or continued in one game.
struct DifficultyRow {
    Game variant;
    std::uint32_t level;
    bool continued;
    int gameTime;
    double hintDelay;
};

// A fresh choice gives the same result in each game: 60 and 10 for the easier levels, 30 and 20
// for EXPERT. Continuing changes the time in Tarrowind alone, from 60 to 70 and on EXPERT from 30
// to 50, while the hint delay stays as chosen.
const DifficultyRow kDifficultyRows[] = {
    {Game::Velmora, DifficultLevel::CASUAL, false, 60, 10},
    {Game::Velmora, DifficultLevel::NORMAL, false, 60, 10},
    {Game::Velmora, DifficultLevel::EXPERT, false, 30, 20},
    {Game::Velmora, DifficultLevel::NORMAL, true, 60, 10},
    {Game::Velmora, DifficultLevel::EXPERT, true, 30, 20},
    {Game::Tarrowind, DifficultLevel::CASUAL, false, 60, 10},
    {Game::Tarrowind, DifficultLevel::NORMAL, false, 60, 10},
    {Game::Tarrowind, DifficultLevel::EXPERT, false, 30, 20},
    {Game::Tarrowind, DifficultLevel::CASUAL, true, 70, 10},
    {Game::Tarrowind, DifficultLevel::NORMAL, true, 70, 10},
    {Game::Tarrowind, DifficultLevel::EXPERT, true, 50, 20},
    {Game::Ossenby, DifficultLevel::CASUAL, false, 60, 10},
    {Game::Ossenby, DifficultLevel::EXPERT, false, 30, 20},
    {Game::Ossenby, DifficultLevel::CASUAL, true, 60, 10},
    {Game::Ossenby, DifficultLevel::EXPERT, true, 30, 20},
};

TEST_F(ConstantsTest, DifficultyTable) {
    for (const DifficultyRow& row : kDifficultyRows) {
        SCOPED_TRACE(std::string(nameOf(row.variant)) + " level " + std::to_string(row.level) +
                     (row.continued ? " continued" : " chosen"));
        useGame(row.variant);
        if (row.continued)
            Constants::continueArcade(row.level);
        else
            Constants::chooseDifficulty(row.level);
        EXPECT_EQ(Constants::difficultLevel, row.level);
        EXPECT_EQ(Constants::GAME_TIME, row.gameTime);
        EXPECT_EQ(Constants::hintDelay, row.hintDelay);
    }
}

// Setting gameMode does not touch hintDelay. Tarrowind loads with 30, the EXPERT choice makes it
// 20, and going back to STORY leaves it at 20 until another choice or a reload.
TEST_F(ConstantsTest, StoryHintDelayKeepsLastArcadeChoice) {
    useGame(Game::Tarrowind);
    EXPECT_EQ(Constants::hintDelay, 30);  // story before any choice
    Constants::chooseDifficulty(DifficultLevel::EXPERT);
    Constants::gameMode = GameMode::STORY;
    EXPECT_EQ(Constants::hintDelay, 20);
}

TEST_F(ConstantsTest, GetRandomCoversTheRangeBothEndsIncluded) {
    std::vector<double> fractions;
    // Puts one fraction into each ninth of the range 0 to 1: i = 4 gives about 0.454, between 4/9
    // and 5/9, and must lead to 4. The extra 0.999999 checks that the top end yields 8 and not 9.
    for (int i = 0; i < 9; ++i) fractions.push_back(i / 9.0 + 0.01);
    fractions.push_back(0.999999);
    std::size_t next = 0;
    // The source refers to locals of this test, so it must be replaced before they go; the
    // constant source below does that and TearDown then clears it. The modulo lets calls after the
    // tenth start over at the first fraction.
    runtime::setRandomSource([&] { return fractions[next++ % fractions.size()]; });
    std::set<double> seen;
    for (std::size_t i = 0; i < fractions.size(); ++i) seen.insert(Constants::getRandom(0, 8));
    EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Constants::getRandom(3, 3), 3);
    runtime::setRandomSource([] { return 0.0; });
    EXPECT_EQ(Constants::getRandom(0, 255), 0);
}

// The search type expected for a payload in Velmora (a), Tarrowind (b) and Ossenby (c). An empty
// optional means that the game knows no such search type.
struct PayloadRow {
    const char* payload;
    std::optional<std::uint32_t> a, b, c;
};

// Type numbers depend on the game. Tarrowind's anagram takes 3 and pushes frenzy to 4, while the
// other two games have frenzy at 3, so a stored number has meaning only together with its game.
const PayloadRow kSearchPayloads[] = {
    {"ByPicture", 0, 0, 0},   {"BySilhouete", 1, 1, 1}, {"ByWord", 2, 2, 2},
    {"ByAnagram", {}, 3, {}}, {"ByFrenzy", 3, 4, 3},    {"Casual", {}, {}, {}},
};

TEST_F(ConstantsTest, SearchTypePayloads) {
    for (const PayloadRow& row : kSearchPayloads) {
        SCOPED_TRACE(row.payload);
        EXPECT_EQ(HoType::fromPayload(row.payload, variantOf(Game::Velmora).settings), row.a);
        EXPECT_EQ(HoType::fromPayload(row.payload, variantOf(Game::Tarrowind).settings), row.b);
        EXPECT_EQ(HoType::fromPayload(row.payload, variantOf(Game::Ossenby).settings), row.c);
    }
    EXPECT_EQ(DifficultLevel::fromPayload("Expert"), DifficultLevel::EXPERT);
    // Payloads are matched with their exact case, and an unknown one gives an empty result instead
    // of a default level.
    EXPECT_EQ(DifficultLevel::fromPayload("expert"), std::nullopt);
    EXPECT_EQ(GameMode::fromPayload("ArcadeMode"), GameMode::ARCADE);
    EXPECT_EQ(GameMode::fromPayload("StoryMode"), GameMode::STORY);
}

}  // namespace
}  // namespace engine::test
