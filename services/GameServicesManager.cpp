#include "services/GameServicesManager.h"

namespace services {
namespace {

GameServicesManager* current = nullptr;

}  // namespace

GameServicesManager::GameServicesManager() {
    current = this;
}

GameServicesManager::~GameServicesManager() {
    if (current == this) current = nullptr;
}

void GameServicesManager::addProvider(std::shared_ptr<hostapi::IGameServicesAPI> provider) {
    if (current && provider) current->providers_.push_back(std::move(provider));
}

void GameServicesManager::displayScoreboard(const std::string& id) {
    for (const auto& p : providers_) p->displayScoreboard(id);
}

void GameServicesManager::hideScoreboard() {
    for (const auto& p : providers_) p->hideScoreboard();
}

void GameServicesManager::submitScore(const std::string& id, double score,
                                      const std::string& extra) {
    for (const auto& p : providers_) p->submitScore(id, score, extra);
}

void GameServicesManager::displayAchievements() {
    for (const auto& p : providers_) p->displayAchievements();
}

void GameServicesManager::grantAchievement(const std::string& id) {
    for (const auto& p : providers_) p->grantAchievement(id);
}

bool GameServicesManager::hasAchievement(const std::string& id) {
    bool any = false;
    for (const auto& p : providers_) any = p->hasAchievement(id) || any;
    return any;
}

void GameServicesManager::receiveGameState(const std::string& state) {
    for (const auto& p : providers_) p->receiveGameState(state);
}

}  // namespace services
