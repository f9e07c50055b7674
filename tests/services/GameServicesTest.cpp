#include <gtest/gtest.h>

#include "hostbase/settings/DebugConsole.h"
#include "services/GameServicesManager.h"
#include "services/GooglePlayGameService.h"
#include "services/LootsieService.h"
#include "services/SessionMService.h"
#include "testing/StageHarness.h"

namespace services {
namespace {

class GameServicesTest : public ::testing::Test {
  protected:
    runtime::testing::StageHarness harness_;
};

class RecordingProvider : public hostapi::IGameServicesAPI {
  public:
    explicit RecordingProvider(bool has) : has_(has) {}
    std::string getName() override { return "rec"; }
    void displayScoreboard(const std::string&) override { calls.push_back("board"); }
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string& id) override { calls.push_back("grant:" + id); }
    bool hasAchievement(const std::string&) override { return has_; }
    void receiveGameState(const std::string& s) override { calls.push_back(s); }
    std::vector<std::string> calls;

  private:
    bool has_;
};

TEST_F(GameServicesTest, GameServicesFanOut) {
    GameServicesManager manager;
    EXPECT_FALSE(manager.hasAchievement("x"));
    auto a = std::make_shared<RecordingProvider>(false);
    auto b = std::make_shared<RecordingProvider>(true);
    GameServicesManager::addProvider(a);
    GameServicesManager::addProvider(b);
    manager.grantAchievement("level_end");
    manager.receiveGameState("playing");
    EXPECT_EQ(a->calls, (std::vector<std::string>{"grant:level_end", "playing"}));
    EXPECT_EQ(b->calls, a->calls);
    EXPECT_TRUE(manager.hasAchievement("x"));
    EXPECT_EQ(manager.getName(), "Game Service Manager");
}

TEST_F(GameServicesTest, ProvidersWithoutTheirServices) {
    std::vector<std::string> lines;
    const auto previous =
        hostbase::setDebugLineSink([&](std::string_view l) { lines.emplace_back(l); });
    GameServicesManager manager;
    auto google = GooglePlayGameService::create();
    auto session = SessionMService::create();
    ASSERT_EQ(manager.providers().size(), 1u);  // SessionM registers nothing unsupported
    manager.displayScoreboard("b1");
    manager.grantAchievement("level_end");
    EXPECT_FALSE(manager.hasAchievement("level_end"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SessionM:  is not supported on this platform!",
                         "DisplayScoreboard, but GooglePlay service is not supported",
                         "Grant Achievement, but GooglePlay service is not supported"}));
    auto lootsie = LootsieService::create();
    EXPECT_EQ(lootsie->getName(), "lootsie");
    lootsie->toggleTimer(true);
    EXPECT_TRUE(lootsie->timerRunning());
    lootsie->toggleTimer(false);
    EXPECT_FALSE(lootsie->timerRunning());
    hostbase::setDebugLineSink(previous);
}

}  // namespace
}  // namespace services
