#include "services/GameServiceProvider.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace services {

GameServiceProvider::GameServiceProvider(std::string name, std::string settingKey,
                                         std::string extensionId, std::string label)
    : extension_(std::move(extensionId), ""),
      name_(std::move(name)),
      label_(label.empty() ? name_ : std::move(label)),
      setting_(hostbase::ALSettings::getSetting(settingKey)) {}

bool GameServiceProvider::require(const std::string& what) {
    if (supported()) return true;
    hostbase::textDebug(what + ", but " + label_ + " service is not supported");
    return false;
}

void GameServiceProvider::displayScoreboard(const std::string& id) {
    if (require("DisplayScoreboard")) extension_.tryCall("displayScoreboard", {runtime::Value(id)});
}

void GameServiceProvider::hideScoreboard() {
    if (supported()) extension_.tryCall("hideScoreboard");
}

void GameServiceProvider::submitScore(const std::string& id, double score,
                                      const std::string& extra) {
    if (require("Submit Score"))
        extension_.tryCall("submitScore",
                           {runtime::Value(id), runtime::Value(score), runtime::Value(extra)});
}

void GameServiceProvider::displayAchievements() {
    if (require("DisplayAchievements")) extension_.tryCall("displayAchievements");
}

void GameServiceProvider::grantAchievement(const std::string& id) {
    if (require("Grant Achievement")) extension_.tryCall("grantAchievement", {runtime::Value(id)});
}

bool GameServiceProvider::hasAchievement(const std::string& id) {
    if (!supported()) return false;
    const auto r = extension_.tryCall("hasAchievement", {runtime::Value(id)});
    return r && r->isBool() && r->toBool();
}

void GameServiceProvider::receiveGameState(const std::string&) {}

}  // namespace services
