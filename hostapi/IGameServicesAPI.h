#pragma once
// Game services (achievements, leaderboards, rewards) as the host calls them, in their fixed
// order. No operation fails towards the host.
#include <string>

namespace hostapi {

class IGameServicesAPI {
  public:
    virtual ~IGameServicesAPI() = default;

    virtual void initialize() = 0;
    virtual std::string getName() = 0;
    virtual void openOverlay() = 0;
    virtual void displayScoreboard(const std::string& scoreboardId) = 0;
    virtual void hideScoreboard() = 0;
    virtual void submitScore(const std::string& scoreboardId, double score,
                             const std::string& extra = "") = 0;
    virtual void displayAchievements() = 0;
    virtual void grantAchievement(const std::string& achievementId) = 0;
    virtual bool hasAchievement(const std::string& achievementId) = 0;
    virtual void receiveGameState(const std::string& gameState) = 0;
    // True when the service asks that interstitials be skipped now.
    virtual bool disableAds() = 0;
};

}  // namespace hostapi
