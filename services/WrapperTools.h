#pragma once
// The wrapper-tools extension ("com.brisklet.wrappertools"): the device log, the installed
// apps, the Nabi store and further native pass-throughs. Each operation calls one native
// function by name; without the extension it does nothing or gives the fallback named.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Value.h"
#include "services/PackageInfo.h"

namespace services {

class WrapperTools {
  public:
    static constexpr const char* kExtensionId = "com.brisklet.wrappertools";
    static constexpr const char* kContextType = "WrapperTools";
    static constexpr const char* kUniqueIdFile = ".uniqid";  // in application storage

    // Nothing without the extension; errors are ignored.
    static void logDebug(std::string_view tag, std::string_view message);
    static void logError(std::string_view tag, std::string_view message);
    static void launchNabiStore(std::string_view appId);

    // The installed package list. Nullopt without the extension; a failing call or a result
    // that is not text throws. Rows shorter than 10 characters are skipped.
    static std::optional<std::vector<std::string>> getInstalledPackageIDs();
    // The labels, leaving out the empty ones (an absent label is kept, as the empty text).
    static std::optional<std::vector<std::string>> getInstalledPackageLabels();
    static std::optional<std::vector<PackageInfo>> getInstalledPackages();

    // "" without the extension; a failing call throws.
    static std::string getLocaleCountry();
    // The hashed device id of the native Android id, or of the unique id when there is none.
    static std::string getDeviceID();
    static std::string getAndroidID();  // deprecated: getDeviceID
    // CRC-32 and Adler-32 of the text's UTF-8 bytes, each as 8 upper-case hex digits, joined
    // by "-" ("abc" gives 352441C2-024D0127).
    static std::string hashedDeviceId(std::string_view text);
    // The text getDeviceID hashes without a native id: the unique id file when it holds more
    // than 2 characters, else a new random id of at least 128 characters, written there.
    static std::string uniqueId();

    static void initGameCircle();
    static void submitGameCircleScore(std::string_view scoreboardId, int score,
                                      std::string_view userData);
    static void showGameCircleScoreboard(std::string_view scoreboardId);
    static void setGameCircleAchievementProgress(std::string_view achievementId, double progress);
    static void showGameCircleAchievements();
    static void initCoinlark(std::string_view appId);
    static void initCoinlarkInTestMode(std::string_view appId);
    static void showCoinlarkRewards();
    static void showCoinlarkShop();
    static void makeToast(std::string_view text);
    static void initChartBoost(std::string_view appId, std::string_view appSignature);
    // Without a location name the native function gets no argument.
    static void chartBoostShowInterstitial(std::string_view location = "");
    static void chartBoostShowMoreApps();
    static void initMouseEvents();
    // -1 without the extension or when the call fails; 0 when the result is no number.
    static double getMouseX();
    static double getMouseY();
};

}  // namespace services
