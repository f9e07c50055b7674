#pragma once
// The static forms of QVGameAPI as a module calls them: the statics of the class its class
// space sees, and request forwarders that go to that class's one instance (so each raises
// "QVGameAPI Not initialized; call create(Stage,gameId)." when there is none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/Commands.h"
#include "bridge/ListenerContainer.h"
#include "bridge/QVGameAPI.h"
#include "runtime/core/Value.h"

namespace bridge {
class ConfigAPI;
class GamedataAPI;
class CoinsAPI;
class InsightsAPI;
}  // namespace bridge

namespace bridge::statics {

std::shared_ptr<QVGameAPI> create(QVGameAPI::Stage stage, std::string gameId);
std::shared_ptr<QVGameAPI> getInstance();
// Whether the class the current module sees has its instance (never raises).
bool hasInstance();
void gameReady();
void addEventListener(std::string_view type, const ListenerRef& listener, bool useCapture = false,
                      int priority = 0, bool useWeakReference = false);

// Statics.
std::optional<std::string> platform();
std::string playerName();
runtime::Value wrapperAPI();
bool gameHandlesBackButton();
void setGameHandlesBackButton(bool handles);
std::shared_ptr<ConfigAPI> config();      // null before create
std::shared_ptr<GamedataAPI> gamedata();  // null before create
std::shared_ptr<CoinsAPI> coins();
std::shared_ptr<InsightsAPI> insights();

// Bridge commands.
void log(std::string_view m);
void setFrameRate(double frameRate);
void changeProfile();
void openAppPurchasePage(std::string_view packageName);
void showAd(double xPos, double yPos);
void removeAd();
void showNextAd();
void customCommand(std::string_view cCommand);
void showMoreGames();
void setStageQuality(std::string_view stageQuality);
void requestPause();
void requestResume();
void requestQuit();

// Direct calls.
bool isPackageInstalled(std::string_view packageId);
bool usingGameServices();
std::optional<std::string> getGameServicesName();
void displayScoreboard(const runtime::Value& scoreboardId);
void hideScoreboard();
void submitScore(const runtime::Value& scoreboardId, double score,
                 const runtime::Value& extra = runtime::Value());
void grantAchievement(const runtime::Value& achievementId);
void showAchievements();
bool hasAchievement(const runtime::Value& achievementId);
void initChartBoost(const runtime::Value& appId, const runtime::Value& appSignature);
void chartBoostShowInterstitial(std::string_view location = "");
void chartBoostShowMoreApps();
void show3rdPartyAd(std::string_view location = "", std::string_view extraData = "");
std::optional<std::string> getFilePath(std::string_view filename);
std::optional<std::string> getConfigVariable(std::string_view varName);
void initCoinlark(const runtime::Value& id);
void showRewardScreen();
void showShopScreen();
void showMoreCoinlarkGames();
void reportGameState(std::string_view currentGameState);
void showRewardsOverlay(const runtime::Value& location, const runtime::Value& extraData);
void hideRewardsOverlay();

}  // namespace bridge::statics
