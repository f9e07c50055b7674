/*
 * Forwards each operation to the providers in a plain loop, so one provider finishes before the
 * next is called. REFERENCE links the static and the instance side: the constructor claims it, the
 * destructor gives it up, and addProvider finds its composite through it.
 */
#include "services/GameServicesManager.h"

namespace services {

GameServicesManager* GameServicesManager::REFERENCE = nullptr;

GameServicesManager::GameServicesManager() {
    REFERENCE = this;
}

// Clears REFERENCE only while it still names this object; a composite built later keeps its claim
// when an older one goes.
GameServicesManager::~GameServicesManager() {
    if (REFERENCE == this) REFERENCE = nullptr;
}

GameServicesManager& GameServicesManager::getInstance() {
    static std::unique_ptr<GameServicesManager> made;
    // When an earlier made is replaced, the new composite sets REFERENCE first and the old one is
    // destroyed after, so the destructor's check leaves the new pointer in place. Providers held
    // by the old composite are not carried over.
    if (!REFERENCE) made = std::make_unique<GameServicesManager>();
    return *REFERENCE;
}

void GameServicesManager::addProvider(std::shared_ptr<hostapi::IGameServicesAPI> provider) {
    // A null provider is dropped here, which lets the loops below call through each pointer
    // unchecked.
    if (provider) getInstance().activeServices_.push_back(std::move(provider));
}

void GameServicesManager::openOverlay() {
    for (const auto& p : activeServices_) p->openOverlay();
}

void GameServicesManager::displayScoreboard(const std::string& id) {
    for (const auto& p : activeServices_) p->displayScoreboard(id);
}

void GameServicesManager::hideScoreboard() {
    for (const auto& p : activeServices_) p->hideScoreboard();
}

void GameServicesManager::submitScore(const std::string& id, double score,
                                      const std::string& extra) {
    for (const auto& p : activeServices_) p->submitScore(id, score, extra);
}

void GameServicesManager::displayAchievements() {
    for (const auto& p : activeServices_) p->displayAchievements();
}

void GameServicesManager::grantAchievement(const std::string& id) {
    for (const auto& p : activeServices_) p->grantAchievement(id);
}

// Every provider is asked, so each one's own side effects of the question happen.
bool GameServicesManager::hasAchievement(const std::string& id) {
    bool any = false;
    // The call stands left of ||, so an earlier true cannot short-circuit it.
    for (const auto& p : activeServices_) any = p->hasAchievement(id) || any;
    return any;
}

void GameServicesManager::receiveGameState(const std::string& state) {
    for (const auto& p : activeServices_) p->receiveGameState(state);
}

bool GameServicesManager::disableAds() {
    bool any = false;
    for (const auto& p : activeServices_) any = p->disableAds() || any;
    return any;
}

}  // namespace services
