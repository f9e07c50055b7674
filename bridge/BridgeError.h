/*
 * Gives the bridge its own exception type and the messages thrown with it. As it derives from
 * runtime::ModuleError, handlers for that type catch it too, and the error id is 0 unless the
 * thrower passes one.
 */
#pragma once
// The error that misuse of the bridge raises, carrying its fixed text.
#include <string>

#include "runtime/module/ModuleGuard.h"

namespace bridge {

class BridgeError : public runtime::ModuleError {
  public:
    explicit BridgeError(const std::string& text, int errorId = 0)
        : runtime::ModuleError(text, errorId) {}
};

inline constexpr const char* kAlreadyInitialized = "QVGameAPI Already Initialized.";
inline constexpr const char* kConstructOutsideCreate =
    "Initialize QVGameAPI with QVGameAPI.create(Stage,gameId).";
// Also raised when a registered static or hook is used after its class instance has gone.
inline constexpr const char* kNotInitialized =
    "QVGameAPI Not initialized; call create(Stage,gameId).";
inline constexpr const char* kNotReady = "API not ready; wait for QVGameEvent.CONTAINER_READY.";
inline constexpr const char* kInvalidStatType =
    "Invalid stat type.  Valid types are QVGameAPI.STAT_TYPE_MIN, QVGameAPI.STAT_TYPE_MAX, "
    "QVGameAPI.STAT_TYPE_REPLACE";

}  // namespace bridge
