#pragma once
// What the four game-services providers share: a name, the extension of their service and
// their launch setting. Operations a provider does not carry do nothing.
#include <memory>
#include <optional>
#include <string>

#include "hostapi/IGameServicesAPI.h"
#include "hostbase/NativeExtension.h"

namespace services {

class GameServiceProvider : public hostapi::IGameServicesAPI {
  public:
    GameServiceProvider(std::string name, std::string settingKey, std::string extensionId);

    void initialize() override {}
    std::string getName() override { return name_; }
    void openOverlay() override {}
    const std::optional<std::string>& setting() const { return setting_; }
    void receiveGameState(const std::string&) override {}
    bool disableAds() override { return false; }

  protected:
    hostbase::NativeExtension extension_;

  private:
    std::string name_;
    std::optional<std::string> setting_;
};

}  // namespace services
