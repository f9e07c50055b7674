/*
 * Declares a thin wrapper with no fields of its own: it hands a weak pointer to the bridge class
 * to its base, so it does not keep that class alive.
 */
#pragma once
// The coins wallet of the host, reached by direct calls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/SubInterface.h"

namespace bridge {

class CoinsAPI final : public SubInterface {
  public:
    explicit CoinsAPI(std::weak_ptr<QVGameAPIClass> cls) : SubInterface(std::move(cls)) {}

    void init(std::string_view appId, std::int32_t gameId);
    bool loggedIn() const;
    std::optional<std::string> username() const;
    // Callbacks left out become null values but still take their places, so the call always
    // carries six arguments.
    void grantCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                       std::string_view trigger, runtime::Value onSuccess = runtime::Value::null(),
                       runtime::Value onFailed = runtime::Value::null());
    void spendCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                       std::string_view trigger, runtime::Value onSuccess = runtime::Value::null(),
                       runtime::Value onFailed = runtime::Value::null());
};

}  // namespace bridge
