#pragma once
// The Google Play Games provider (setting `goo`, the pairs "host id,Google id;..."). The
// constructor creates the service and starts a sign-in when the device has it; create()
// registers the provider with the composite. Leaderboard and score calls made while not signed
// in start a new sign-in instead; a failed sign-in refuses everything until one succeeds. A
// host id without a Google id is skipped. Score results reach the game as "qvScoreSubmitSuccess"
// or "qvScoreSubmitFailed".
#include <memory>
#include <optional>

#include "services/GameServiceProvider.h"

namespace services {

class GooglePlayGameService : public GameServiceProvider {
  public:
    static constexpr const char* kExtensionId = "com.google.playgames";

    GooglePlayGameService();
    static std::shared_ptr<GooglePlayGameService> create();

    void initialize() override;
    void receiveGameState(const std::string& state) override;
    void displayScoreboard(const std::string& id) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& id, double score, const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& id) override;
    bool hasAchievement(const std::string&) override { return false; }
    bool isSupported() const { return supported_; }

  private:
    bool onDevice();
    bool signedIn();
    void signIn();
    // The Google id of a host id; nullopt (with a debug line) when `goo` has none.
    std::optional<std::string> googleId(const std::string& id, const std::string& what);
    void onStatus(const std::string& code);

    bool initialized_ = false;
    bool supported_ = false;
};

}  // namespace services
