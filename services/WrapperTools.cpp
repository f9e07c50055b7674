/*
 * Forwards static calls by name to the native functions of one shared extension object. Operations
 * differ in how they fail: those using tryCall ignore errors, while those using call() let an
 * exception out unless they catch it themselves. The package queries share one reader that turns
 * the native text into rows, and each then picks what it needs. The device id starts from a native
 * id, or else a stored or new random one, and passes through two checksums into text of fixed
 * length.
 */
#include "services/WrapperTools.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Hash.h"
#include "runtime/extensions/StatusEvent.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/time/Random.h"
#include "services/Adler.h"
#include "services/CRC32.h"

namespace services {
namespace {

using runtime::Value;

// One object serves all operations, so listeners added by initGameCircle and initChartBoost sit on
// the same extension.
hostbase::NativeExtension& extension() {
    static hostbase::NativeExtension ext{WrapperTools::kExtensionId, WrapperTools::kContextType};
    return ext;
}

// A pass-through that no host component calls: named on the trace, errors swallowed.
void passThrough(std::string_view operation, std::string_view function,
                 const runtime::ValueList& args = {}) {
    // Only the operation's name is traced; arguments such as the ChartBoost signature are left
    // out.
    runtime::trace("[WrapperTools] Call " + std::string(operation));
    (void)extension().tryCall(function, args);
}

// The rows kept of the installed package list; nullopt without the extension.
std::optional<std::vector<PackageInfo>> installedRows() {
    // Uses call() so that a native failure reaches the caller as an exception and is not mistaken
    // for a missing extension.
    const auto result = extension().call("getInstalledPackages");
    if (!result) return std::nullopt;
    const auto* text = result->asStringPtr();
    if (!text) throw std::runtime_error("getInstalledPackages gave no text");
    std::vector<PackageInfo> rows;
    // Length is tested before parsing, so an empty or cut-off line never reaches
    // parseFromTabbedRow.
    for (const auto& row : hostbase::splitText(*text, '\n'))
        if (row.size() >= 10) rows.push_back(PackageInfo::parseFromTabbedRow(row));
    return rows;
}

// Eight digits and the terminating null fill the 9 characters exactly. Padding keeps the width
// fixed: 0x24D0127 gives "024D0127".
std::string hex8(std::uint32_t value) {
    char out[9];
    std::snprintf(out, sizeof out, "%08X", value);
    return out;
}

// A missing extension and a thrown error both give -1, so callers cannot tell them apart.
double mouse(std::string_view function) {
    try {
        const auto result = extension().call(function);
        if (!result) return -1;
        return result->isNumber() ? result->toNumber() : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

// Leaves no trace line, unlike logError, which goes through passThrough. The event listeners below
// report through this method.
void WrapperTools::logDebug(std::string_view tag, std::string_view message) {
    (void)extension().tryCall("logDebug", {Value(tag), Value(message)});
}

void WrapperTools::logError(std::string_view tag, std::string_view message) {
    passThrough("logError", "logError", {Value(tag), Value(message)});
}

void WrapperTools::launchNabiStore(std::string_view appId) {
    (void)extension().tryCall("launchNabiStore", {Value(appId)});
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() {
    // Nullopt means no extension; an empty list means that the extension answered but no row was
    // kept.
    const auto rows = installedRows();
    if (!rows) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& row : *rows) ids.push_back(row.packageId);
    return ids;
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageLabels() {
    const auto rows = installedRows();
    if (!rows) return std::nullopt;
    std::vector<std::string> labels;
    // Labels "Chess", absent and "" give "Chess" and "". The result can therefore be shorter than
    // the list of package ids, and the two must not be matched by index.
    for (const auto& row : *rows)
        if (!row.label || !row.label->empty()) labels.push_back(row.label.value_or(""));
    return labels;
}

std::optional<std::vector<PackageInfo>> WrapperTools::getInstalledPackages() {
    runtime::trace("[WrapperTools] Call getInstalledPackages");
    return installedRows();
}

std::string WrapperTools::getLocaleCountry() {
    runtime::trace("[WrapperTools] Call getLocaleCountry");
    const auto result = extension().call("getLocaleCountry");
    if (!result) return "";
    const auto* text = result->asStringPtr();
    // A reply that is not text ends as "", the same as a missing extension.
    return text ? *text : std::string();
}

// The result has 17 characters whatever the length of the text: two blocks of 8 digits and the
// "-".
std::string WrapperTools::hashedDeviceId(std::string_view text) {
    CRC32 crc;
    crc.writeString(text);
    return hex8(crc.getValue()) + "-" + hex8(Adler::stringChecksum(text));
}

// A stored id is returned unchanged, which keeps the device id the same between runs. A file of 2
// characters or fewer counts as missing and is replaced.
std::string WrapperTools::uniqueId() {
    // The desktop lists no network interfaces here, so the id comes from the file.
    if (const auto stored = runtime::AppStorage::read(kUniqueIdFile); stored && stored->size() > 2)
        return *stored;
    std::string id;
    // Whole pieces are appended, so the id usually ends a little above 128: at 120 characters, a
    // piece of 12 makes 132.
    while (id.size() < 128) {
        // Scales the random number by 2 to the power 32. A piece such as "1288490188.8" is then
        // stored as "1288490188-8".
        std::string piece = Value::numberToString(runtime::random() * 4294967296.0);
        for (char& c : piece)
            if (c == '.') c = '-';
        id += piece;
    }
    // A failed write is only traced and the new id is still returned, but a later call that finds
    // no stored id makes a different one.
    if (!runtime::AppStorage::write(kUniqueIdFile, id))
        runtime::trace("[WrapperTools] the unique id could not be kept");
    return id;
}

std::string WrapperTools::getDeviceID() {
    runtime::trace("[WrapperTools] Call getDeviceID");
    std::optional<std::string> androidId;
    // A missing extension, a thrown error and a reply that is not text all leave androidId unset,
    // and so lead to the unique id.
    try {
        if (const auto result = extension().call("getAndroidID"))
            if (const auto* text = result->asStringPtr()) androidId = *text;
    } catch (const std::exception&) {
    }
    // uniqueId() runs only in the fallback, so the id file is neither read nor created while a
    // native id is available.
    return hashedDeviceId(androidId ? *androidId : uniqueId());
}

// Despite the name, callers get the hashed device id, not the native Android id.
std::string WrapperTools::getAndroidID() {
    runtime::trace("getAndroidID has been deprecated, please use getDeviceID instead.");
    return getDeviceID();
}

void WrapperTools::initGameCircle() {
    runtime::trace("[WrapperTools] Call initGameCircle");
    // Listeners are added before the native call, so an event raised while it starts up is not
    // missed.
    if (auto* context = extension().context()) {
        const std::pair<const char*, const char*> events[] = {
            {"qvGameCircleInitError", "GameCircle Init Error Event: "},
            {"qvGameCircleReady", "GameCircle Ready Event: "},
            {"qvScoreSubmitError", "GameCircle Score Submit Error Event: "},
            {"qvScoreSubmit", "GameCircle Score Submit Event: "},
        };
        // The lambda copies a pointer to a string literal, which outlives the local array, so it
        // stays valid when events arrive later.
        for (const auto& [type, prefix] : events)
            context->addEventListener(type, [prefix](runtime::Event& e) {
                logDebug("WrapperToolsLib", prefix + e.toString());
            });
    }
    (void)extension().tryCall("initGameCircle");
}

void WrapperTools::submitGameCircleScore(std::string_view scoreboardId, int score,
                                         std::string_view userData) {
    // The first name is for the trace, the second picks the native function. An error from a wrong
    // second name would go unnoticed, because passThrough ignores failures.
    passThrough("submitGameCircleScore", "submitGameCircleScore",
                {Value(scoreboardId), Value(score), Value(userData)});
}

void WrapperTools::showGameCircleScoreboard(std::string_view scoreboardId) {
    passThrough("showGameCircleScoreboard", "showGameCircleScoreboard", {Value(scoreboardId)});
}

void WrapperTools::setGameCircleAchievementProgress(std::string_view achievementId,
                                                    double progress) {
    passThrough("setGameCircleAchievementProgress", "setGameCircleAchievementProgress",
                {Value(achievementId), Value(progress)});
}

void WrapperTools::showGameCircleAchievements() {
    passThrough("showGameCircleAchievements", "showGameCircleAchievements");
}

void WrapperTools::initCoinlark(std::string_view appId) {
    passThrough("initCoinlark", "initCoinlark", {Value(appId)});
}

void WrapperTools::initCoinlarkInTestMode(std::string_view appId) {
    // Test mode is a native function of its own, not a flag on initCoinlark.
    passThrough("initCoinlarkInTestMode", "initCoinlarkInTestMode", {Value(appId)});
}

void WrapperTools::showCoinlarkRewards() {
    passThrough("showCoinlarkRewards", "showCoinlarkRewards");
}

void WrapperTools::showCoinlarkShop() {
    passThrough("showCoinlarkShop", "showCoinlarkShop");
}

void WrapperTools::makeToast(std::string_view text) {
    passThrough("makeToast", "makeToast", {Value(text)});
}

void WrapperTools::initChartBoost(std::string_view appId, std::string_view appSignature) {
    // Listens before the native start, as initGameCircle does. The context is shared, so status
    // events caused by other operations are logged here too; the code is written, the level is
    // not.
    if (auto* context = extension().context())
        context->addEventListener(runtime::StatusEvent::STATUS, [](runtime::Event& e) {
            if (const auto* status = dynamic_cast<const runtime::StatusEvent*>(&e))
                logDebug("EVENT", status->code());
        });
    passThrough("initChartBoost", "initChartBoost", {Value(appId), Value(appSignature)});
}

void WrapperTools::chartBoostShowInterstitial(std::string_view location) {
    logDebug("WrapperTools", "chartBoostShowInterstitial");
    // Catches here instead of using passThrough, so that a failure leaves a line in the device
    // log.
    try {
        if (location.empty())
            (void)extension().call("chartBoostShowInterstitial");
        else
            (void)extension().call("chartBoostShowInterstitial", {Value(location)});
    } catch (const std::exception&) {
        logDebug("WrapperTools", "chartBoostShowInterstitial Error");
    }
}

void WrapperTools::chartBoostShowMoreApps() {
    passThrough("chartBoostShowMoreApps", "chartBoostShowMoreApps");
}

void WrapperTools::initMouseEvents() {
    passThrough("initMouseEvents", "initMouseEvents");
}

double WrapperTools::getMouseX() {
    // Asks the native side on each call; no position is cached.
    return mouse("getMouseX");
}

double WrapperTools::getMouseY() {
    return mouse("getMouseY");
}

}  // namespace services
