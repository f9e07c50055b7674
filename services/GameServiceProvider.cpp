/*
 * Sets up the part shared by the game-services providers: the extension is bound by id with an
 * empty context type, and the launch setting is read once, at construction.
 */
#include "services/GameServiceProvider.h"

#include "hostbase/settings/ALSettings.h"

namespace services {

GameServiceProvider::GameServiceProvider(std::string name, std::string settingKey,
                                         std::string extensionId)
    : extension_(std::move(extensionId), ""),
      name_(std::move(name)),
      setting_(hostbase::ALSettings::getSetting(settingKey)) {}

}  // namespace services
