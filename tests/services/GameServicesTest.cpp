/*
 * Checks how the composite game services manager passes calls on to its providers. Recording
 * providers write their calls, tagged with a name, into one shared log, so a single comparison
 * proves both what was passed on and in which order. The cases go from a manager without
 * providers, through two and three of them, to a provider that is added before a manager exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/GameServicesManager.h"
#include "testing/StageHarness.h"

namespace services {
namespace {

class GameServicesTest : public ::testing::Test {
  protected:
    runtime::testing::StageHarness harness_;
};

// Writes every call, with its name, into one shared log.
class RecordingProvider : public hostapi::IGameServicesAPI {
  public:
    // The log is held by reference so that several providers write into the same list; answers is
    // the fixed reply to both yes-or-no questions.
    RecordingProvider(std::string name, std::vector<std::string>& log, bool answers = false)
        : name_(std::move(name)), log_(log), answers_(answers) {}
    void initialize() override { log_.push_back(name_ + " initialize"); }
    std::string getName() override { return name_; }
    void openOverlay() override { log_.push_back(name_ + " overlay"); }
    void displayScoreboard(const std::string& id) override {
        log_.push_back(name_ + " board " + id);
    }
    void hideScoreboard() override { log_.push_back(name_ + " hide"); }
    // The score is cut to a whole number, and the brackets make an empty extra visible: a score of
    // 42 without extra text ends in "42 []".
    void submitScore(const std::string& id, double score, const std::string& extra) override {
        log_.push_back(name_ + " score " + id + " " + std::to_string(int(score)) + " [" + extra +
                       "]");
    }
    void displayAchievements() override { log_.push_back(name_ + " achievements"); }
    void grantAchievement(const std::string& id) override {
        log_.push_back(name_ + " grant " + id);
    }
    bool hasAchievement(const std::string& id) override {
        log_.push_back(name_ + " has " + id);
        return answers_;
    }
    void receiveGameState(const std::string& s) override { log_.push_back(name_ + " state " + s); }
    bool disableAds() override {
        log_.push_back(name_ + " disableAds");
        return answers_;
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    bool answers_;
};

using Log = std::vector<std::string>;

TEST_F(GameServicesTest, WithoutProvidersTheCompositeDoesNothingAndAnswersFalse) {
    GameServicesManager manager;
    // Constructing a manager is enough to make it the one that getInstance() returns; the static
    // addProvider() calls in the next tests rely on this.
    EXPECT_EQ(&GameServicesManager::getInstance(), &manager);
    EXPECT_EQ(manager.getName(), "Game Service Manager");
    EXPECT_FALSE(manager.hasAchievement("x"));
    EXPECT_FALSE(manager.disableAds());
    manager.openOverlay();
    manager.submitScore("b", 1);
    manager.receiveGameState("main_menu");
    EXPECT_TRUE(manager.providers().empty());
}

TEST_F(GameServicesTest, EveryCallReachesEveryProviderInRegistrationOrder) {
    GameServicesManager manager;
    Log log;
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("lootsie", log));
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("google", log));
    struct Case {
        std::function<void()> call;
        Log expected;
    };
    // initialize() is the one entry with an empty list, because the manager does not pass it on.
    // The shorter submitScore call hands the providers an empty extra.
    const Case cases[] = {
        {[&] { manager.openOverlay(); }, {"lootsie overlay", "google overlay"}},
        {[&] { manager.displayScoreboard("b1"); }, {"lootsie board b1", "google board b1"}},
        {[&] { manager.hideScoreboard(); }, {"lootsie hide", "google hide"}},
        {[&] { manager.submitScore("b1", 42); },
         {"lootsie score b1 42 []", "google score b1 42 []"}},
        {[&] { manager.submitScore("b1", 7, "x"); },
         {"lootsie score b1 7 [x]", "google score b1 7 [x]"}},
        {[&] { manager.displayAchievements(); }, {"lootsie achievements", "google achievements"}},
        {[&] { manager.grantAchievement("level_end"); },
         {"lootsie grant level_end", "google grant level_end"}},
        {[&] { manager.receiveGameState("level_end"); },
         {"lootsie state level_end", "google state level_end"}},
        {[&] { EXPECT_FALSE(manager.hasAchievement("a")); }, {"lootsie has a", "google has a"}},
        {[&] { EXPECT_FALSE(manager.disableAds()); }, {"lootsie disableAds", "google disableAds"}},
        {[&] { manager.initialize(); }, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.call();
        EXPECT_EQ(log, c.expected);
    }
}

// Every provider is asked even after one said yes, so each one's own side effects happen.
TEST_F(GameServicesTest, QuestionsAskEveryProviderAfterAYes) {
    GameServicesManager manager;
    Log log;
    // The provider that says yes comes first, so a manager that stopped at the first yes would
    // leave google and amazon out of the log. The log is not cleared after the providers are
    // added, so the exact match also shows that addProvider() does not call initialize().
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("sessionM", log, true));
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("google", log));
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("amazon", log));
    EXPECT_TRUE(manager.disableAds());
    EXPECT_TRUE(manager.hasAchievement("a"));
    EXPECT_EQ(log, (Log{"sessionM disableAds", "google disableAds", "amazon disableAds",
                        "sessionM has a", "google has a", "amazon has a"}));
}

TEST_F(GameServicesTest, AProviderWithoutACompositeMakesOne) {
    // Guards the premise: if a manager were still around, addProvider() could use it and the test
    // would show nothing about making one.
    ASSERT_EQ(GameServicesManager::REFERENCE, nullptr);
    Log log;
    GameServicesManager::addProvider(std::make_shared<RecordingProvider>("lootsie", log));
    ASSERT_NE(GameServicesManager::REFERENCE, nullptr);
    EXPECT_EQ(GameServicesManager::getInstance().providers().size(), 1u);
}

}  // namespace
}  // namespace services
