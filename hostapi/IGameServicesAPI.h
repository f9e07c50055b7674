#pragma once
// Game services (achievements, leaderboards, rewards) as the host calls them. No operation
// fails towards the host.
#include <string>

namespace hostapi {

class IGameServicesAPI {
  public:
    virtual ~IGameServicesAPI() = default;

    virtual std::string getName() = 0;
    virtual void displayScoreboard(const std::string& scoreboardId) = 0;
    virtual void hideScoreboard() = 0;
    virtual void submitScore(const std::string& scoreboardId, double score,
                             const std::string& extra) = 0;
    virtual void displayAchievements() = 0;
    virtual void grantAchievement(const std::string& achievementId) = 0;
    virtual bool hasAchievement(const std::string& achievementId) = 0;
    virtual void receiveGameState(const std::string& state) = 0;
};

}  // namespace hostapi
