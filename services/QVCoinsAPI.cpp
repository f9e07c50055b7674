#include "services/QVCoinsAPI.h"

#include "runtime/core/Log.h"

namespace services {

bool QVCoinsAPI::loggedIn = false;
std::string QVCoinsAPI::username;
std::function<void()> QVCoinsAPI::onAuth;

void QVCoinsAPI::getCurrencySchemas() {
    runtime::logDebug("QVCoinsAPI", "no coins server: currency schemas not requested");
}

void QVCoinsAPI::loginFromDevice(std::string_view, std::string_view) {
    runtime::logDebug("QVCoinsAPI", "no coins server: not logged in");
}

void QVCoinsAPI::grantAppInstall(std::string_view) {
    if (!loggedIn) return;
}

void QVCoinsAPI::grantCurrency(std::string_view, int, std::string_view, std::string_view, Callback,
                               Callback) {
    if (!loggedIn) return;
}

void QVCoinsAPI::spendCurrency(std::string_view, int, std::string_view, std::string_view, Callback,
                               Callback) {
    if (!loggedIn) return;
}

void QVCoinsAPI::resetForTests() {
    loggedIn = false;
    username.clear();
    onAuth = nullptr;
}

}  // namespace services
