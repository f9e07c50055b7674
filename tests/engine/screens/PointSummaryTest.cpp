// The point summary's count on the manual clock and its time text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "FlowFixture.h"
#include "LevelFixture.h"
#include "engine/screens/PointSummary.h"

namespace engine::test {
namespace {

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

}  // namespace
}  // namespace engine::test
