// The scene plays in process: score gates for each game and difficulty, the threshold-tip
// test, the scoring of a finished scene play (never a negative time bonus) and the story's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlowFixture.h"
#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/flow/FlowController.h"
#include "engine/screens/PointSummary.h"

namespace engine::test {
namespace {

// Every scene of the gate's block has one search type done with the given score each.
void playBlock(GameInfo& info, std::uint32_t from, std::uint32_t to, int each) {
    // The range leaves out its end: 0 to 4 fills scenes 0, 1, 2 and 3. Only slot 0 of a scene's
    // search types is written.
    for (std::uint32_t i = from; i < to; ++i) {
        info.sceneInfo[i].hoType[0] = 1;
        info.sceneInfo[i].score[0] = each;
    }
}

// Most rows sit right at a threshold, such as 799 and 800 for gate 1 in Velmora on normal, so a
// limit moved by a single point fails a test.
struct GateCase {
    const char* name;
    Game game;
    std::uint32_t difficulty;
    std::uint32_t gate;
    int total;       // spread over the gate's block
    bool blockDone;  // every scene of the block has a search type done
    bool open;
};

// GoogleTest finds this function by the argument's type and prints the row's name on a failure;
// without it the struct would show as raw bytes.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreGates : public EngineTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ScoreGates, OpenOnlyAtTheThresholdWithTheBlockPlayed) {
    const GateCase& c = GetParam();
    useGame(c.game);
    // The threshold depends on both game and difficulty (gate 1 wants 800 in Velmora on normal,
    // 1600 on expert and 2400 in Tarrowind on normal), so both are set before the gate is asked.
    Constants::chooseDifficulty(c.difficulty);
    auto controller = std::make_shared<TestController>();
    controller->gameInfo = std::make_shared<GameInfo>();
    // The gates stand behind blocks of 4, 5 and 5 scenes: 0 to 3, 4 to 8 and 9 to 13. Here first
    // is the block's first scene and scene is the one just after its last.
    const std::uint32_t first = c.gate == 1 ? 0 : c.gate == 2 ? 4 : 9;
    const std::uint32_t scene = first == 0 ? 4 : first == 4 ? 9 : 14;
    const auto n = static_cast<int>(scene - first);
    // Whole division drops the remainder, which the next line gives to the first scene. For 799
    // over 4 scenes each gets 199, and the first gets 3 more: 202 + 3 * 199 = 799.
    playBlock(*controller->gameInfo, first, scene, c.total / n);
    controller->gameInfo->sceneInfo[first].score[0] += c.total % n;
    // Only the last scene loses its mark while its score stays, so the total of 900 is still above
    // 800 and the missing play alone keeps the gate shut.
    if (!c.blockDone) controller->gameInfo->sceneInfo[scene - 1].hoType[0] = 0;
    EXPECT_EQ(controller->checkSet(c.gate), c.open);
}

// The name of a row becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Two rows are not about a limit: casual opens with 0 points once the
// block is played, and Tarrowind's gate 3 stays shut even with 9999.
INSTANTIATE_TEST_SUITE_P(
    Games, ScoreGates,
    ::testing::Values(
        GateCase{"A_normal_gate1_below", Game::Velmora, DifficultLevel::NORMAL, 1, 799, true,
                 false},
        GateCase{"A_normal_gate1_at", Game::Velmora, DifficultLevel::NORMAL, 1, 800, true, true},
        GateCase{"A_normal_gate1_unplayed", Game::Velmora, DifficultLevel::NORMAL, 1, 900, false,
                 false},
        GateCase{"A_expert_gate1_below", Game::Velmora, DifficultLevel::EXPERT, 1, 1599, true,
                 false},
        GateCase{"A_expert_gate1_at", Game::Velmora, DifficultLevel::EXPERT, 1, 1600, true, true},
        GateCase{"A_casual_no_threshold", Game::Velmora, DifficultLevel::CASUAL, 1, 0, true, true},
        GateCase{"A_normal_gate2_at", Game::Velmora, DifficultLevel::NORMAL, 2, 2000, true, true},
        GateCase{"A_expert_gate2_below", Game::Velmora, DifficultLevel::EXPERT, 2, 3999, true,
                 false},
        GateCase{"A_normal_gate3_below", Game::Velmora, DifficultLevel::NORMAL, 3, 3499, true,
                 false},
        GateCase{"A_expert_gate3_at", Game::Velmora, DifficultLevel::EXPERT, 3, 6800, true, true},
        GateCase{"B_normal_gate1_below", Game::Tarrowind, DifficultLevel::NORMAL, 1, 2399, true,
                 false},
        GateCase{"B_normal_gate1_at", Game::Tarrowind, DifficultLevel::NORMAL, 1, 2400, true, true},
        GateCase{"B_expert_gate2_at", Game::Tarrowind, DifficultLevel::EXPERT, 2, 9600, true, true},
        GateCase{"B_no_gate3", Game::Tarrowind, DifficultLevel::NORMAL, 3, 9999, true, false},
        GateCase{"C_normal_gate1_at", Game::Ossenby, DifficultLevel::NORMAL, 1, 800, true, true},
        GateCase{"C_expert_gate2_below", Game::Ossenby, DifficultLevel::EXPERT, 2, 3999, true,
                 false},
        GateCase{"C_expert_gate2_at", Game::Ossenby, DifficultLevel::EXPERT, 2, 4000, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ThresholdTipWantsExactlyOneSearchTypePerScene) {
    auto controller = std::make_shared<TestController>();
    controller->gameInfo = std::make_shared<GameInfo>();
    playBlock(*controller->gameInfo, 0, 4, 10);
    EXPECT_TRUE(controller->checkSceneIsOneComplete(0, 4));
    // One scene that differs decides the whole range: scene 2 now has two types done, and further
    // down it has none, while the other three still have exactly one.
    controller->gameInfo->sceneInfo[2].hoType[1] = 1;
    EXPECT_FALSE(controller->checkSceneIsOneComplete(0, 4));
    controller->gameInfo->sceneInfo[2].hoType = {0, 0, 0};
    EXPECT_FALSE(controller->checkSceneIsOneComplete(0, 4));
}

class ScenePlayEnd : public LevelTest {};

// A penalty just before the last find can leave the seconds below zero: no negative bonus.
TEST_F(ScenePlayEnd, NegativeSecondsAddNoBonusAndTheGateIsRedecided) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
    auto controller = std::make_shared<TestController>();
    controller->gameInfo = std::make_shared<GameInfo>();
    controller->gameInfo->sceneInfo[0].isEnable = true;
    ASSERT_TRUE(panel().timerTextField());
    panel().timerTextField()->_sTime = -4;
    // The finish handler takes the item points from this static value, so it is set before the
    // event is handed over. A bonus worked out from -4 seconds would pull the stored score below
    // 30.
    Constants::scorePoints = 30;
    CustomEvents finished(CustomEvents::SCENE_FINISHED);
    controller->onSceneFinished(finished);
    const SceneInfo& e = controller->gameInfo->sceneInfo[0];
    // A play with IMAGES is recorded in slot 0 of both the search types and the scores.
    EXPECT_EQ(e.hoType[0], 1u);
    EXPECT_EQ(e.score[0], 30);
    // The next scene in the block opens after any finish here, but scene 4 is the first one behind
    // gate 1, and only one of that gate's four scenes has been played.
    EXPECT_TRUE(controller->gameInfo->sceneInfo[1].isEnable);
    EXPECT_FALSE(controller->gameInfo->sceneInfo[4].isEnable);  // gate 1 below 800
    ASSERT_TRUE(controller->pointSummary());
    EXPECT_EQ(controller->pointSummary()->seconds, 0);
}

// The end screen follows the last chapter: its finish keeps the saved position one past it,
// sets the scene index back to 0 and opens the menu.
TEST_F(EngineTest, StoryEndScreenEndsTheStory) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useGame(game);
        Constants::gameMode = GameMode::STORY;
        auto controller = std::make_shared<TestController>();
        controller->gameInfo = std::make_shared<GameInfo>();
        // The index sceneNumbers stands for the end screen. It goes to both calls, so the
        // controller's position agrees with the scene it shows.
        controller->setCurrentSceneNum(Constants::sceneNumbers);
        controller->startHoScene(Constants::sceneNumbers);
        const auto end = controller->currentScene();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->name(), "LastScene");
        // The event carries the scene that ended as its data object, and the local pointer keeps
        // that scene alive after the controller has let go of it.
        CustomEvents finished(CustomEvents::SCENE_FINISHED,
                              std::static_pointer_cast<runtime::EventDispatcher>(end));
        controller->onSceneFinished(finished);
        EXPECT_FALSE(controller->currentScene());
        EXPECT_EQ(controller->gameInfo->currentSceneNum, Constants::sceneNumbers + 1);
        // The saved position and the running index part here: with 15 as sceneNumbers, 16 would be
        // saved while the controller stands at 0.
        EXPECT_EQ(controller->currentSceneNum(), 0u);
        EXPECT_TRUE(controller->menu());
        controller->destroy();
    }
}

}  // namespace
}  // namespace engine::test
