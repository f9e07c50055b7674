// The instance's requests: bridge commands under its game id, and direct calls.
#include "bridge/BridgeError.h"
#include "bridge/Commands.h"
#include "bridge/DirectCall.h"
#include "bridge/QVGameAPI.h"
#include "bridge/QVGameAPIClass.h"

namespace bridge {

using runtime::Value;

// Every command carries this instance's game id. Before the host's half of the handshake the
// dispatch raises the not-ready error, so methods built on send throw where those built on call
// still run.
void QVGameAPI::send(std::string_view command, runtime::ValueList args) {
    cls()->containerDispatch(command, gameId_, std::move(args));
}

// Needs no handshake. apiCall catches the operation's errors, so a missing operation, a failed one
// and a null answer look the same to the methods below.
Value QVGameAPI::call(std::string_view name, runtime::ValueList args) {
    return cls()->apiCall(name, args);
}

void QVGameAPI::log(std::string_view m) {
    send(CMD_LOG, {m});
}
void QVGameAPI::setFrameRate(double frameRate) {
    send(CMD_SET_FRAME_RATE, {frameRate});
}
void QVGameAPI::changeProfile() {
    send(CMD_CHANGE_PROFILE);
}
void QVGameAPI::showLeaderboard(std::string_view name) {
    send(CMD_SHOW_LEADERBOARD, {name});
}
void QVGameAPI::openAppPurchagePage(std::string_view packageName) {
    send(CMD_OPEN_APP_PURCHASE_PAGE, {packageName});
}
void QVGameAPI::showAd(double xPos, double yPos) {
    send(CMD_SHOW_AD, {xPos, yPos});
}
void QVGameAPI::removeAd() {
    send(CMD_REMOVE_AD);
}
void QVGameAPI::showNextAd() {
    send(CMD_SHOW_NEXT_AD);
}
void QVGameAPI::customCommand(std::string_view cCommand) {
    send(CUSTOM_COMMAND, {cCommand});
}
void QVGameAPI::showMoreGames() {
    send(CMD_SHOW_MORE_GAMES);
}
void QVGameAPI::setStageQuality(std::string_view stageQuality) {
    send(CMD_SET_STAGE_QUALITY, {stageQuality});
}
// This only asks the host; the pausing event is raised when the host sends its own message, not
// here.
void QVGameAPI::requestPause() {
    send(CMD_PAUSE_GAME);
}
void QVGameAPI::requestResume() {
    send(CMD_RESUME_GAME);
}
void QVGameAPI::requestQuit() {
    send(CMD_QUIT_GAME);
}

void QVGameAPI::submitStat(std::string_view name, std::int32_t value, bool displayLeaderboard,
                           std::string_view type) {
    // The check comes before sending, so an unknown type throws even before the handshake and
    // nothing reaches the host. With the defaults, submitStat("score", 120) sends {"score", 120,
    // true, STAT_TYPE_MAX}.
    if (type != STAT_TYPE_MAX && type != STAT_TYPE_MIN && type != STAT_TYPE_REPLACE) {
        throw BridgeError(kInvalidStatType);
    }
    send(CMD_RECEIVE_STAT, {name, value, displayLeaderboard, type});
}

bool QVGameAPI::isPackageInstalled(std::string_view packageId) {
    // false covers both a host that answers no and one that lacks the operation or fails in it.
    return readBoolean(call("isPackageInstalled", {packageId}));
}
bool QVGameAPI::usingGameServices() {
    return readBoolean(call("usingGameServices"));
}
std::optional<std::string> QVGameAPI::getGameServicesName() {
    // An answer that is not text is converted to its text form; only null or undefined gives an
    // empty optional.
    return readConvertedText(call("getGameServicesName"));
}
void QVGameAPI::displayScoreboard(const Value& scoreboardId) {
    call("displayScoreboard", {scoreboardId});
}
void QVGameAPI::hideScoreboard() {
    call("hideScoreboard");
}
void QVGameAPI::submitScore(const Value& scoreboardId, double score, const Value& extra) {
    // extra is passed even when the caller leaves it out, so the host operation gets three
    // arguments each time.
    call("submitScore", {scoreboardId, score, extra});
}
void QVGameAPI::grantAchievement(const Value& achievementId) {
    call("grantAchievement", {achievementId});
}
void QVGameAPI::showAchievements() {
    call("showAchievements");
}
bool QVGameAPI::hasAchievement(const Value& achievementId) {
    return readBoolean(call("hasAchievement", {achievementId}));
}
void QVGameAPI::initChartBoost(const Value& appId, const Value& appSignature) {
    call("initChartBoost", {appId, appSignature});
}
void QVGameAPI::chartBoostShowInterstitial(std::string_view location) {
    call("chartBoostShowInterstitial", {location});
}
void QVGameAPI::chartBoostShowMoreApps() {
    call("chartBoostShowMoreApps");
}
void QVGameAPI::show3rdPartyAd(std::string_view location, std::string_view extraData) {
    // The host knows this operation as showAdvertisement, so a search by the method's name does
    // not find it.
    call("showAdvertisement", {location, extraData});
}
std::optional<std::string> QVGameAPI::getFilePath(std::string_view filename) {
    // Unlike getGameServicesName, this does not convert: a number from the host gives an empty
    // optional.
    return readTextOnly(call("getFilePath", {filename}));
}
std::optional<std::string> QVGameAPI::getConfigVariable(std::string_view varName) {
    return readTextOnly(call("getConfigVariable", {varName}));
}
void QVGameAPI::initCoinlark(const Value& id) {
    call("initCoinlark", {id});
}
void QVGameAPI::showRewardScreen() {
    call("showRewardScreen");
}
void QVGameAPI::showShopScreen() {
    call("showShopScreen");
}
void QVGameAPI::showMoreCoinlarkGames() {
    call("showMoreCoinlarkGames");
}
void QVGameAPI::reportGameState(std::string_view currentGameState) {
    // The text goes out as given, without a check against the GAMESTATE_ constants like the one
    // submitStat makes for its type.
    call("reportGameState", {currentGameState});
}
void QVGameAPI::showRewardsOverlay(const Value& location, const Value& extraData) {
    call("showRewardsOverlay", {location, extraData});
}
void QVGameAPI::hideRewardsOverlay() {
    call("hideRewardsOverlay");
}

std::shared_ptr<CoinsAPI> QVGameAPI::coins() const {
    // Raises the not-initialised error if the class is gone; otherwise the caller shares ownership
    // of the class's own object.
    return cls()->coins;
}

}  // namespace bridge
