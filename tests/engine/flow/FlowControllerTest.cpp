// The flow controller's rules in process: score gates for each game and difficulty, the
// threshold-tip test, the scoring of a finished scene play (never a negative time bonus), the
// point summary's count on the manual clock, and the cut-scene player's chapters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/flow/FlowController.h"
#include "engine/screens/BaseCutScene.h"
#include "engine/screens/PointSummary.h"

namespace engine::test {
namespace {

const FrontScreenContent& noFront() {
    static const FrontScreenContent front{};
    return front;
}

const FlowContent& twoChapters() {
    static const FlowContent flow{{}, {{"S:first of one", "B:second of one"}, {"V:only of two"}}};
    return flow;
}

// Opens the steps of a scene play's end to the test.
class TestController : public FlowController {
  public:
    TestController() : FlowController(noFront(), twoChapters(), nullptr) {}
    using FlowController::onSceneFinished;
};

// Every scene of the gate's block has one search type done with the given score each.
void playBlock(GameInfo& info, std::uint32_t from, std::uint32_t to, int each) {
    for (std::uint32_t i = from; i < to; ++i) {
        info.sceneInfo[i].hoType[0] = 1;
        info.sceneInfo[i].score[0] = each;
    }
}

struct GateCase {
    const char* name;
    Game game;
    std::uint32_t difficulty;
    std::uint32_t gate;
    int total;       // spread over the gate's block
    bool blockDone;  // every scene of the block has a search type done
    bool open;
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreGates : public EngineTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ScoreGates, OpenOnlyAtTheThresholdWithTheBlockPlayed) {
    const GateCase& c = GetParam();
    useGame(c.game);
    Constants::chooseDifficulty(c.difficulty);
    auto controller = std::make_shared<TestController>();
    controller->gameInfo = std::make_shared<GameInfo>();
    const std::uint32_t first = c.gate == 1 ? 0 : c.gate == 2 ? 4 : 9;
    const std::uint32_t scene = first == 0 ? 4 : first == 4 ? 9 : 14;
    const auto n = static_cast<int>(scene - first);
    playBlock(*controller->gameInfo, first, scene, c.total / n);
    controller->gameInfo->sceneInfo[first].score[0] += c.total % n;
    if (!c.blockDone) controller->gameInfo->sceneInfo[scene - 1].hoType[0] = 0;
    EXPECT_EQ(controller->checkSet(c.gate), c.open);
}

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
    Constants::scorePoints = 30;
    CustomEvents finished(CustomEvents::SCENE_FINISHED);
    controller->onSceneFinished(finished);
    const SceneInfo& e = controller->gameInfo->sceneInfo[0];
    EXPECT_EQ(e.hoType[0], 1u);
    EXPECT_EQ(e.score[0], 30);
    EXPECT_TRUE(controller->gameInfo->sceneInfo[1].isEnable);
    EXPECT_FALSE(controller->gameInfo->sceneInfo[4].isEnable);  // gate 1 below 800
    ASSERT_TRUE(controller->pointSummary());
    EXPECT_EQ(controller->pointSummary()->seconds, 0);
}

struct CountCase {
    const char* name;
    Game game;
    std::uint32_t difficulty;
    int bonus;  // the time bonus a second that the stored score holds
};

class SummaryCount : public LevelTest, public ::testing::WithParamInterface<CountCase> {};

// The summary counts the seconds in at 2 points each whatever the bonus the score got, then
// the score into the total, which starts with the rest of the bonus and ends at the stored
// total.
TEST_P(SummaryCount, EndsAtTheStoredTotal) {
    const CountCase& c = GetParam();
    start({c.game, GameMode::ARCADE, HoType::IMAGES, c.difficulty});
    auto controller = std::make_shared<TestController>();
    controller->gameInfo = std::make_shared<GameInfo>();
    harness->advance(3000);
    const int left = panel().timerTextField()->_sTime;
    const int itemScore = 40;
    const int stored = itemScore + c.bonus * (left + 1);
    controller->gameInfo->sceneInfo[0].score[0] = stored;
    controller->gameInfo->sceneInfo[1].score[0] = 500;  // an earlier scene play
    PointSummary summary(itemScore);
    EXPECT_EQ(summary.seconds, left + 1);
    const int counted = itemScore + 2 * (left + 1);
    EXPECT_EQ(summary.totalScore, 500u + static_cast<std::uint32_t>(stored - counted));
    int peak = 0;
    for (int frame = 0; frame < 2000 && summary.counting(); ++frame) {
        harness->advance(10);
        peak = std::max(peak, summary.score);
    }
    EXPECT_EQ(peak, counted);
    EXPECT_EQ(summary.score, 0);
    EXPECT_EQ(summary.totalScore, 500u + static_cast<std::uint32_t>(stored));
    EXPECT_EQ(summary.timeText, "00:00");
    summary.destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Games, SummaryCount,
    ::testing::Values(CountCase{"A_normal", Game::Velmora, DifficultLevel::NORMAL, 2},
                      CountCase{"A_expert", Game::Velmora, DifficultLevel::EXPERT, 4},
                      CountCase{"B_expert", Game::Tarrowind, DifficultLevel::EXPERT, 6},
                      CountCase{"C_normal", Game::Ossenby, DifficultLevel::NORMAL, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointSummaryTime, MinutesAndSecondsOfTwoDigits) {
    EXPECT_EQ(PointSummary::formatTime(65), "01:05");
    EXPECT_EQ(PointSummary::formatTime(0), "00:00");
    EXPECT_EQ(PointSummary::formatTime(-3), "00:00");
}

class CutScene : public EngineTest {};

TEST_F(CutScene, StepsThroughAChapterAndClampsItsIndex) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useGame(game);
        auto player = std::make_shared<BaseCutScene>(&twoChapters().dialogues);
        int finished = 0;
        player->addEventListener(CustomEvents::CUTSCENE_FINISHED,
                                 [&finished](runtime::Event&) { ++finished; });
        player->setCurrentDialog(7);  // past the table: its last chapter
        player->showDialogScene();
        player->playDialog();
        // Game B's speaker tags never show; game A shows its lines as they stand.
        const auto shown = [game](const char* tagged) {
            return game == Game::Tarrowind ? std::string(tagged + 2) : std::string(tagged);
        };
        EXPECT_EQ(player->line()->text(), shown("V:only of two"));
        player->setCurrentDialog(0);
        player->playDialog();
        EXPECT_EQ(player->line()->text(), shown("S:first of one"));
        const auto phone = player->part("phone");
        if (game == Game::Tarrowind) {
            ASSERT_TRUE(phone);
            EXPECT_FALSE(phone->visible());  // alone on location
        }
        const auto next = player->part("0");
        ASSERT_TRUE(next);
        runtime::Event click("click");
        next->dispatchEvent(click);
        EXPECT_EQ(player->line()->text(), shown("B:second of one"));
        if (game == Game::Tarrowind) {
            EXPECT_TRUE(phone->visible());  // the caller speaks
            advance(1100);
            EXPECT_DOUBLE_EQ(phone->scaleX(), 1);
            EXPECT_DOUBLE_EQ(player->part("w2")->scaleX(), BaseCutScene::kSmall);
        }
        EXPECT_EQ(finished, 0);
        next->dispatchEvent(click);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(player->dialogStep(), 0u);
        player->destroy();
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The end screen follows the last chapter: its finish keeps the saved position one past it,
// sets the scene index back to 0 and opens the menu.
TEST_F(EngineTest, StoryEndScreenEndsTheStory) {
    for (const Game game : {Game::Velmora, Game::Tarrowind}) {
        useGame(game);
        Constants::gameMode = GameMode::STORY;
        auto controller = std::make_shared<TestController>();
        controller->gameInfo = std::make_shared<GameInfo>();
        controller->setCurrentSceneNum(Constants::sceneNumbers);
        controller->startHoScene(Constants::sceneNumbers);
        const auto end = controller->currentScene();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->name(), "LastScene");
        CustomEvents finished(CustomEvents::SCENE_FINISHED,
                              std::static_pointer_cast<runtime::EventDispatcher>(end));
        controller->onSceneFinished(finished);
        EXPECT_FALSE(controller->currentScene());
        EXPECT_EQ(controller->gameInfo->currentSceneNum, Constants::sceneNumbers + 1);
        EXPECT_EQ(controller->currentSceneNum(), 0u);
        EXPECT_TRUE(controller->menu());
        controller->destroy();
    }
}

}  // namespace
}  // namespace engine::test
