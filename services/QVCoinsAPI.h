#pragma once
// The coins client: a wallet of currencies on the maker's coins server (coinsUrl,
// ServiceAddresses.h). Every call is one GET of "api/" + the call name with its pairs
// percent-encoded, answered on the loop; the trace names it without its "auth" pair.
//
// A reply fails when it is not JSON, is JSON null, or is an object whose "error" is not null
// ("error": null is a success); a request that fails to load fails with an error record
// {"error": text}. Before the login, the calls that need it send nothing and call nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Value.h"

namespace services {

class QVCoinsAPI {
  public:
    // A grant's or spend's outcome: a text reply as it is, any other value as its JSON text.
    using Callback = std::function<void(const std::string&)>;

    static int gameId;  // sent as game_id: always 1
    static bool loggedIn;
    static std::string auth;
    static std::string username;
    static std::string deviceId;
    static runtime::Value userObject;
    static std::map<std::string, std::int64_t> balance;       // currency id -> amount
    static std::optional<std::vector<std::string>> apps;      // unknown until the first list
    static std::map<std::string, runtime::Value> currencies;  // name -> schema
    static std::function<void()> onAuth;
    static std::function<void()> onBalanceChange;
    static std::function<void()> onAppsChange;

    // The login sends only the device; the game's id is not sent.
    static void loginFromDevice(std::string_view deviceId, int gameId);
    static void requestBalance();
    static void grantCurrency(std::string_view currency, int amount, std::string_view reason,
                              std::string_view trigger, Callback onSuccess = nullptr,
                              Callback onFailure = nullptr);
    static void spendCurrency(std::string_view currency, int amount, std::string_view reason,
                              std::string_view trigger, Callback onSuccess = nullptr,
                              Callback onFailure = nullptr);
    static void getInstalledApps();
    static void grantAppInstall(std::string_view appId);
    static void getCurrencySchemas();
    static std::string formatCurrency(const std::string& currency, const std::string& amount);

    // Tests: logged out, nothing known, no call in flight.
    static void resetForTests();
};

}  // namespace services
