#pragma once
// The game-data service of the host (newsletter and numbered stats), reached by direct calls.
#include <cstdint>
#include <string_view>

#include "bridge/SubInterface.h"

namespace bridge {

class GamedataAPI final : public SubInterface {
  public:
    explicit GamedataAPI(std::weak_ptr<QVGameAPIClass> cls) : SubInterface(std::move(cls)) {}

    void subscribe(std::string_view email, std::string_view name = "",
                   runtime::Value onSuccess = runtime::Value::null(),
                   runtime::Value onFailed = runtime::Value::null());
    void logStat(std::int32_t stat, runtime::Value data = "",
                 runtime::Value onSuccess = runtime::Value::null(),
                 runtime::Value onFailed = runtime::Value::null());
};

}  // namespace bridge
