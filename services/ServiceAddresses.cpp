/*
 * Builds the server addresses from one optional base address plus a separate partner address. The
 * getters look at that shared state when called: with a base set they derive their address from
 * it, without one they fall back to the shipped text. Both setters run a new address through the
 * same check before storing it, so a refusal changes nothing. Results are returned as copies, so
 * an address fetched before a change of base keeps its old value.
 */
#include "services/ServiceAddresses.h"

#include "hostbase/context/AppContext.h"

#include <optional>

#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/UrlHost.h"

namespace services {
namespace {

constexpr const char* kShippedGameData = "https://data.quillvane.example/";
constexpr const char* kShippedStore = "https://store.quillvane.example/";
constexpr const char* kShippedPartner = "https://www.appebee.example/";
constexpr const char* kShippedMoreGames = "https://games.quillvane.example/";
constexpr const char* kStorePathBelowBase = "dso/";
constexpr const char* kShippedCoins = "https://coins.quillvane.example/";
constexpr const char* kCoinsPathBelowBase = "coins/";

struct Bases {
    std::optional<std::string> services;  // set by setServicesBaseUrl
    std::string partner = kShippedPartner;
};

// Built on the first call, so code running during static initialisation elsewhere also finds it
// constructed.
Bases& bases() {
    static Bases b;
    return b;
}

bool accept(std::string_view url, const char* what) {
    if (isAllowedServerUrl(url)) return true;
    // The address itself is not logged: it may carry a login.
    runtime::logError("services", std::string("refused ") + what +
                                      " address: only https, or plain http to this machine");
    return false;
}

}  // namespace

std::string joinUrl(std::string_view base, std::string_view path) {
    while (base.ends_with('/')) base.remove_suffix(1);
    while (path.starts_with('/')) path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

bool isAllowedServerUrl(std::string_view url) {
    const std::string scheme = runtime::urlScheme(url);
    const std::string host = runtime::urlHost(url);
    // Comes before the scheme test, so https without a host is refused too.
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && runtime::isLoopbackHost(host);
}

bool setServicesBaseUrl(std::string_view url) {
    if (!accept(url, "services")) return false;
    bases().services = std::string(url);
    return true;
}

void resetServicesBaseUrl() {
    bases().services.reset();
}

std::string gameDataBaseUrl() {
    const auto& b = bases().services;
    return b ? joinUrl(*b, "") : std::string(kShippedGameData);
}

std::string gameDataUrl(std::string_view path) {
    return joinUrl(gameDataBaseUrl(), path);
}

std::string storeBaseUrl() {
    const auto& b = bases().services;
    return b ? joinUrl(*b, kStorePathBelowBase) : std::string(kShippedStore);
}

std::string storeUrl(std::string_view path) {
    return joinUrl(storeBaseUrl(), path);
}

std::string moreGamesBaseUrl() {
    const auto& b = bases().services;
    return b ? joinUrl(*b, "") : std::string(kShippedMoreGames);
}

std::string coinsBaseUrl() {
    const auto& b = bases().services;
    return b ? joinUrl(*b, kCoinsPathBelowBase) : std::string(kShippedCoins);
}

std::string coinsUrl(std::string_view path) {
    return joinUrl(coinsBaseUrl(), path);
}

std::string dailyLevelBaseUrl() {
    return gameDataUrl("daily_level/");
}

std::string advertServerUrl(std::string_view path) {
    const auto& b = bases().services;
    // The conditional yields a temporary string that lives until joinUrl returns, so the view of
    // it stays valid.
    return joinUrl(b ? *b : std::string(hostbase::AppContext::kSiteAddress), path);
}

bool setReferralPartnerBaseUrl(std::string_view url) {
    // Handled before accept(), so empty text means restore and is not judged as an address.
    if (url.empty()) {
        bases().partner = kShippedPartner;
        return true;
    }
    if (!accept(url, "referral partner")) return false;
    bases().partner = std::string(url);
    return true;
}

std::string referralPartnerUrl(std::string_view path) {
    return joinUrl(bases().partner, path);
}

}  // namespace services
