#pragma once
// What the four game-services providers share: a name, an extension that is present or
// not, and its launch setting. Without the extension every operation does nothing.
#include <memory>
#include <optional>
#include <string>

#include "hostapi/IGameServicesAPI.h"
#include "hostbase/NativeExtension.h"

namespace services {

class GameServiceProvider : public hostapi::IGameServicesAPI {
  public:
    // label names the service in the "not supported" lines.
    GameServiceProvider(std::string name, std::string settingKey, std::string extensionId,
                        std::string label = "");

    void initialize() override {}
    std::string getName() override { return name_; }
    void openOverlay() override {}
    bool supported() { return extension_.available(); }
    const std::optional<std::string>& setting() const { return setting_; }

    void displayScoreboard(const std::string& scoreboardId) override;
    void hideScoreboard() override;
    void submitScore(const std::string& scoreboardId, double score,
                     const std::string& extra = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string& achievementId) override;
    void receiveGameState(const std::string& state) override;
    bool disableAds() override { return false; }

  protected:
    // Writes "<what>, but <label> service is not supported" when the extension is absent.
    bool require(const std::string& what);
    hostbase::NativeExtension extension_;

  private:
    std::string name_;
    std::string label_;
    std::optional<std::string> setting_;
};

}  // namespace services
