/*
 * Turns each wallet operation into a named direct call with a positional argument list. The two
 * queries convert the reply to a boolean or optional text and keep nothing, so each one asks the
 * host again.
 */
#include "bridge/CoinsAPI.h"

#include "bridge/DirectCall.h"

namespace bridge {

void CoinsAPI::init(std::string_view appId, std::int32_t gameId) {
    apiCall("coinsInit", {appId, gameId});
}

bool CoinsAPI::loggedIn() const {
    return readBoolean(apiCall("coinsGetLoggedIn", {}));
}

std::optional<std::string> CoinsAPI::username() const {
    return readConvertedText(apiCall("coinsGetUsername", {}));
}

// Returns nothing, so an outcome can reach the game only through the two callbacks. They go last,
// after the trigger, and spendCurrency uses the same order.
void CoinsAPI::grantCurrency(std::string_view currency, std::int32_t amount,
                             std::string_view reason, std::string_view trigger,
                             runtime::Value onSuccess, runtime::Value onFailed) {
    apiCall("coinsGrant",
            {currency, amount, reason, trigger, std::move(onSuccess), std::move(onFailed)});
}

void CoinsAPI::spendCurrency(std::string_view currency, std::int32_t amount,
                             std::string_view reason, std::string_view trigger,
                             runtime::Value onSuccess, runtime::Value onFailed) {
    apiCall("coinsSpend",
            {currency, amount, reason, trigger, std::move(onSuccess), std::move(onFailed)});
}

}  // namespace bridge
