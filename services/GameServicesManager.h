#pragma once
// The game-services fan-out: every operation goes to each registered provider in
// registration order. Providers register through the static addProvider, which reaches the
// manager constructed last.
#include <memory>
#include <vector>

#include "hostapi/IGameServicesAPI.h"

namespace services {

class GameServicesManager : public hostapi::IGameServicesAPI {
  public:
    GameServicesManager();
    ~GameServicesManager() override;

    static void addProvider(std::shared_ptr<hostapi::IGameServicesAPI> provider);
    const std::vector<std::shared_ptr<hostapi::IGameServicesAPI>>& providers() const {
        return providers_;
    }

    std::string getName() override { return "Game Service Manager"; }
    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override;
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra) override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string& achievementId) override;
    void receiveGameState(const std::string& state) override;

  private:
    std::vector<std::shared_ptr<hostapi::IGameServicesAPI>> providers_;
};

}  // namespace services
