#pragma once
// The SessionM reward programme (setting `sem`, the app id). Where SessionM is not supported it
// writes so and create() registers nothing. Shows its store badge at the main menu and there
// presents the pending reward, or, without one, asks for a forced interstitial at "main_menu".
// It asks for interstitials to be skipped while its badge should show, until the player has
// dismissed three rewards with no claim or badge tap in between.
#include <memory>
#include <optional>
#include <string>

#include "services/GameServiceProvider.h"
#include "services/RewardBadge.h"

namespace services {

class SessionMService : public GameServiceProvider {
  public:
    static constexpr const char* kExtensionId = "com.sessionm.extension";

    // Throws when the SDK object cannot be created.
    SessionMService();
    static std::shared_ptr<SessionMService> create();

    bool active() const { return active_; }  // supported, session started
    int rewardsClosed() const { return rewardsClosed_; }

    void initialize() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    void displayAchievements() override;
    void grantAchievement(const std::string& id) override;
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string& state) override;
    bool disableAds() override;
    void logAction();

    RewardBadge* badge() { return badge_.get(); }
    void tapBadge();

  private:
    struct User {
        double points = 0;
        int unclaimed = 0;
    };
    std::optional<User> user();
    void onEvent(const std::string& code, const std::string& detail);

    bool active_ = false;
    std::string androidAppID_;
    int rewardsClosed_ = 0;
    std::unique_ptr<RewardBadge> badge_;
};

}  // namespace services
