/*
 * Passes the game's score and achievement calls on to the GameCircle extension. The constructor
 * reads the wanted features from the provider's setting and calls initialize(), which creates the
 * service with them. The later calls go straight to the extension, without waiting for its ready
 * status and without looking at the feature flags.
 */
#include "services/AmazonGameCircleService.h"

#include <cmath>

#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/extensions/StatusEvent.h"
#include "services/GameServicesManager.h"

namespace services {

using hostbase::textDebug;

AmazonGameCircleService::AmazonGameCircleService()
    : GameServiceProvider("amazongamecircle", "agc", kExtensionId) {
    std::string words = setting().value_or("");
    // The cast matters: std::tolower is undefined for a negative char other than EOF.
    for (auto& c : words) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    hasAchievements = words.find("achievements") != std::string::npos;
    hasLeaderboards = words.find("leaderboards") != std::string::npos;
    hasWhispersync = words.find("whispersync") != std::string::npos;
    // The flags must be set by now, since initialize() reads them through features(). Called from
    // a constructor, it runs this class's version even if a derived class overrides it.
    initialize();
}

// Registration needs a shared pointer to the finished object, so it happens here and not in the
// constructor.
std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create() {
    auto p = std::make_shared<AmazonGameCircleService>();
    GameServicesManager::addProvider(p);
    return p;
}

std::vector<std::string> AmazonGameCircleService::features() const {
    std::vector<std::string> list;
    if (hasAchievements) list.emplace_back("Achievements");
    if (hasLeaderboards) list.emplace_back("Leaderboards");
    if (hasWhispersync) list.emplace_back("Whispersync");
    return list;
}

void AmazonGameCircleService::initialize() {
    std::string joined;
    runtime::ValueList names;
    for (const auto& f : features()) {
        joined += (joined.empty() ? "" : ",") + f;
        names.emplace_back(f);
    }
    textDebug("Creating game circle with features:" + joined);
    // Added before "create" is called, so a status sent during that call is heard. The listener
    // captures nothing and so does not depend on this object's lifetime.
    if (auto* context = extension_.context())
        context->addEventListener(runtime::StatusEvent::STATUS, [](runtime::Event& e) {
            const auto* s = dynamic_cast<const runtime::StatusEvent*>(&e);
            if (!s) return;
            if (s->code() == "SERVICE_READY") {
                textDebug("Gamecircle is ready to be used.");
                textDebug(s->level());
            } else if (s->code() == "SERVICE_NOT_READY") {
                textDebug("Gamecircle NOT READY");
                textDebug(s->level());
            }
        });
    extension_.tryCall("create", {runtime::Value(std::move(names))});
}

void AmazonGameCircleService::displayScoreboard(const std::string& id) {
    textDebug("Showing Leaderboard:" + id);
    extension_.tryCall("showLeaderboards");
    runtime::trace("[AmazonGameCircleService] displayScoreboard " + id);
}

void AmazonGameCircleService::submitScore(const std::string& id, double score, const std::string&) {
    // The fraction is cut off toward zero: 12.9 is sent as 12, -12.9 as -12.
    extension_.tryCall("submitScore", {runtime::Value(id), runtime::Value(std::trunc(score))});
}

void AmazonGameCircleService::displayAchievements() {
    extension_.tryCall("showAchievements");
}

void AmazonGameCircleService::grantAchievement(const std::string& id) {
    extension_.tryCall("submitAchievement", {runtime::Value(id), runtime::Value(100)});
}

}  // namespace services
