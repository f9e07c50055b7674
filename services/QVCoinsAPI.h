#pragma once
// The coins client. Without a coins server no login succeeds, so every operation that needs
// one does nothing.
#include <functional>
#include <string>
#include <string_view>

namespace services {

class QVCoinsAPI {
  public:
    using Callback = std::function<void(const std::string&)>;

    static bool loggedIn;
    static std::string username;
    static std::function<void()> onAuth;

    static void getCurrencySchemas();
    static void loginFromDevice(std::string_view deviceId, std::string_view gameId);
    static void grantAppInstall(std::string_view appId);
    static void grantCurrency(std::string_view currency, int amount, std::string_view reason,
                              std::string_view trigger, Callback onSuccess = nullptr,
                              Callback onFailure = nullptr);
    static void spendCurrency(std::string_view currency, int amount, std::string_view reason,
                              std::string_view trigger, Callback onSuccess = nullptr,
                              Callback onFailure = nullptr);
    static void resetForTests();
};

}  // namespace services
