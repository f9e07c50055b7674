#pragma once
// The Lootsie reward programme (setting `lts`: sub-settings id, location, timer). Awards
// "timer" every period (timer ms when a whole number above 0, else 120000) for the run unless
// toggleTimer(false) stops it, awards the game's achievements and "levelComplete" at each level
// end, and shows its store badge at the main menu; a badge tap opens Lootsie's web view.
// create() registers the provider with the composite.
#include <memory>
#include <string>

#include "hostbase/NativeExtension.h"
#include "runtime/time/Timer.h"
#include "services/GameServiceProvider.h"
#include "services/RewardBadge.h"

namespace services {

// The Lootsie native extension; without it every call does nothing.
class LootsieExtension {
  public:
    static constexpr const char* extensionID = "com.vyk.LootsieExtension";
    LootsieExtension() : extensionContext_(extensionID, "") {}
    void init(const std::string& key);
    void awardAchievement(const std::string& achievementId, const std::string& positionId = "");
    void showWebView();

  private:
    hostbase::NativeExtension extensionContext_;
};

class LootsieService : public GameServiceProvider {
  public:
    static constexpr double TIMER_DELAY = 120000;
    static constexpr const char* DEFAULT_POSITION = "default";
    static constexpr const char* TOP_LEFT_POSITION = "topLeft";
    static constexpr const char* TOP_RIGHT_POSITION = "topRight";
    static constexpr const char* BOTTOM_LEFT_POSITION = "bottomLeft";
    static constexpr const char* BOTTOM_RIGHT_POSITION = "bottomRight";
    static constexpr const char* CENTER_LEFT_POSITION = "centerLeft";
    static constexpr const char* CENTER_RIGHT_POSITION = "centerRight";

    LootsieService();
    static std::shared_ptr<LootsieService> create();

    void initialize() override;
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    void displayAchievements() override;
    void grantAchievement(const std::string& id) override;
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string& state) override;

    // Starts the award timer again with a full period (true) or stops it (false).
    void toggleTimer(bool on);
    bool timerRunning() const { return awardTimer_ && awardTimer_->running(); }
    double timerDelay() const { return awardTimer_ ? awardTimer_->delay() : 0; }
    const std::string& displayLocation() const { return lootsieDisplayLocation_; }
    RewardBadge* badge() { return badge_.get(); }
    void tapBadge();

  private:
    void onTimer();

    LootsieExtension lootsie_;
    std::string lootsieDisplayLocation_ = DEFAULT_POSITION;
    std::shared_ptr<runtime::Timer> awardTimer_;
    std::unique_ptr<RewardBadge> badge_;
};

}  // namespace services
