/*
 * Forwards newsletter and stat requests to the host by operation name; arguments go by position
 * with the two callbacks last, and the call's direct result is dropped.
 */
#include "bridge/GamedataAPI.h"

namespace bridge {

void GamedataAPI::subscribe(std::string_view email, std::string_view name, runtime::Value onSuccess,
                            runtime::Value onFailed) {
    apiCall("gamedataSubscribeEmail", {email, name, std::move(onSuccess), std::move(onFailed)});
}

void GamedataAPI::logStat(std::int32_t stat, runtime::Value data, runtime::Value onSuccess,
                          runtime::Value onFailed) {
    apiCall("gamedataLogStat", {stat, std::move(data), std::move(onSuccess), std::move(onFailed)});
}

}  // namespace bridge
