#pragma once
// The game-services composite: every operation goes to each registered provider in
// registration order; the two questions ask every provider and answer true when one did.
// Providers register through the static addProvider, which reaches REFERENCE, the composite
// constructed last.
#include <memory>
#include <vector>

#include "hostapi/IGameServicesAPI.h"

namespace services {

class GameServicesManager : public hostapi::IGameServicesAPI {
  public:
    GameServicesManager();
    ~GameServicesManager() override;
    GameServicesManager(const GameServicesManager&) = delete;
    GameServicesManager& operator=(const GameServicesManager&) = delete;

    static GameServicesManager* REFERENCE;
    // REFERENCE, after constructing one (kept for the run) when there is none.
    static GameServicesManager& getInstance();
    static void addProvider(std::shared_ptr<hostapi::IGameServicesAPI> provider);
    const std::vector<std::shared_ptr<hostapi::IGameServicesAPI>>& providers() const {
        return activeServices_;
    }

    void initialize() override {}
    std::string getName() override { return "Game Service Manager"; }
    void openOverlay() override;
    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override;
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string& achievementId) override;
    void receiveGameState(const std::string& gameState) override;
    bool disableAds() override;

  private:
    std::vector<std::shared_ptr<hostapi::IGameServicesAPI>> activeServices_;
};

}  // namespace services
