#pragma once
// The Amazon GameCircle provider (setting `agc`: the features whose words "achievements",
// "leaderboards", "whispersync" occur in it, in any case). Creates the service once with those
// features; its readiness is only logged, every call goes to the service. create() registers
// the provider with the composite.
#include <memory>
#include <vector>

#include "services/GameServiceProvider.h"

namespace services {

class AmazonGameCircleService : public GameServiceProvider {
  public:
    static constexpr const char* kExtensionId = "com.amazon.gamecircle";

    AmazonGameCircleService();
    static std::shared_ptr<AmazonGameCircleService> create();

    bool hasAchievements = false;
    bool hasLeaderboards = false;
    bool hasWhispersync = false;
    // "Achievements", "Leaderboards", "Whispersync", those that are on, in that order.
    std::vector<std::string> features() const;

    void initialize() override;
    void displayScoreboard(const std::string& id) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& id, double score, const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& id) override;
    bool hasAchievement(const std::string&) override { return false; }
};

}  // namespace services
