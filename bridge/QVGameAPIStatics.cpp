/*
 * Gives module code free functions for the bridge, so that it needs no object of its own. Two
 * routes lead out of here: the statics are read from the class that cls() finds, which works
 * before create has run, while requests go through getInstance() and so need create first. Both
 * lookups are made afresh on each call and nothing is cached here, so a call follows whatever
 * class is current at that moment.
 */
#include "bridge/QVGameAPIStatics.h"

#include "bridge/QVGameAPIClass.h"
#include "runtime/core/Log.h"

namespace bridge::statics {

using runtime::Value;

namespace {
// Raises instead of returning null, which is why the accessors below dereference the result
// without a test. Code that must not raise has to use QVGameAPIClass::current(), as hasInstance
// does.
std::shared_ptr<QVGameAPIClass> cls() {
    return QVGameAPIClass::currentOrThrow();
}
}  // namespace

// Both arguments are taken by value and moved on, so a caller that passes temporaries pays for no
// extra string copy.
std::shared_ptr<QVGameAPI> create(QVGameAPI::Stage stage, std::string gameId) {
    return QVGameAPI::create(std::move(stage), std::move(gameId));
}
std::shared_ptr<QVGameAPI> getInstance() {
    return QVGameAPI::getInstance();
}
// The local cls hides the helper of the same name on purpose of using the lookup that can give
// null. The && stops at a null class, so having no class counts as having no instance.
bool hasInstance() {
    const auto cls = QVGameAPIClass::current();
    return cls && cls->hasInstance();
}
void gameReady() {
    getInstance()->gameReady();
}
void addEventListener(std::string_view type, const ListenerRef& listener, bool useCapture,
                      int priority, bool useWeakReference) {
    getInstance()->addEventListener(type, listener, useCapture, priority, useWeakReference);
}

// Returned by value, as are the other statics: the shared pointer from cls() is a temporary that
// is released when the statement ends, so a reference into the class could outlive it.
std::optional<std::string> platform() {
    return cls()->platform;
}
std::string playerName() {
    return cls()->playerName;
}
Value wrapperAPI() {
    return cls()->wrapperAPI;
}
bool gameHandlesBackButton() {
    return cls()->gameHandlesBackButton;
}
// Writes the class's own field, so it needs a current class but no instance, and a later
// gameHandlesBackButton() on the same class reads this value.
void setGameHandlesBackButton(bool handles) {
    cls()->gameHandlesBackButton = handles;
}
// The caller receives shared ownership, so the object it holds stays alive even if the class later
// lets go of it.
std::shared_ptr<ConfigAPI> config() {
    return cls()->config;
}
std::shared_ptr<GamedataAPI> gamedata() {
    return cls()->gamedata;
}
std::shared_ptr<CoinsAPI> coins() {
    return cls()->coins;
}
std::shared_ptr<InsightsAPI> insights() {
    return cls()->insights;
}

void log(std::string_view m) {
    getInstance()->log(m);
}
void setFrameRate(double frameRate) {
    getInstance()->setFrameRate(frameRate);
}
void changeProfile() {
    getInstance()->changeProfile();
}
void openAppPurchasePage(std::string_view packageName) {
    getInstance()->openAppPurchagePage(packageName);
}
void showAd(double xPos, double yPos) {
    getInstance()->showAd(xPos, yPos);
}
void removeAd() {
    getInstance()->removeAd();
}
void showNextAd() {
    getInstance()->showNextAd();
}
void customCommand(std::string_view cCommand) {
    getInstance()->customCommand(cCommand);
}
void showMoreGames() {
    getInstance()->showMoreGames();
}
void setStageQuality(std::string_view stageQuality) {
    getInstance()->setStageQuality(stageQuality);
}
void requestPause() {
    getInstance()->requestPause();
}
void requestResume() {
    getInstance()->requestResume();
}
void requestQuit() {
    getInstance()->requestQuit();
}

// The log line is written before the instance is looked up, so it appears even when getInstance()
// then raises. The view is turned into a std::string because a literal and a string_view cannot be
// joined with +.
bool isPackageInstalled(std::string_view packageId) {
    runtime::logDebug("QVGameAPI",
                      "[QVGameAPI] Checking if package is installed: " + std::string(packageId));
    return getInstance()->isPackageInstalled(packageId);
}
bool usingGameServices() {
    return getInstance()->usingGameServices();
}
std::optional<std::string> getGameServicesName() {
    return getInstance()->getGameServicesName();
}
void displayScoreboard(const Value& scoreboardId) {
    getInstance()->displayScoreboard(scoreboardId);
}
void hideScoreboard() {
    getInstance()->hideScoreboard();
}
void submitScore(const Value& scoreboardId, double score, const Value& extra) {
    getInstance()->submitScore(scoreboardId, score, extra);
}
void grantAchievement(const Value& achievementId) {
    getInstance()->grantAchievement(achievementId);
}
void showAchievements() {
    getInstance()->showAchievements();
}
bool hasAchievement(const Value& achievementId) {
    return getInstance()->hasAchievement(achievementId);
}
void initChartBoost(const Value& appId, const Value& appSignature) {
    getInstance()->initChartBoost(appId, appSignature);
}
void chartBoostShowInterstitial(std::string_view location) {
    getInstance()->chartBoostShowInterstitial(location);
}
void chartBoostShowMoreApps() {
    getInstance()->chartBoostShowMoreApps();
}
void show3rdPartyAd(std::string_view location, std::string_view extraData) {
    getInstance()->show3rdPartyAd(location, extraData);
}
// A missing path stays nullopt and is not folded into an empty string, so callers can tell the two
// apart.
std::optional<std::string> getFilePath(std::string_view filename) {
    return getInstance()->getFilePath(filename);
}
std::optional<std::string> getConfigVariable(std::string_view varName) {
    return getInstance()->getConfigVariable(varName);
}
void initCoinlark(const Value& id) {
    getInstance()->initCoinlark(id);
}
void showRewardScreen() {
    getInstance()->showRewardScreen();
}
void showShopScreen() {
    getInstance()->showShopScreen();
}
void showMoreCoinlarkGames() {
    getInstance()->showMoreCoinlarkGames();
}
void reportGameState(std::string_view currentGameState) {
    getInstance()->reportGameState(currentGameState);
}
void showRewardsOverlay(const Value& location, const Value& extraData) {
    getInstance()->showRewardsOverlay(location, extraData);
}
void hideRewardsOverlay() {
    getInstance()->hideRewardsOverlay();
}

}  // namespace bridge::statics
